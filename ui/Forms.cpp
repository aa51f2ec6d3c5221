/*
 * A modal run lies between BeginModalRun and EndModalRun, and FModal marks it. Inside it
 * SetModalResult closes the dialog through done(); outside it the result is only stored. Button
 * clicks and reject() both go through SetModalResult.
 */
#include "ui/Forms.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "ui/Questions.h"

namespace lumar {

TForm::TForm(QWidget* owner) : QDialog(owner) {}

void TForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    if (FModal && result != mrNone) done(result);
}

TModalResult TForm::ShowModal() { return Questions().RunModal(*this); }

void TForm::BeginModalRun() {
    // Clears the result of an earlier run, which would otherwise be returned if this one ended
    // without any.
    FModalResult = mrNone;
    FModal = true;
}

void TForm::EndModalRun() {
    FModal = false;
    if (FModalResult == mrNone) FModalResult = mrCancel;
    hide();
}

void TForm::reject() {
    if (FModal) SetModalResult(mrCancel);
}

void TForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::CenterOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    // The outer frame is centred, title bar included, because move() places the frame and not the
    // client area.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TForm::BindModalResult(QPushButton* button, TModalResult result) {
    connect(button, &QPushButton::clicked, this, [this, result] { SetModalResult(result); });
}

}  // namespace lumar
