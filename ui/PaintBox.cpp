/*
 * The box keeps one image and one canvas on it, both created when first needed. A paint goes
 * through Render, which clears the image and runs OnPaint, and then copies the image to the
 * widget. The canvas must be ended or dropped before the image is read, filled or replaced. A
 * reference from Canvas() is therefore good only until the box changes size.
 */
#include "ui/PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumar {

// 96 dots per inch, as the canvas sizes its fonts.
constexpr int kDotsPerMeter = 3780;

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

TPaintBox::~TPaintBox() = default;

void TPaintBox::EnsureImage() {
    if (!FImage.isNull() && FImage.size() == size()) return;
    FCanvas.reset();   // ends painting on the old image first
    // At least 1 by 1, because a box without area would give a null image that cannot be painted
    // on.
    FImage = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    FImage.setDotsPerMeterX(kDotsPerMeter);
    FImage.setDotsPerMeterY(kDotsPerMeter);
    FImage.fill(Qt::transparent);
}

TQtCanvas& TPaintBox::Canvas() {
    EnsureImage();
    if (!FCanvas) FCanvas = std::make_unique<TQtCanvas>(&FImage);
    // Drawing outside a paint shows at the next one.
    if (!FPainting) update();
    return *FCanvas;
}

const QImage& TPaintBox::Image() {
    EnsureImage();
    if (FCanvas) FCanvas->End();
    return FImage;
}

const QImage& TPaintBox::Render() {
    EnsureImage();
    if (FCanvas) FCanvas->End();
    FImage.fill(Qt::transparent);
    // Keeps Canvas() from calling update() during OnPaint; otherwise each paint would ask for the
    // next without end.
    FPainting = true;
    try {
        if (OnPaint) OnPaint(*this);
    } catch (...) {
        // Left set, the flag would stop later drawing from asking for a paint.
        FPainting = false;
        throw;
    }
    FPainting = false;
    return Image();
}

void TPaintBox::paintEvent(QPaintEvent*) {
    Render();
    QPainter(this).drawImage(0, 0, FImage);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    EnsureImage();
}

void TPaintBox::RaiseMouse(const std::function<void(TPaintBox&, const TMouseInfo&)>& handler, QMouseEvent* event,
                           bool doubleClick) {
    if (!handler) return;
    const QPoint p = event->position().toPoint();
    handler(*this, TMouseInfo{event->button(), event->modifiers(), doubleClick, p.x(), p.y()});
}

void TPaintBox::mousePressEvent(QMouseEvent* event) { RaiseMouse(OnMouseDown, event, false); }
// Qt sends this event in place of the second press, so OnMouseDown still runs for both presses of
// a double click.
void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) { RaiseMouse(OnMouseDown, event, true); }
void TPaintBox::mouseReleaseEvent(QMouseEvent* event) { RaiseMouse(OnMouseUp, event, false); }

}  // namespace lumar
