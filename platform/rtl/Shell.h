#pragma once
// Opening and printing files through the desktop: "open" starts xdg-open,
// "print" starts lp, each directly (no shell), without waiting.

#include <functional>
#include <string>

namespace lumar {

// Performs `verb` ("open" or "print") on `fileName`. Failures are silent:
// the result of the started program is not examined.
void ShellExecute(const std::string& verb, const std::string& fileName);

// Replaces how verbs are performed (tests, hosts with their own desktop
// integration); an empty handler restores the default.
using TShellHandler = std::function<void(const std::string& verb, const std::string& fileName)>;
void SetShellHandler(TShellHandler handler);

}  // namespace lumar
