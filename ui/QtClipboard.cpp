/*
 * Carries clipboard text between byte strings and Qt's Unicode clipboard, converting on each call
 * and keeping no copy of its own.
 */
#include "ui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>

#include "ui/QtText.h"

namespace lumar {

void TQtClipboard::SetText(const std::string& text) { QGuiApplication::clipboard()->setText(AnsiToQString(text)); }

std::string TQtClipboard::GetText() const { return QStringToAnsi(QGuiApplication::clipboard()->text()); }

void InstallQtClipboard() { Clipboard().SetBackend(std::make_unique<TQtClipboard>()); }

}  // namespace lumar
