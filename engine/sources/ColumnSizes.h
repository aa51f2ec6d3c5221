#pragma once
// Sizes the source adapters share: the longest string column, and the
// width in characters of a column measured in pixels.

#include <cstdint>

#include "platform/rtl/Graphics.h"

namespace lumar {

// A string column is at most this long (what a dBASE character field holds).
constexpr int32_t kMaxStringLength = 254;

// Characters a pixel width holds, measured with the letter X; a canvas that
// measures nothing counts 8 pixels a character.
inline int32_t PixelsToChars(int pixels, const TCanvas& canvas) {
    int x = canvas.TextWidth("X");
    if (x <= 0) x = 8;
    return pixels / x;
}

}  // namespace lumar
