#pragma once
// Reading drawn pixels back: blank images to draw on, and the runs of
// pixels of one colour along a row or column written as "10-16 21-23", so
// that a test states the expected geometry in one line.

#include <QImage>

#include <string>

#include "platform/rtl/Graphics.h"
#include "ui/QtGraphics.h"

namespace lumar::test {

// A white image at 96 dots per inch (the canvas's font scale).
inline QImage BlankImage(int width, int height, TColor background = clWhite) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(ToQColor(background));
    return image;
}

inline bool IsColor(const QImage& image, int x, int y, TColor color) {
    return image.pixel(x, y) == ToQColor(color).rgba();
}

// Runs of pixels of `color` along row y (or column x).
inline std::string Runs(const QImage& image, TColor color, int fixed, bool alongRow) {
    std::string out;
    const int n = alongRow ? image.width() : image.height();
    for (int i = 0; i < n;) {
        auto at = [&](int k) { return alongRow ? IsColor(image, k, fixed, color) : IsColor(image, fixed, k, color); };
        if (!at(i)) { ++i; continue; }
        int j = i;
        while (j + 1 < n && at(j + 1)) ++j;
        if (!out.empty()) out += ' ';
        out += j > i ? std::to_string(i) + "-" + std::to_string(j) : std::to_string(i);
        i = j + 1;
    }
    return out;
}
inline std::string RowRuns(const QImage& image, int y, TColor color) { return Runs(image, color, y, true); }
inline std::string ColumnRuns(const QImage& image, int x, TColor color) { return Runs(image, color, x, false); }

// Pixels of `image` inside (x, y, w, h) that are not `background`.
inline int CountOther(const QImage& image, TColor background, int x = 0, int y = 0, int w = -1, int h = -1) {
    if (w < 0) w = image.width() - x;
    if (h < 0) h = image.height() - y;
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (!IsColor(image, i, j, background)) ++n;
    return n;
}

inline int CountColor(const QImage& image, TColor color) {
    int n = 0;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            if (IsColor(image, i, j, color)) ++n;
    return n;
}

// The rows (or columns) drawn as an ASCII picture: '#' for `ink`, '.' else.
inline std::string Picture(const QImage& image, TColor ink, int x, int y, int w, int h) {
    std::string out;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) out += IsColor(image, i, j, ink) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace lumar::test
