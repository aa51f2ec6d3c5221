/*
 * Converts colour values to and from text, resolves system colours to fixed RGB, publishes the
 * font's properties and estimates text size in pixels. The colour functions share one identifier
 * table, searched by value for writing and by name for reading, and fall back to numeric forms
 * when it has no match. Measuring sums character widths in thousandths of the em, then scales the
 * sum by the font's pixel height. The canvas methods apply this to the font the canvas holds.
 */
#include "platform/rtl/Graphics.h"

#include <cstdint>
#include <cstdlib>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {
namespace {

struct TColorIdent {
    TColor Value;
    const char* Name;
};

// Identifier order decides which name ColorToString gives a value.
const TColorIdent kColorIdents[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"},
    {clMenu, "clMenu"}, {clMenuText, "clMenuText"}, {clNone, "clNone"}, {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
    // Aliases accepted when reading.
    {clSilver, "clLtGray"}, {clGray, "clDkGray"},
};

// Each component must be 0..255, since nothing is masked and a larger one would spill into the
// next byte. RGB(255, 0, 0) gives 0x0000FF, the value of clRed.
constexpr TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Fixed values of the system colours 0..24.
const TColor kSystemColors[] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
};

// Advance widths of the printable ASCII characters 32..126 in a sans-serif
// face, in thousandths of the em.
const short kWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' .. '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                                // '0' .. '9'
    278, 278, 584, 584, 584, 556, 1015,                                              // ':' .. '@'
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                 // 'A' .. 'M'
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                 // 'N' .. 'Z'
    278, 278, 278, 469, 556, 333,                                                    // '[' .. '`'
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                 // 'a' .. 'm'
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                 // 'n' .. 'z'
    334, 260, 334, 584,                                                              // '{' .. '~'
};

// Takes an unsigned char so that bytes from 0x80 up cannot turn into negative table indexes; those
// bytes and control characters get 556, the width of a digit.
int CharWidth(unsigned char c) {
    if (c >= 32 && c <= 126) return kWidths[c - 32];
    return 556;
}

}  // namespace

std::string ColorToString(TColor color) {
    for (const auto& c : kColorIdents)
        if (c.Value == color) return c.Name;
    return Format("$%.8X", static_cast<unsigned>(color));
}

bool IdentToColor(std::string_view ident, TColor& color) {
    for (const auto& c : kColorIdents)
        if (SameText(c.Name, ident)) {
            color = c.Value;
            return true;
        }
    return false;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RGB", red first as in web pages, into a colour value.
bool WebColorToColor(std::string_view hex, TColor& color) {
    if (hex.size() != 3 && hex.size() != 6) return false;
    int rgb[3];
    const size_t digits = hex.size() / 3;
    for (int k = 0; k < 3; ++k) {
        int value = 0;
        for (size_t d = 0; d < digits; ++d) {
            int h = HexDigit(hex[k * digits + d]);
            if (h < 0) return false;
            value = value * 16 + h;
        }
        // A single digit is doubled as in style sheets: F becomes 15 * 17 = 255 and 8 becomes 136,
        // which is 0x88.
        rgb[k] = digits == 1 ? value * 17 : value;
    }
    color = RGB(rgb[0], rgb[1], rgb[2]);
    return true;
}

}  // namespace

// Tries the identifiers first, then lets the first character of the trimmed text choose between
// web, hexadecimal and decimal form. A form that fails to parse falls through to the exception,
// whose message is built from the untrimmed text.
TColor StringToColor(std::string_view text) {
    TColor c;
    if (IdentToColor(text, c)) return c;
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '#') {
        if (WebColorToColor(std::string_view(t).substr(1), c)) return c;
    } else if (!t.empty() && t[0] == '$') {
        std::string hex = t.substr(1);
        char* end = nullptr;
        // end stays null when there are no digits or more than eight, so the test below rejects
        // both; eight digits are the most a 32-bit value can hold.
        unsigned long v = hex.empty() || hex.size() > 8 ? 0 : std::strtoul(hex.c_str(), &end, 16);
        if (end && *end == 0) return static_cast<TColor>(v);
    } else {
        char* end = nullptr;
        long long v = t.empty() ? 0 : std::strtoll(t.c_str(), &end, 10);
        // The range covers signed and unsigned spellings of the same 32 bits: -2147483643 and
        // 2147483653 both give 0x80000005, clWindow. strtoll clamps on overflow, and the clamped
        // value fails this test.
        if (end && *end == 0 && v >= INT32_MIN && v <= static_cast<long long>(UINT32_MAX))
            return static_cast<TColor>(static_cast<uint32_t>(v));
    }
    throw EConvertError(Format("'%s' is not a valid integer value", MessageValue(text).c_str()));
}

TColor ColorToRGB(TColor color) {
    auto u = static_cast<uint32_t>(color);
    // Only a top byte of exactly 0x80 marks a system colour: clBtnFace, 0x8000000F, takes entry 15
    // and becomes RGB(240, 240, 240). An index past the table gives black. Other values just lose
    // their top byte, so clNone turns into white and clDefault into black.
    if ((u & 0xFF000000u) == 0x80000000u) {
        uint32_t index = u & 0xFF;
        if (index < sizeof kSystemColors / sizeof kSystemColors[0]) return kSystemColors[index];
        return 0;
    }
    return static_cast<TColor>(u & 0x00FFFFFFu);
}

// Built once, on the first call. The defaults given here repeat the member initialisers of TFont,
// so a change to one needs the same change to the other.
const TClassInfo& TFont::StaticClassInfo() {
    static const TClassInfo info("TFont", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TFont> b(c);
        b.Int("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET);
        b.Color("Color", &TFont::Color, &TFont::SetColor, clWindowText);
        b.String("Name", &TFont::Name, &TFont::SetName, std::string("MS Sans Serif"));
        b.Int("Size", &TFont::Size, &TFont::SetSize, 8);
        b.Set("Style", "TFontStyles", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}, &TFont::Style,
              [](TFont& f, uint64_t v) { f.SetStyle(static_cast<TFontStyles>(v)); }, 0);
    });
    return info;
}

void TFont::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TFont*>(&source)) {
        AssignFont(*f);
        return;
    }
    TPersistent::Assign(source);
}

int MeasureTextWidth(std::string_view text, const TFont& font) {
    long units = 0;
    if (IsUtf8Active()) {
        // A character beyond ASCII is an average letter, or two when wide.
        for (size_t i = 0; i < text.size();) {
            const char32_t cp = NextChar(text, i);
            units += cp < 0x80 ? CharWidth(static_cast<unsigned char>(cp)) : 556L * CodePointColumns(cp);
        }
    } else {
        for (char c : text) units += CharWidth(static_cast<unsigned char>(c));
    }
    if (HasStyle(font.Style(), fsBold)) units = units * 11 / 10;
    long pixelSize = -font.Height();   // em size in pixels
    // Adding 500 rounds to the nearest pixel. At the default size 8 the em is 804 / 72 = 11
    // pixels, so "AB" with 1334 units comes to 14674 thousandths and gives 15; bold raises the
    // units to 1467 and the width to 16.
    return static_cast<int>((units * pixelSize + 500) / 1000);
}

int TCanvas::TextWidth(std::string_view text) const { return MeasureTextWidth(text, FFont); }

// 115 percent of the em, cut to whole pixels: 11 * 115 / 100 = 12 at size 8. The text plays no
// part, so an empty string is as tall as any other and line breaks add nothing.
int TCanvas::TextHeight(std::string_view) const { return -FFont.Height() * 115 / 100; }

}  // namespace lumar
