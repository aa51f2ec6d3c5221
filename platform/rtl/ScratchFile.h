#pragma once
// A file for the program's own scratch data: made in the temporary
// directory ($TMPDIR, else /tmp) and unlinked at once, so that nothing is
// left behind however the program ends.

#include <memory>
#include <string>

#include "platform/rtl/Streams.h"

namespace lumar {

// A new, empty scratch file open for reading and writing; `prefix` starts
// the name it has for a moment. Fails with EFCreateError naming the folder
// and the system's reason.
std::unique_ptr<TFileStream> OpenScratchFile(const std::string& prefix);

}  // namespace lumar
