#include "ui/Controls.h"

#include <QRegularExpressionValidator>
#include <QWidget>

#include <climits>

namespace lumar {

TUpdateBracket::TUpdateBracket(QWidget* control) : FControl(control), FWasEnabled(control->updatesEnabled()) {
    FControl->setUpdatesEnabled(false);
}

TUpdateBracket::~TUpdateBracket() { FControl->setUpdatesEnabled(FWasEnabled); }

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

int TNumberEdit::Value(int fallback) const {
    bool ok = false;
    const qlonglong v = text().toLongLong(&ok);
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
