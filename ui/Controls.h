#pragma once
// Small control helpers the dialogs need beyond plain Qt: named controls,
// update brackets, digit-only number edits, the timer with an Enabled
// switch, click handlers for controls that have no click of their own (a
// colour preview panel or label), and moving a control by a pixel (a colour
// swatch that follows its pressed button).

#include <QLatin1String>
#include <QLineEdit>
#include <QTimer>

#include <functional>

class QWidget;

namespace lumar {

// A new control of type W in `parent`, carrying `name` as its object name
// (the dialogs find controls by the names their designs give them).
template <class W>
W* NewControl(QWidget* parent, const char* name) {
    auto* control = new W(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

// Runs `handler` when the left mouse button is released over `control`
// after being pressed on it (a click), for controls without a click signal.
void SetClickHandler(QWidget* control, std::function<void()> handler);

// Suspends the redrawing of a control (a list being refilled) for the life
// of the bracket. Brackets nest: the inner one leaves the outer state.
class TUpdateBracket {
public:
    explicit TUpdateBracket(QWidget* control);
    ~TUpdateBracket();
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    QWidget* FControl;
    bool FWasEnabled;
};

// An edit that takes only the digits 0-9 (typed or pasted; anything else is
// refused as it comes), for counts and sizes.
class TNumberEdit : public QLineEdit {
public:
    explicit TNumberEdit(QWidget* parent = nullptr);
    // The number shown, or `fallback` when the edit is empty or the number
    // is too large for an int.
    int Value(int fallback = 0) const;
    void SetValue(int value);
};

// A timer that is on or off, with the interval kept while it is off.
// Switching it on starts a full interval; switching on a running timer
// changes nothing.
class TTimer : public QTimer {
public:
    explicit TTimer(QObject* parent = nullptr, int intervalMs = 1000);
    bool Enabled() const { return isActive(); }
    void SetEnabled(bool enabled);
    std::function<void()> OnTimer;
};

// Moves the control one pixel right and down, and back.
void IncLeftAndTop(QWidget* control);
void DecLeftAndTop(QWidget* control);

}  // namespace lumar
