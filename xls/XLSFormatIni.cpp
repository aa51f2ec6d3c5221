// A cell format as one section of an INI file. The keys and their order are
// shared by the dialog's options file and its style files, so that either
// can read what the other wrote:
//
//   FontName, FontSize, FontColor, FontBold, FontItalic, FontStrikeOut,
//   FontUnderline, HorAlignment, VertAlignment, BorderTop, BorderTopColor,
//   BorderBottom, BorderBottomColor, BorderLeft, BorderLeftColor,
//   BorderRight, BorderRightColor, FillPattern, FillBackground,
//   FillForeground, and for field formats Aggregate.
//
// Enumerations are stored as ordinals, colours in their text form, Booleans
// as 1 and 0. Script, charset, wrap and the diagonals are not part of the
// layout: loading leaves them as they were.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"
#include "xls/XLSFormat.h"

namespace lumar {

namespace {

void WriteColor(TIniFile& ini, const std::string& section, const char* key, TxlsColor color) {
    ini.WriteString(section, key, XLSClr2Str(color));
}

TxlsColor ReadColor(const TIniFile& ini, const std::string& section, const char* key, TxlsColor def) {
    // Blanks around the "=" belong to the layout, not to the colour.
    std::string text = Trim(ini.ReadString(section, key, XLSClr2Str(def)));
    try {
        return Str2XLSClr(text);
    } catch (const EConvertError&) {
        throw EConvertError(Format("Invalid colour \"%s\" for %s in section [%s]: expected a colour name (clRed, "
                                   "clrRed ...), $00BBGGRR or #RRGGBB",
                                   MessageValue(text).c_str(), key, section.c_str()));
    }
}

// An ordinal of an enumeration with `count` members; a value outside them
// is refused rather than stored as a member that does not exist.
template <class E>
E ReadOrdinal(const TIniFile& ini, const std::string& section, const char* key, E def, int count) {
    int v = ini.ReadInteger(section, key, static_cast<int>(def));
    if (v < 0 || v >= count)
        throw EConvertError(Format("Invalid value %d for %s in section [%s]: expected 0 to %d", v, key,
                                   section.c_str(), count - 1));
    return static_cast<E>(v);
}

void WriteBorder(TIniFile& ini, const std::string& section, const char* key, const char* colorKey,
                 const TxlsBorder& border) {
    ini.WriteInteger(section, key, border.Style());
    WriteColor(ini, section, colorKey, border.Color());
}

void ReadBorder(const TIniFile& ini, const std::string& section, const char* key, const char* colorKey,
                TxlsBorder& border) {
    border.SetStyle(ReadOrdinal(ini, section, key, bstNone, bstSlantedDashDot + 1));
    border.SetColor(ReadColor(ini, section, colorKey, clrBlack));
}

}  // namespace

void TxlsFormat::SaveToIniFile(TIniFile& ini, const std::string& section) const {
    ini.WriteString(section, "FontName", FFont.Name());
    ini.WriteInteger(section, "FontSize", FFont.Size());
    WriteColor(ini, section, "FontColor", FFont.Color());
    ini.WriteBool(section, "FontBold", FFont.Style().Contains(xfsBold));
    ini.WriteBool(section, "FontItalic", FFont.Style().Contains(xfsItalic));
    ini.WriteBool(section, "FontStrikeOut", FFont.Style().Contains(xfsStrikeOut));
    ini.WriteInteger(section, "FontUnderline", FFont.Underline());
    ini.WriteInteger(section, "HorAlignment", FAlignment.Horizontal());
    ini.WriteInteger(section, "VertAlignment", FAlignment.Vertical());
    WriteBorder(ini, section, "BorderTop", "BorderTopColor", FBorders.Top());
    WriteBorder(ini, section, "BorderBottom", "BorderBottomColor", FBorders.Bottom());
    WriteBorder(ini, section, "BorderLeft", "BorderLeftColor", FBorders.Left());
    WriteBorder(ini, section, "BorderRight", "BorderRightColor", FBorders.Right());
    ini.WriteInteger(section, "FillPattern", FFill.Pattern());
    WriteColor(ini, section, "FillBackground", FFill.Background());
    WriteColor(ini, section, "FillForeground", FFill.Foreground());
}

void TxlsFormat::LoadFromIniFile(const TIniFile& ini, const std::string& section) {
    FFont.SetName(Trim(ini.ReadString(section, "FontName", TxlsFont::DefaultName)));
    FFont.SetSize(ini.ReadInteger(section, "FontSize", TxlsFont::DefaultSize));
    FFont.SetColor(ReadColor(ini, section, "FontColor", clrBlack));
    TxlsFontStyles style = FFont.Style();
    style.Set(xfsBold, ini.ReadBool(section, "FontBold", false));
    style.Set(xfsItalic, ini.ReadBool(section, "FontItalic", false));
    style.Set(xfsStrikeOut, ini.ReadBool(section, "FontStrikeOut", false));
    FFont.SetStyle(style);
    FFont.SetUnderline(ReadOrdinal(ini, section, "FontUnderline", fulNone, fulDoubleAccounting + 1));
    FAlignment.SetHorizontal(ReadOrdinal(ini, section, "HorAlignment", halGeneral, halFill + 1));
    FAlignment.SetVertical(ReadOrdinal(ini, section, "VertAlignment", valBottom, valJustify + 1));
    ReadBorder(ini, section, "BorderTop", "BorderTopColor", FBorders.Top());
    ReadBorder(ini, section, "BorderBottom", "BorderBottomColor", FBorders.Bottom());
    ReadBorder(ini, section, "BorderLeft", "BorderLeftColor", FBorders.Left());
    ReadBorder(ini, section, "BorderRight", "BorderRightColor", FBorders.Right());
    FFill.SetPattern(ReadOrdinal(ini, section, "FillPattern", ptNone, ptThinThinSpots + 1));
    FFill.SetBackground(ReadColor(ini, section, "FillBackground", clrWhite));
    FFill.SetForeground(ReadColor(ini, section, "FillForeground", clrBlack));
}

void TxlsFieldFormat::SaveToIniFile(TIniFile& ini, const std::string& section) const {
    TxlsFormat::SaveToIniFile(ini, section);
    ini.WriteInteger(section, "Aggregate", FAggregate);
}

void TxlsFieldFormat::LoadFromIniFile(const TIniFile& ini, const std::string& section) {
    TxlsFormat::LoadFromIniFile(ini, section);
    FAggregate = ReadOrdinal(ini, section, "Aggregate", aggNone, aggMax + 1);
}

}  // namespace lumar
