#pragma once
// Windows with a modal result.
//
// TForm is the base of the dialogs' windows. Its modal result says how the
// window was left: a button bound to a result sets it, and setting a result
// other than mrNone while the window runs modally closes it. A window that
// is not modal (the progress window) keeps the result for whoever waits on
// it, and Esc does not close it.
//
// ShowModal goes through the question service (ui/Questions.h), so that a
// test can script what a person would do in the window instead of waiting.

#include <QDialog>

class QPushButton;

namespace lumar {

enum TModalResult {
    mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo, mrAll, mrNoToAll, mrYesToAll,
};

class TForm : public QDialog {
public:
    explicit TForm(QWidget* owner = nullptr);

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result);
    // Shows the window modally and returns its result (mrCancel when it was
    // closed without one).
    TModalResult ShowModal();
    bool Modal() const { return FModal; }

    // A fixed dialog border around a client area of the given size.
    void SetClientSize(int width, int height);
    // Places the window in the middle of its screen.
    void CenterOnScreen();
    // Clicking `button` sets `result`.
    void BindModalResult(QPushButton* button, TModalResult result);

    // Run by the question service's backends only.
    void BeginModalRun();
    void EndModalRun();

    // Esc and the close box: Cancel for a modal window, nothing otherwise.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Runs each time the window is shown.
    virtual void FormShow() {}

private:
    TModalResult FModalResult = mrNone;
    bool FModal = false;
};

}  // namespace lumar
