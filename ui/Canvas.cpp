/*
 * Draws lines, fills, frame edges and text through a QPainter with exact control over the pixels
 * covered. Drawing reaches the painter through Painter(), which creates one for a device on first
 * use; End() drops it, and a later call starts another. A borrowed painter is saved in the
 * constructor and restored in the destructor. Shapes and straight lines end in FillPixels, while
 * slanted wide lines and text use Qt's own drawing between save and restore.
 */
#include "ui/Canvas.h"

#include <QPaintDevice>

#include <cstdlib>
#include <utility>

#include "ui/QtGraphics.h"
#include "ui/QtText.h"

namespace lumar {

TQtCanvas::TQtCanvas(QPaintDevice* device) : FDevice(device) {}

TQtCanvas::TQtCanvas(QPainter* painter) : FPainter(painter), FBorrowed(true) { FPainter->save(); }

TQtCanvas::~TQtCanvas() {
    if (FBorrowed)
        FPainter->restore();
    else
        End();
}

void TQtCanvas::End() {
    // A borrowed painter belongs to its owner, who ends it.
    if (FBorrowed) return;
    if (FOwnPainter) {
        FOwnPainter->end();
        FOwnPainter.reset();
        // The null pointer is what tells Painter() to begin a new painter on the next drawing
        // call.
        FPainter = nullptr;
    }
}

QPainter& TQtCanvas::Painter() {
    if (!FPainter) {
        FOwnPainter = std::make_unique<QPainter>(FDevice);
        FPainter = FOwnPainter.get();
    }
    return *FPainter;
}

void TQtCanvas::FillPixels(const QRect& r, TColor color) {
    // Returning before Painter() means that an empty rectangle does not start painting on the
    // device.
    if (r.isEmpty()) return;
    Painter().fillRect(r, ToQColor(color));
}

void TQtCanvas::LineTo(int x, int y) {
    PenLine(FPenX, FPenY, x, y);
    FPenX = x;
    FPenY = y;
}

void TQtCanvas::PenLine(int x1, int y1, int x2, int y2) {
    if (FPen.Style == psClear || (x1 == x2 && y1 == y2)) return;
    const int w = FPen.Width > 1 ? FPen.Width : 1;
    // Width 3 at y = 10 covers rows 9 to 11; width 4 covers rows 8 to 11.
    const int across = w / 2;   // rows (columns) before the line's own
    if (y1 == y2) {
        // The start is included and the end is not, in either direction: from 4 to 10 fills 4..9,
        // from 10 to 4 fills 5..10.
        const int from = x1 < x2 ? x1 : x2 + 1;
        FillPixels(QRect(from, y1 - across, std::abs(x2 - x1), w), FPen.Color);
        return;
    }
    if (x1 == x2) {
        const int from = y1 < y2 ? y1 : y2 + 1;
        FillPixels(QRect(x1 - across, from, w, std::abs(y2 - y1)), FPen.Color);
        return;
    }
    if (w == 1) {
        // Bresenham, stopping before the end point.
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        // From (0, 0) to (3, 1), err starts at 2 and the loop plots (0, 0), (1, 0) and (2, 1),
        // then stops on reaching the end point.
        int err = dx + dy, x = x1, y = y1;
        while (x != x2 || y != y2) {
            FillPixels(QRect(x, y, 1, 1), FPen.Color);
            const int e2 = 2 * err;
            if (e2 >= dy) { err += dy; x += sx; }
            if (e2 <= dx) { err += dx; y += sy; }
        }
        return;
    }
    // Slanted wide lines: Qt's own, with flat ends.
    QPainter& p = Painter();
    p.save();
    p.setPen(QPen(ToQColor(FPen.Color), w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(x1, y1, x2, y2);
    p.restore();
}

void TQtCanvas::FillRect(const TRect& r) {
    if (FBrush.Style == bsClear) return;
    FillPixels(QRect(r.Left, r.Top, r.Width(), r.Height()), FBrush.Color);
}

void TQtCanvas::Rectangle(const TRect& r) {
    // The fill comes first so that the outline lies on top of it.
    FillRect(r);
    if (FPen.Style == psClear || r.Width() <= 0 || r.Height() <= 0) return;
    const int w = FPen.Width > 1 ? FPen.Width : 1;
    FillPixels(QRect(r.Left, r.Top, r.Width(), w), FPen.Color);
    // Subtracting w keeps the outline inside the exclusive edge: with Bottom 19 and w 1 it is row
    // 18.
    FillPixels(QRect(r.Left, r.Bottom - w, r.Width(), w), FPen.Color);
    FillPixels(QRect(r.Left, r.Top, w, r.Height()), FPen.Color);
    FillPixels(QRect(r.Right - w, r.Top, w, r.Height()), FPen.Color);
}

void TQtCanvas::DrawEdge(const TRect& r, TEdge edge, unsigned sides) {
    static const std::pair<TColor, TColor> kColors[] = {
        {clBtnShadow, clBtnHighlight},    // edSunkenOuter
        {cl3DDkShadow, cl3DLight},        // edSunkenInner
        {cl3DLight, cl3DDkShadow},        // edRaisedOuter
        {clBtnHighlight, clBtnShadow},    // edRaisedInner
    };
    // The enum value is the index, so the table must keep the order of TEdge.
    const auto [topLeft, bottomRight] = kColors[edge];
    if (sides & esLeft) FillPixels(QRect(r.Left, r.Top, 1, r.Height()), topLeft);
    if (sides & esTop) FillPixels(QRect(r.Left, r.Top, r.Width(), 1), topLeft);
    // Right and bottom are drawn last, so the corners they share with top and left take the
    // bottomRight colour.
    if (sides & esRight) FillPixels(QRect(r.Right - 1, r.Top, 1, r.Height()), bottomRight);
    if (sides & esBottom) FillPixels(QRect(r.Left, r.Bottom - 1, r.Width(), 1), bottomRight);
}

QFont TQtCanvas::QtFont() const {
    QFont f = ToQFont(FFont);
    // Qt wants a positive pixel size, so the font's height is expected to be negative here: -13
    // gives 13 pixels.
    f.setPixelSize(-FFont.Height());
    return f;
}

QFontMetrics TQtCanvas::Metrics() const { return QFontMetrics(QtFont()); }

void TQtCanvas::TextOut(int x, int y, std::string_view text) { TextOut(x, y, AnsiToQString(text)); }

void TQtCanvas::TextOut(int x, int y, const QString& text) {
    QPainter& p = Painter();
    p.save();
    const QFont f = QtFont();
    p.setFont(f);
    p.setPen(ToQColor(FFont.Color()));
    // Qt places text by its baseline, so the ascent is added to turn the top edge y into one.
    p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), text);
    p.restore();
}

int TQtCanvas::TextWidth(std::string_view text) const { return TextWidth(AnsiToQString(text)); }
int TQtCanvas::TextWidth(const QString& text) const { return Metrics().horizontalAdvance(text); }
int TQtCanvas::TextHeight(std::string_view text) const { return TextHeight(AnsiToQString(text)); }
// The text plays no part: any string, even an empty one, has the height of one line.
int TQtCanvas::TextHeight(const QString&) const { return Metrics().height(); }

}  // namespace lumar
