// Template files of TLumarHTML: the colour settings as an INI file, shared
// with the template editor. Colours are stored in the colour text form (an
// identifier such as clWhite, otherwise "$" and eight hexadecimal digits).

#include "formats/html/LumarHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

constexpr const char* kHTMLSection = "HTML options";
constexpr const char* kTableSection = "Table options";

void WriteColor(TIniFile& ini, const char* section, const char* key, TColor color) {
    ini.WriteString(section, key, ColorToString(color));
}

// The colour stored under `key`; `current` when the key is missing or its
// text names no colour.
TColor ReadColor(const TIniFile& ini, const char* section, const char* key, TColor current) {
    std::string text = Trim(ini.ReadString(section, key, ColorToString(current)));
    try {
        return StringToColor(text);
    } catch (const EConvertError&) {
        return current;
    }
}

}  // namespace

void TLumarHTML::SaveTemplateToFile(const std::string& fileName) const {
    TIniFile ini(fileName);
    const THTMLOptions& h = FHTMLOptions;
    const TTableOptions& t = FTableOptions;
    WriteColor(ini, kHTMLSection, "Background-color", h.BackgroundColor());
    WriteColor(ini, kHTMLSection, "Font-color", h.TextFont().Color());
    ini.WriteString(kHTMLSection, "Font-family", h.TextFont().Name());
    WriteColor(ini, kHTMLSection, "LinkColor", h.LinkColor());
    WriteColor(ini, kHTMLSection, "VLinkColor", h.VLinkColor());
    WriteColor(ini, kHTMLSection, "ALinkColor", h.ALinkColor());
    WriteColor(ini, kTableSection, "Header-bgcolor", t.HeadersRowBgColor());
    WriteColor(ini, kTableSection, "Header-color", t.HeadersRowFontColor());
    WriteColor(ini, kTableSection, "Table-color", t.TableFontColor());
    WriteColor(ini, kTableSection, "Even_row-bgcolor", t.TableBgColor());
    WriteColor(ini, kTableSection, "Odd_row-bgcolor", t.OddRowBgColor());
    WriteColor(ini, kTableSection, "Border-color", t.BorderColor());
}

void TLumarHTML::LoadTemplateFromFile(const std::string& fileName) {
    const TIniFile ini(fileName);
    THTMLOptions& h = FHTMLOptions;
    TTableOptions& t = FTableOptions;
    h.SetBackgroundColor(ReadColor(ini, kHTMLSection, "Background-color", h.BackgroundColor()));
    h.TextFont().SetColor(ReadColor(ini, kHTMLSection, "Font-color", h.TextFont().Color()));
    h.TextFont().SetName(ini.ReadString(kHTMLSection, "Font-family", h.TextFont().Name()));
    h.SetLinkColor(ReadColor(ini, kHTMLSection, "LinkColor", h.LinkColor()));
    h.SetVLinkColor(ReadColor(ini, kHTMLSection, "VLinkColor", h.VLinkColor()));
    h.SetALinkColor(ReadColor(ini, kHTMLSection, "ALinkColor", h.ALinkColor()));
    t.SetHeadersRowBgColor(ReadColor(ini, kTableSection, "Header-bgcolor", t.HeadersRowBgColor()));
    t.SetHeadersRowFontColor(ReadColor(ini, kTableSection, "Header-color", t.HeadersRowFontColor()));
    t.SetTableFontColor(ReadColor(ini, kTableSection, "Table-color", t.TableFontColor()));
    t.SetTableBgColor(ReadColor(ini, kTableSection, "Even_row-bgcolor", t.TableBgColor()));
    t.SetOddRowBgColor(ReadColor(ini, kTableSection, "Odd_row-bgcolor", t.OddRowBgColor()));
    t.SetBorderColor(ReadColor(ini, kTableSection, "Border-color", t.BorderColor()));
}

}  // namespace lumar
