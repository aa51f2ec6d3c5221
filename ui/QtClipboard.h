#pragma once
// The clipboard service's backend on the desktop: Qt's clipboard, with the
// text converted between the library's code page and Unicode.

#include <string>

#include "platform/rtl/Clipboard.h"

namespace lumar {

class TQtClipboard : public TClipboardBackend {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

// Makes TQtClipboard the clipboard service's backend (needs a running
// QGuiApplication).
void InstallQtClipboard();

}  // namespace lumar
