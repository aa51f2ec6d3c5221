#pragma once
// The clipboard service. The desktop backend (the dialogs' toolkit) plugs in
// later; tests use the in-memory backend. Without a backend, setting text
// fails with "No clipboard is available".

#include <memory>
#include <string>

namespace lumar {

class TClipboardBackend {
public:
    virtual ~TClipboardBackend() = default;
    // Replaces the clipboard's contents with plain 8-bit text.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

// Keeps the text in memory.
class TMemoryClipboard : public TClipboardBackend {
public:
    void SetText(const std::string& text) override { FText = text; }
    std::string GetText() const override { return FText; }

private:
    std::string FText;
};

class TClipboard {
public:
    void SetAsText(const std::string& text);
    std::string AsText() const;
    // Installs a backend; returns the previous one.
    std::unique_ptr<TClipboardBackend> SetBackend(std::unique_ptr<TClipboardBackend> backend);
    TClipboardBackend* Backend() const { return FBackend.get(); }

private:
    std::unique_ptr<TClipboardBackend> FBackend;
};

TClipboard& Clipboard();

}  // namespace lumar
