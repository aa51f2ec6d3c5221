// Template files of TLumarHTML: the colour settings as an INI file, shared
// with the template editor. Colours are stored in the colour text form (an
// identifier such as clWhite, otherwise "$" and eight hexadecimal digits).

#include "formats/html/LumarHTMLTemplateFile.h"

#include "formats/html/LumarHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Section names are part of the file format. If one changed, the keys of existing files would
// count as missing and loading would keep the current values without any error.
constexpr const char* kHTMLSection = "HTML options";
constexpr const char* kTableSection = "Table options";

void WriteColor(TIniFile& ini, const char* section, const char* key, TColor color) {
    ini.WriteString(section, key, ColorToString(color));
}

// The colour stored under `key`; `current` when the key is missing or its
// text names no colour.
TColor ReadColor(const TIniFile& ini, const char* section, const char* key, TColor current) {
    // The current colour, as text, is the default, so a missing key converts back to the colour it
    // came from. Blanks around a stored value are dropped before conversion.
    std::string text = Trim(ini.ReadString(section, key, ColorToString(current)));
    try {
        return StringToColor(text);
    } catch (const EConvertError&) {
        // One unreadable colour costs only that entry: the caller goes on with the next key. Other
        // kinds of exception pass through.
        return current;
    }
}

}  // namespace

// Sections and keys here must match those in ReadTemplateColors exactly. A key that differs would
// not fail on reading; it would just leave the old value in place.
void WriteTemplateColors(TIniFile& ini, const THTMLTemplateColors& c) {
    WriteColor(ini, kHTMLSection, "Background-color", c.BackgroundColor);
    WriteColor(ini, kHTMLSection, "Font-color", c.FontColor);
    // The one value that is not a colour, so it is written as it stands and read back without
    // conversion.
    ini.WriteString(kHTMLSection, "Font-family", c.FontName);
    WriteColor(ini, kHTMLSection, "LinkColor", c.LinkColor);
    WriteColor(ini, kHTMLSection, "VLinkColor", c.VLinkColor);
    WriteColor(ini, kHTMLSection, "ALinkColor", c.ALinkColor);
    WriteColor(ini, kTableSection, "Header-bgcolor", c.HeadersRowBgColor);
    WriteColor(ini, kTableSection, "Header-color", c.HeadersRowFontColor);
    WriteColor(ini, kTableSection, "Table-color", c.TableFontColor);
    // The background of the ordinary rows is stored as the even-row colour, while its neighbour
    // "Table-color" holds the text colour.
    WriteColor(ini, kTableSection, "Even_row-bgcolor", c.TableBgColor);
    WriteColor(ini, kTableSection, "Odd_row-bgcolor", c.OddRowBgColor);
}

// Each field serves as its own default, so `c` must be filled before the call; fields of a fresh
// struct would stay 0, which is black, wherever the file has no key.
void ReadTemplateColors(const TIniFile& ini, THTMLTemplateColors& c) {
    c.BackgroundColor = ReadColor(ini, kHTMLSection, "Background-color", c.BackgroundColor);
    c.FontColor = ReadColor(ini, kHTMLSection, "Font-color", c.FontColor);
    c.FontName = ini.ReadString(kHTMLSection, "Font-family", c.FontName);
    c.LinkColor = ReadColor(ini, kHTMLSection, "LinkColor", c.LinkColor);
    c.VLinkColor = ReadColor(ini, kHTMLSection, "VLinkColor", c.VLinkColor);
    c.ALinkColor = ReadColor(ini, kHTMLSection, "ALinkColor", c.ALinkColor);
    c.HeadersRowBgColor = ReadColor(ini, kTableSection, "Header-bgcolor", c.HeadersRowBgColor);
    c.HeadersRowFontColor = ReadColor(ini, kTableSection, "Header-color", c.HeadersRowFontColor);
    c.TableFontColor = ReadColor(ini, kTableSection, "Table-color", c.TableFontColor);
    c.TableBgColor = ReadColor(ini, kTableSection, "Even_row-bgcolor", c.TableBgColor);
    c.OddRowBgColor = ReadColor(ini, kTableSection, "Odd_row-bgcolor", c.OddRowBgColor);
}

THTMLTemplateColors TemplateColorsOf(const THTMLOptions& h, const TTableOptions& t) {
    // Every field is set below. A field added to the struct needs a line here and in
    // ApplyTemplateColors, or it would travel as 0, and a pair of lines in the file functions.
    THTMLTemplateColors c;
    c.BackgroundColor = h.BackgroundColor();
    c.FontColor = h.TextFont().Color();
    c.FontName = h.TextFont().Name();
    c.LinkColor = h.LinkColor();
    c.VLinkColor = h.VLinkColor();
    c.ALinkColor = h.ALinkColor();
    c.HeadersRowBgColor = t.HeadersRowBgColor();
    c.HeadersRowFontColor = t.HeadersRowFontColor();
    c.TableFontColor = t.TableFontColor();
    c.TableBgColor = t.TableBgColor();
    c.OddRowBgColor = t.OddRowBgColor();
    return c;
}

void ApplyTemplateColors(const THTMLTemplateColors& c, THTMLOptions& h, TTableOptions& t) {
    h.SetBackgroundColor(c.BackgroundColor);
    // Changes the font in place through the reference, so that its size and style survive;
    // assigning a whole new font would lose them.
    h.TextFont().SetColor(c.FontColor);
    h.TextFont().SetName(c.FontName);
    h.SetLinkColor(c.LinkColor);
    h.SetVLinkColor(c.VLinkColor);
    h.SetALinkColor(c.ALinkColor);
    t.SetHeadersRowBgColor(c.HeadersRowBgColor);
    t.SetHeadersRowFontColor(c.HeadersRowFontColor);
    t.SetTableFontColor(c.TableFontColor);
    t.SetTableBgColor(c.TableBgColor);
    t.SetOddRowBgColor(c.OddRowBgColor);
}

void TLumarHTML::SaveTemplateToFile(const std::string& fileName) const {
    TIniFile ini(fileName);
    WriteTemplateColors(ini, TemplateColorsOf(FHTMLOptions, FTableOptions));
    // Written separately because THTMLTemplateColors has no field for the border colour.
    WriteColor(ini, kTableSection, "Border-color", FTableOptions.BorderColor());
}

void TLumarHTML::LoadTemplateFromFile(const std::string& fileName) {
    const TIniFile ini(fileName);
    // Starts from the present settings, lays the file's values over them and then applies the
    // result. A file holding only "LinkColor" therefore changes the link colour and nothing else.
    THTMLTemplateColors c = TemplateColorsOf(FHTMLOptions, FTableOptions);
    ReadTemplateColors(ini, c);
    ApplyTemplateColors(c, FHTMLOptions, FTableOptions);
    // The border colour is not among the values applied above, so it is read straight into the
    // table options, again with its present value as the default.
    FTableOptions.SetBorderColor(ReadColor(ini, kTableSection, "Border-color", FTableOptions.BorderColor()));
}

}  // namespace lumar
