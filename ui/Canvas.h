#pragma once
// A drawing surface with the pen, brush and font state and the geometry the
// dialogs' drawing code is written for, over a QPainter on any Qt paint
// device (a paint box's image, a QImage of a test, an item delegate's
// painter).
//
// Geometry:
// - Rectangles are TRect values with exclusive right and bottom edges: the
//   rectangle (3, 3, 19, 19) covers the pixels 3..18 in both directions.
// - A pen line runs from its first point up to, but not including, its
//   second point. A 1-pixel pen plots exactly those pixels (Bresenham); a
//   wider pen on a horizontal or vertical line covers `Width` rows (or
//   columns) from the line's position minus Width / 2, with flat ends.
// - Text is placed by its top-left corner and drawn without a background,
//   in the font's colour.
// - Fonts are sized at 96 pixels per inch whatever the device, so a drawing
//   looks the same on the screen and in an image.
//
// Painting on a device starts with the first drawing call and ends with
// End() or the destructor; the state (pen, brush, font, pen position)
// survives End().

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <memory>
#include <string_view>

#include "platform/rtl/Graphics.h"

class QPaintDevice;

namespace lumar {

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// One of the four one-pixel edges of a three-dimensional frame.
enum TEdge { edSunkenOuter, edSunkenInner, edRaisedOuter, edRaisedInner };
enum TEdgeSide : unsigned { esLeft = 1, esTop = 2, esRight = 4, esBottom = 8 };
constexpr unsigned esTopLeft = esLeft | esTop, esBottomRight = esRight | esBottom,
                   esAll = esTopLeft | esBottomRight;

class TQtCanvas {
public:
    // Draws on `device`, which must outlive the canvas.
    explicit TQtCanvas(QPaintDevice* device);
    // Draws through a painter that someone else began and ends (an item
    // delegate's); its state is restored when the canvas goes.
    explicit TQtCanvas(QPainter* painter);
    ~TQtCanvas();
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font) { FFont = font; }

    void MoveTo(int x, int y) { FPenX = x; FPenY = y; }
    // Pen line from the pen position to (x, y), which becomes the position.
    void LineTo(int x, int y);
    // MoveTo(x1, y1) and LineTo(x2, y2).
    void Line(int x1, int y1, int x2, int y2) { MoveTo(x1, y1); LineTo(x2, y2); }
    int PenX() const { return FPenX; }
    int PenY() const { return FPenY; }

    // The brush fills the rectangle and the pen outlines it, inside it.
    void Rectangle(const TRect& r);
    void Rectangle(int left, int top, int right, int bottom) { Rectangle(Rect(left, top, right, bottom)); }
    // Fills with the brush, no outline.
    void FillRect(const TRect& r);
    // A one-pixel edge of a three-dimensional frame on the sides of `r`,
    // in the system's shadow and highlight colours.
    void DrawEdge(const TRect& r, TEdge edge, unsigned sides);

    // Text in the active code page, or already Unicode.
    void TextOut(int x, int y, std::string_view text);
    void TextOut(int x, int y, const QString& text);
    void TextOut(int x, int y, const char* text) { TextOut(x, y, std::string_view(text)); }
    int TextWidth(std::string_view text) const;
    int TextWidth(const QString& text) const;
    int TextWidth(const char* text) const { return TextWidth(std::string_view(text)); }
    // Height of a line of the font (ascent + descent).
    int TextHeight(std::string_view text) const;
    int TextHeight(const QString& text) const;
    int TextHeight(const char* text) const { return TextHeight(std::string_view(text)); }
    QFontMetrics Metrics() const;
    // The Qt font drawn for Font().
    QFont QtFont() const;

    void End();

private:
    QPainter& Painter();
    void FillPixels(const QRect& r, TColor color);
    void PenLine(int x1, int y1, int x2, int y2);

    QPaintDevice* FDevice = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    QPainter* FPainter = nullptr;
    bool FBorrowed = false;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    int FPenX = 0, FPenY = 0;
};

}  // namespace lumar
