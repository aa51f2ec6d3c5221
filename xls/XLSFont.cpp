/*
 * Keeps the look of a cell font and turns it into FONT record data. Assign fills the object from
 * another cell font or from a framework font, whose colour goes through FontColorToXLSColor.
 * ToRecord then checks size and colour, scales the size and translates styles and underline, and
 * ToBIFF_FONT saves that record to the caller's buffer. The setters check nothing, so ToRecord is
 * where a bad size or colour is refused.
 */
#include "xls/XLSFont.h"

#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The FONT record keeps the height in twips in 16 bits.
constexpr int kMaxFontSize = 0xFFFF / 20;

uint8_t UnderlineByte(TxlsFontUnderline u) {
    switch (u) {
        case fulNone: return 0x00;
        case fulSingle: return 0x01;
        case fulDouble: return 0x02;
        case fulSingleAccounting: return 0x21;
        case fulDoubleAccounting: return 0x22;
    }
    // Reached for a value outside the enumeration, which is written as no underline.
    return 0x00;
}

}  // namespace

TxlsColor FontColorToXLSColor(TColor color) {
    struct Pair { TColor Value; TxlsColor Color; };
    static constexpr Pair kBasic[] = {
        {clMaroon, clrDarkRed}, {clGreen, clrGreen},         {clOlive, clrDarkYellow}, {clNavy, clrDarkBlue},
        {clPurple, clrViolet},  {clTeal, clrTeal},           {clGray, clrGray50Percent}, {clSilver, clrGray25Percent},
        {clRed, clrRed},        {clLime, clrBrightGreen},    {clYellow, clrYellow},    {clBlue, clrBlue},
        {clFuchsia, clrPink},   {clAqua, clrTurquoise},      {clWhite, clrWhite},
    };
    // clBlack has no pair: it gets clrBlack from the fallback below, like a colour that matches no
    // pair exactly.
    for (const auto& p : kBasic)
        if (p.Value == color) return p.Color;
    return clrBlack;
}

void TxlsFont::SetDefault() {
    FSize = DefaultSize;
    FStyle = TxlsFontStyles();
    FColor = clrBlack;
    FScript = fscNone;
    FUnderline = fulNone;
    FCharset = DefaultCharset;
    FName = DefaultName;
    // Unlike Assign, this also resets the record index.
    FFontIndex = 0;
}

void TxlsFont::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TxlsFont*>(&source)) {
        FSize = f->FSize;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FScript = f->FScript;
        FUnderline = f->FUnderline;
        FCharset = f->FCharset;
        FName = f->FName;
        return;
    }
    if (auto* f = dynamic_cast<const TFont*>(&source)) {
        FSize = f->Size();
        // The framework font holds underline as a style flag, while here it is a property of its
        // own, so it is left out of this set and goes to FUnderline.
        FStyle = TxlsFontStyles()
                     .Set(xfsBold, HasStyle(f->Style(), fsBold))
                     .Set(xfsItalic, HasStyle(f->Style(), fsItalic))
                     .Set(xfsStrikeOut, HasStyle(f->Style(), fsStrikeOut));
        FUnderline = HasStyle(f->Style(), fsUnderline) ? fulSingle : fulNone;
        FScript = fscNone;
        FCharset = f->Charset();
        FName = f->Name();
        FColor = FontColorToXLSColor(f->Color());
        return;
    }
    TPersistent::Assign(source);
}

bool TxlsFont::IsEqual(const TxlsFont* other) const {
    return other && FSize == other->FSize && FStyle == other->FStyle && FColor == other->FColor &&
           FScript == other->FScript && FUnderline == other->FUnderline && FCharset == other->FCharset &&
           FName == other->FName;
}

TBIFF_FONT TxlsFont::ToRecord() const {
    // The size must still fit 16 bits after the multiplication by 20: 3276 gives 65520, but 3277
    // would give 65540 and wrap to 4.
    if (FSize < 1 || FSize > kMaxFontSize)
        throw EBIFFError(Format("Font size %d of font \"%s\" is outside 1 to %d points", FSize, FName.c_str(),
                                kMaxFontSize));
    // FColor indexes COLOR_INDEX below, so its range has to be settled first.
    if (FColor < 0 || FColor >= XLS_COLOR_COUNT)
        throw EBIFFError(Format("Font colour %d of font \"%s\" is not a workbook colour", static_cast<int>(FColor),
                                FName.c_str()));
    TBIFF_FONT r;
    r.Height = static_cast<uint16_t>(FSize * 20);
    r.Options = static_cast<uint16_t>((FStyle.Contains(xfsItalic) ? TBIFF_FONT::FlagItalic : 0) |
                                      (FStyle.Contains(xfsStrikeOut) ? TBIFF_FONT::FlagStrikeOut : 0));
    r.ColorIndex = COLOR_INDEX[FColor];
    r.Weight = FStyle.Contains(xfsBold) ? TBIFF_FONT::WeightBold : TBIFF_FONT::WeightNormal;
    r.Escapement = static_cast<uint16_t>(FScript);
    r.Underline = UnderlineByte(FUnderline);
    r.CharSet = FCharset;
    r.Name = FName;
    return r;
}

// A refused font throws inside ToRecord, before SaveTo touches the buffer.
int TxlsFont::ToBIFF_FONT(uint8_t* buffer) const { return ToRecord().SaveTo(buffer); }

}  // namespace lumar
