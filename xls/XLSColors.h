#pragma once
// The 40 colours a workbook cell or font can take: the colour index written
// into FONT and XF records, the RGB value the reading application shows at
// that index (its default palette; no PALETTE record is written), and the
// text form kept in INI files.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Graphics.h"

namespace lumar {

// Ordinals follow the colour picker's layout, eight colours to a row.
enum TxlsColor {
    clrBlack, clrBrown, clrOliveGreen, clrDarkGreen, clrDarkTeal, clrDarkBlue, clrIndigo, clrGray80Percent,
    clrDarkRed, clrOrange, clrDarkYellow, clrGreen, clrTeal, clrBlue, clrBlueGray, clrGray50Percent,
    clrRed, clrLightOrange, clrLime, clrSeaGreen, clrAqua, clrLightBlue, clrViolet, clrGray40Percent,
    clrPink, clrGold, clrYellow, clrBrightGreen, clrTurquoise, clrSkyBlue, clrPlum, clrGray25Percent,
    clrRose, clrTan, clrLightYellow, clrLihtGreen, clrLightTurquoise, clrPaleBlue, clrLavender, clrWhite,
};

inline constexpr int XLS_COLOR_COUNT = clrWhite + 1;

// Colour index of each colour in the reading application's default palette.
inline constexpr uint8_t COLOR_INDEX[XLS_COLOR_COUNT] = {
    0x08, 0x3C, 0x3B, 0x3A, 0x38, 0x12, 0x3E, 0x3F,
    0x10, 0x35, 0x13, 0x11, 0x15, 0x0C, 0x36, 0x17,
    0x0A, 0x34, 0x32, 0x39, 0x31, 0x30, 0x14, 0x37,
    0x0E, 0x33, 0x0D, 0x0B, 0x0F, 0x28, 0x3D, 0x16,
    0x2D, 0x2F, 0x2B, 0x2A, 0x29, 0x2C, 0x2E, 0x09,
};

// RGB value (0x00BBGGRR) the default palette holds at each colour's index.
inline constexpr TColor XLS_STANDART_PALETTE[XLS_COLOR_COUNT] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x969696,
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

// Text form of the colour's palette value: "clRed" for the basic colours,
// otherwise "$" and eight hexadecimal digits ("$00FFCC00").
std::string XLSClr2Str(TxlsColor color);

// The palette colour nearest to `color` (system colours by their RGB
// value): the first one equal to it, else the one at the least distance in
// red, green and blue. A workbook can show no other colour.
TxlsColor NearestXLSColor(TColor color);

// The colour a text names: a member name ("clrRed"), or any colour text
// of the platform ("clRed", "$000000FF", "#FF0000", decimal) as the nearest
// palette colour. Text that names no colour raises EConvertError.
TxlsColor Str2XLSClr(std::string_view text);

}  // namespace lumar
