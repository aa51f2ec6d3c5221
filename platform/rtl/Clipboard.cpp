/*
 * Gives the program one shared clipboard that passes text to a replaceable backend and throws when
 * none is installed.
 */
#include "platform/rtl/Clipboard.h"

#include "platform/rtl/Exceptions.h"

namespace lumar {

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

void TClipboard::SetAsText(const std::string& text) {
    if (!FBackend) throw Exception("No clipboard is available");
    FBackend->SetText(text);
}

std::string TClipboard::AsText() const {
    if (!FBackend) throw Exception("No clipboard is available");
    return FBackend->GetText();
}

std::unique_ptr<TClipboardBackend> TClipboard::SetBackend(std::unique_ptr<TClipboardBackend> backend) {
    // After the swap the parameter holds the old backend, or null if there was none.
    std::swap(FBackend, backend);
    return backend;
}

}  // namespace lumar
