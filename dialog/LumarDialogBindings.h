#pragma once
// How the export dialog's controls reach the setters of its state: an edit
// passes its text (in the active code page) on every change, a number edit
// its value when the text is a valid 32-bit number (anything else, such as
// an empty edit, is ignored and the value stays), a check box its state.
// Setters take equal values as no change, so a setter that updates its own
// control calls back into itself harmlessly.

#include <QAbstractButton>
#include <QLineEdit>

#include <string>

#include "ui/QtText.h"

namespace lumar {

template <class F>
void OnTextChange(QLineEdit* edit, QObject* context, F set) {
    QObject::connect(edit, &QLineEdit::textChanged, context, [set](const QString& t) { set(QStringToAnsi(t)); });
}

template <class F>
void OnNumberChange(QLineEdit* edit, QObject* context, F set) {
    QObject::connect(edit, &QLineEdit::textChanged, context, [set](const QString& t) {
        bool ok = false;
        const int value = t.toInt(&ok);
        if (ok) set(static_cast<int32_t>(value));
    });
}

template <class F>
void OnToggle(QAbstractButton* button, QObject* context, F set) {
    QObject::connect(button, &QAbstractButton::toggled, context, [set](bool on) { set(on); });
}

}  // namespace lumar
