#pragma once
// Template files (INI, extension "htf"): the colours of an HTML export
// under "HTML options" and "Table options". The component's own template
// file adds the table's border colour; the design-time template editor
// reads and writes the eleven values here and nothing else, so that the two
// share one file layout. The dialog's HTML page sets its colours into the
// export through the same values.

#include <string>

#include "platform/rtl/Graphics.h"
#include "platform/rtl/IniFiles.h"

namespace lumar {

struct THTMLTemplateColors {
    TColor BackgroundColor = 0;
    TColor FontColor = 0;
    std::string FontName;
    TColor LinkColor = 0;
    TColor VLinkColor = 0;
    TColor ALinkColor = 0;
    TColor HeadersRowBgColor = 0;
    TColor HeadersRowFontColor = 0;
    TColor TableFontColor = 0;
    TColor TableBgColor = 0;
    TColor OddRowBgColor = 0;
};

class THTMLOptions;
class TTableOptions;

// The eleven values as an HTML export's option objects hold them.
THTMLTemplateColors TemplateColorsOf(const THTMLOptions& html, const TTableOptions& table);
// Sets the eleven values into an HTML export's option objects; what they
// hold besides (the border colour, the font size ...) stays.
void ApplyTemplateColors(const THTMLTemplateColors& colors, THTMLOptions& html, TTableOptions& table);

// Writes the eleven values in file order; other keys of the file stay.
void WriteTemplateColors(TIniFile& ini, const THTMLTemplateColors& colors);
// Reads the eleven values; a missing key, or a colour text that names no
// colour, keeps the value in `colors`.
void ReadTemplateColors(const TIniFile& ini, THTMLTemplateColors& colors);

}  // namespace lumar
