#pragma once
// A clipboard backend that hands the text to a desktop clipboard tool:
// wl-copy under Wayland, xclip under X11. The tool is started directly (no
// shell) and reads the text from a pipe.

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Clipboard.h"

namespace lumar::cli {

class TCommandClipboard : public TClipboardBackend {
public:
    // argv[0] is the program's path.
    explicit TCommandClipboard(std::vector<std::string> argv) : FArgv(std::move(argv)) {}
    // Converts the text to UTF-8 and pipes it to the tool; fails when the
    // tool cannot be started or reports an error.
    void SetText(const std::string& text) override;
    std::string GetText() const override;

private:
    std::vector<std::string> FArgv;
};

// The backend for the running desktop session, or nullptr when there is no
// session or no tool for it.
std::unique_ptr<TClipboardBackend> FindCommandClipboard();

}  // namespace lumar::cli
