#pragma once
// Colours, fonts and text measuring.
//
// Colours are 32-bit values with red in the low byte (0x00BBGGRR). Values
// with the high byte 0x80 name system colours (clBtnFace ...), which
// ColorToRGB turns into fixed RGB values. Text is measured with built-in
// character metrics, so widths are the same on every machine.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Classes.h"

namespace lumar {

using TColor = int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;
constexpr TColor clScrollBar = static_cast<TColor>(0x80000000), clBackground = static_cast<TColor>(0x80000001),
                 clActiveCaption = static_cast<TColor>(0x80000002), clInactiveCaption = static_cast<TColor>(0x80000003),
                 clMenu = static_cast<TColor>(0x80000004), clWindow = static_cast<TColor>(0x80000005),
                 clWindowFrame = static_cast<TColor>(0x80000006), clMenuText = static_cast<TColor>(0x80000007),
                 clWindowText = static_cast<TColor>(0x80000008), clCaptionText = static_cast<TColor>(0x80000009),
                 clActiveBorder = static_cast<TColor>(0x8000000A), clInactiveBorder = static_cast<TColor>(0x8000000B),
                 clAppWorkSpace = static_cast<TColor>(0x8000000C), clHighlight = static_cast<TColor>(0x8000000D),
                 clHighlightText = static_cast<TColor>(0x8000000E), clBtnFace = static_cast<TColor>(0x8000000F),
                 clBtnShadow = static_cast<TColor>(0x80000010), clGrayText = static_cast<TColor>(0x80000011),
                 clBtnText = static_cast<TColor>(0x80000012), clInactiveCaptionText = static_cast<TColor>(0x80000013),
                 clBtnHighlight = static_cast<TColor>(0x80000014), cl3DDkShadow = static_cast<TColor>(0x80000015),
                 cl3DLight = static_cast<TColor>(0x80000016), clInfoText = static_cast<TColor>(0x80000017),
                 clInfoBk = static_cast<TColor>(0x80000018);

// "clRed" for a colour with an identifier, otherwise "$" and eight
// hexadecimal digits ("$00123456").
std::string ColorToString(TColor color);
// Accepts an identifier (ignoring case), "$" hexadecimal (0x00BBGGRR), a
// web colour "#RRGGBB" or "#RGB" (red first, as in pages and style sheets)
// or a decimal number; EConvertError "'<text>' is not a valid integer
// value" otherwise.
TColor StringToColor(std::string_view text);
bool IdentToColor(std::string_view ident, TColor& color);
// Plain RGB: system colours become their fixed RGB value.
TColor ColorToRGB(TColor color);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// Bit i set = style i present.
using TFontStyles = uint8_t;
constexpr TFontStyles FontStyle(TFontStyle s) { return static_cast<TFontStyles>(1u << s); }
constexpr bool HasStyle(TFontStyles styles, TFontStyle s) { return (styles & FontStyle(s)) != 0; }

using TFontCharset = uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1;

class TFont : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TFont() = default;
    TFont(const TFont& other) : TPersistent(other) { AssignFont(other); }
    TFont& operator=(const TFont& other) { AssignFont(other); return *this; }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles v) { FStyle = v; }
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset v) { FCharset = v; }
    // Height in pixels at 96 dots per inch (negative: character height).
    int Height() const { return -(FSize * 96 + 36) / 72; }

    bool operator==(const TFont& o) const {
        return FName == o.FName && FSize == o.FSize && FColor == o.FColor && FStyle == o.FStyle &&
               FCharset == o.FCharset;
    }
    void Assign(const TPersistent& source) override;

private:
    void AssignFont(const TFont& o) {
        FName = o.FName; FSize = o.FSize; FColor = o.FColor; FStyle = o.FStyle; FCharset = o.FCharset;
    }
    std::string FName = "MS Sans Serif";
    int FSize = 8;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    TFontCharset FCharset = DEFAULT_CHARSET;
};

// A drawing surface reduced to what the library needs: measuring text.
class TCanvas {
public:
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    // Width and height in pixels of `text` in the canvas font.
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

private:
    TFont FFont;
};

// Width in pixels of `text` drawn in `font` on the screen (96 dpi).
int MeasureTextWidth(std::string_view text, const TFont& font);

}  // namespace lumar
