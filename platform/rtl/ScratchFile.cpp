/*
 * Makes a uniquely named file, drops the name while its descriptor is open, and wraps that
 * descriptor in a stream, the only way left to the data.
 */
#include "platform/rtl/ScratchFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

std::unique_ptr<TFileStream> OpenScratchFile(const std::string& prefix) {
    const char* dir = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset, so the folder is then "/tmp".
    const std::string folder = dir && *dir ? dir : "/tmp";
    const std::string pattern = folder + "/" + prefix + ".XXXXXX";
    // mkostemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        // Saved first, since building the message may change errno.
        const int err = errno;
        throw EFCreateError(
            Format("Cannot create a temporary file in \"%s\". %s", folder.c_str(), SysErrorMessage(err).c_str()));
    }
    ::unlink(name.data());
    auto file = std::make_unique<TFileStream>(fd, std::string(name.data()));
    // The file has no name left to look for: a failure names its folder.
    file->SetMessageSubject(Format("a temporary file in \"%s\" (%s)", folder.c_str(),
                                   dir && *dir ? "TMPDIR" : "set TMPDIR to use another folder"));
    return file;
}

}  // namespace lumar
