/*
 * These helpers attach small behaviours to Qt widgets and timers. The click filter and the number
 * edit's validator are owned by the widget they serve, so callers keep no pointer to them. The
 * update bracket and the click filter each carry state between two moments, construction and
 * destruction for one, press and release for the other. Handlers are optional and are tested just
 * before each call.
 */
#include "ui/Controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QWidget>

#include <climits>

namespace lumar {

namespace {

// Watches one control for clicks; a child of the control, so it goes with it.
class TClickFilter : public QObject {
public:
    TClickFilter(QWidget* control, std::function<void()> handler) : QObject(control), FHandler(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    // The press and the release are taken here, so that the control keeps
    // the mouse between them (a label would pass the press to its parent).
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (!press && event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons go on to the control and leave FPressed as it is.
        if (mouse->button() != Qt::LeftButton) return false;
        if (press) {
            FPressed = true;
            return true;
        }
        // Both the rectangle and the position are in the control's own coordinates. On a 20 by 10
        // control a release at (25, 5) is no click, but it is still consumed.
        const bool click = FPressed && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
        // Cleared before the handler runs, so a handler that runs its own event loop does not find
        // an old press.
        FPressed = false;
        if (click && FHandler) FHandler();
        return true;
    }

private:
    std::function<void()> FHandler;
    bool FPressed = false;
};

}  // namespace

void SetClickHandler(QWidget* control, std::function<void()> handler) {
    new TClickFilter(control, std::move(handler));
}

TUpdateBracket::TUpdateBracket(QWidget* control) : FControl(control), FWasEnabled(control->updatesEnabled()) {
    FControl->setUpdatesEnabled(false);
}

// The control must outlive the bracket, since it is used again here.
TUpdateBracket::~TUpdateBracket() { FControl->setUpdatesEnabled(FWasEnabled); }

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

int TNumberEdit::Value(int fallback) const {
    bool ok = false;
    const qlonglong v = text().toLongLong(&ok);
    // Without the limit 3000000000 would parse and then be cut down to a wrong int. Empty text, or
    // a number too large even for qlonglong, leaves ok false.
    return ok && v <= INT_MAX ? static_cast<int>(v) : fallback;
}

void TNumberEdit::SetValue(int value) { setText(QString::number(value < 0 ? 0 : value)); }

TTimer::TTimer(QObject* parent, int intervalMs) : QTimer(parent) {
    setInterval(intervalMs);
    connect(this, &QTimer::timeout, this, [this] {
        if (OnTimer) OnTimer();
    });
}

void TTimer::SetEnabled(bool enabled) {
    // Calling start() on a running timer would begin its interval again, and repeated calls could
    // put the timeout off for good.
    if (enabled && !isActive())
        start();
    else if (!enabled)
        stop();
}

void IncLeftAndTop(QWidget* control) {
    if (control) control->move(control->pos() + QPoint(1, 1));
}

void DecLeftAndTop(QWidget* control) {
    if (control) control->move(control->pos() - QPoint(1, 1));
}

}  // namespace lumar
