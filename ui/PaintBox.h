#pragma once
// A paint box: a plain rectangle whose owner draws it. It raises its paint
// and mouse events to the owner's handlers and lends them a canvas.
//
// The canvas draws on an image that the box shows, so that a handler can
// draw at any time, not only while the box paints (a mouse handler moving
// a selection mark draws at once). Every paint of the box clears the image
// to transparent (the parent's background shows through), runs OnPaint and
// shows the result; drawing outside OnPaint asks for such a paint, so
// OnPaint must draw everything the box shows.

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "ui/Canvas.h"

namespace lumar {

struct TMouseInfo {
    Qt::MouseButton Button = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers;
    // The press is the second press of a double click.
    bool DoubleClick = false;
    int X = 0, Y = 0;
};

class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr);
    ~TPaintBox() override;

    int Width() const { return width(); }
    int Height() const { return height(); }
    TRect ClientRect() const { return Rect(0, 0, width(), height()); }
    // The canvas of the box's image; valid at any time.
    TQtCanvas& Canvas();
    // Clears the image and runs OnPaint now; returns what the box shows.
    const QImage& Render();
    // The image as it stands (what was drawn since the last paint).
    const QImage& Image();
    // Asks for a paint at the next pass of pending events.
    void Invalidate() { update(); }

    std::function<void(TPaintBox& sender)> OnPaint;
    std::function<void(TPaintBox& sender, const TMouseInfo& mouse)> OnMouseDown;
    std::function<void(TPaintBox& sender, const TMouseInfo& mouse)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EnsureImage();
    void RaiseMouse(const std::function<void(TPaintBox&, const TMouseInfo&)>& handler, QMouseEvent* event,
                    bool doubleClick);

    QImage FImage;
    std::unique_ptr<TQtCanvas> FCanvas;
    bool FPainting = false;
};

}  // namespace lumar
