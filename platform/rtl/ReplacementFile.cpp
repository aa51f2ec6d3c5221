#include "platform/rtl/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SignalCleanup.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

std::atomic<bool> gUnnamedAllowed{true};

// An unnamed file gets its name through its descriptor's entry in /proc.
std::string ProcPath(int handle) { return "/proc/self/fd/" + std::to_string(handle); }

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The replaced file's owner and permissions. Only root may give a file to
// another user; anyone may give it a group they belong to. Failures leave
// the new file as the process made it.
void KeepOwnerAndMode(int handle, const struct stat& old) {
    if (::geteuid() == 0) {
        (void)::fchown(handle, old.st_uid, old.st_gid);
    } else if (old.st_gid != ::getegid()) {
        (void)::fchown(handle, static_cast<uid_t>(-1), old.st_gid);
    }
    // After fchown, which clears set-user-ID bits.
    (void)::fchmod(handle, old.st_mode & 07777);
}

std::string RandomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 rng{std::random_device{}()};
    std::string s(6, 'x');
    for (char& c : s) c = letters[rng() % (sizeof letters - 1)];
    return s;
}

}  // namespace

void SetUnnamedReplacementFiles(bool allowed) { gUnnamedAllowed = allowed; }

TReplacementFile::TReplacementFile(const std::string& target, const std::string& shownName)
    : FTarget(target), FShownName(shownName) {
    auto slash = target.rfind('/');
    FFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    FBaseName = slash == std::string::npos ? target : target.substr(slash + 1);

    if (gUnnamedAllowed && ::access("/proc/self/fd", X_OK) == 0) {
        FHandle = ::open(FFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (FHandle >= 0) return;
        // Not every file system makes unnamed files; a named one follows.
    }
    std::string pattern = FFolder + "/." + FBaseName + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    TSignalsHeld held;
    FHandle = ::mkostemp(name.data(), O_CLOEXEC);
    if (FHandle < 0) Fail(errno);
    FTempName = name.data();
    FGuard = std::make_unique<TRemovedOnSignal>(FTempName);
    (void)::fchmod(FHandle, NewFileMode());
}

TReplacementFile::~TReplacementFile() {
    Discard();
    if (FHandle >= 0) ::close(FHandle);
}

int TReplacementFile::OpenForWriting() const {
    int handle = ::fcntl(FHandle, F_DUPFD_CLOEXEC, 0);
    if (handle < 0) Fail(errno);
    return handle;
}

void TReplacementFile::Fail(int err) const {
    // A folder the process cannot write to is worth saying in so many words:
    // the file itself may well be writable.
    if ((err == EACCES || err == EPERM) && ::access(FFolder.c_str(), W_OK) != 0)
        throw EFCreateError(Format("Cannot create file \"%s\". Its folder \"%s\" is not writable (%s): the file is "
                                   "replaced by a new one written beside it",
                                   FShownName.c_str(), FFolder.c_str(), SysErrorMessage(err).c_str()));
    throw EFCreateError(
        Format("Cannot create file \"%s\". %s", FShownName.c_str(), SysErrorMessage(err).c_str()));
}

void TReplacementFile::PutInPlace() {
    if (FDone) return;
    struct stat old {};
    const bool exists = ::stat(FTarget.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)) KeepOwnerAndMode(FHandle, old);
    if (Unnamed()) {
        // A new target is linked straight into place; an existing one is
        // replaced through a hidden name, since a link never overwrites.
        if (!exists) {
            if (::linkat(AT_FDCWD, ProcPath(FHandle).c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                FDone = true;
                return;
            }
            if (errno != EEXIST) Fail(errno);
        }
        LinkOver();
    }
    if (::rename(FTempName.c_str(), FTarget.c_str()) != 0) {
        int err = errno;
        Discard();
        Fail(err);
    }
    FDone = true;
    FGuard.reset();
}

void TReplacementFile::LinkOver() {
    TSignalsHeld held;
    for (int attempt = 0;; ++attempt) {
        std::string name = FFolder + "/." + FBaseName + "." + RandomSuffix();
        if (::linkat(AT_FDCWD, ProcPath(FHandle).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            FTempName = name;
            FGuard = std::make_unique<TRemovedOnSignal>(FTempName);
            return;
        }
        if (errno != EEXIST || attempt == 100) Fail(errno);
    }
}

void TReplacementFile::Discard() {
    if (FDone) return;
    FDone = true;
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    FGuard.reset();
}

}  // namespace lumar
