#include "platform/rtl/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>
#include <set>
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

// The mark of a hidden replacement file, between the target's name and the
// process number: ".<name>.lumar-<pid>-XXXXXX".
const char kMark[] = ".lumar-";
constexpr size_t kSuffixLength = 6;
// Room for the mark, the number and the suffix within a file name's 255
// bytes; a longer target name is cut in its hidden name.
constexpr size_t kMaxBaseInHiddenName = 200;

// Removes the hidden replacement files in `folder` that a process of ours
// left when it was killed (kill -9 between linking and renaming, or a named
// file it wrote): those of this user whose process no longer runs. Done once
// per folder and process; a folder that cannot be read is left alone.
void RemoveLeftovers(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!done.insert(folder).second) return;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (!IsReplacementFileName(entry->d_name, pid) || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;   // still running, or not ours to ask
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

void SetUnnamedReplacementFiles(bool allowed) { gUnnamedAllowed = allowed; }

bool IsReplacementFileName(const std::string& name, long& pid) {
    // ".<name>.lumar-<digits>-XXXXXX"
    if (name.size() < 1 + sizeof kMark + 2 + kSuffixLength || name[0] != '.') return false;
    const size_t dash = name.size() - kSuffixLength - 1;
    if (name[dash] != '-') return false;
    size_t start = dash;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    const size_t markLength = sizeof kMark - 1;
    if (start == dash || dash - start > 9 || start < markLength + 1) return false;
    if (name.compare(start - markLength, markLength, kMark) != 0) return false;
    pid = std::stol(name.substr(start, dash - start));
    return pid > 0;
}

std::string TReplacementFile::HiddenNamePrefix() const {
    return FFolder + "/." + FBaseName.substr(0, kMaxBaseInHiddenName) + kMark + std::to_string(::getpid()) + "-";
}

TReplacementFile::TReplacementFile(const std::string& target, const std::string& shownName)
    : FTarget(target), FShownName(shownName) {
    auto slash = target.rfind('/');
    FFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    FBaseName = slash == std::string::npos ? target : target.substr(slash + 1);
    RemoveLeftovers(FFolder);

    if (gUnnamedAllowed && ::access("/proc/self/fd", X_OK) == 0) {
        FHandle = ::open(FFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (FHandle >= 0) return;
        // Not every file system makes unnamed files; a named one follows.
    }
    std::string pattern = HiddenNamePrefix() + "XXXXXX";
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

bool TReplacementFile::KeepTargetsOwnerAndMode() {
    struct stat old {};
    const bool exists = ::stat(FTarget.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)) {
        // A parked file is reached through its hidden name.
        const int handle = FHandle >= 0 ? FHandle : ::open(FTempName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (handle >= 0) KeepOwnerAndMode(handle, old);
        if (handle >= 0 && handle != FHandle) ::close(handle);
    }
    return exists;
}

void TReplacementFile::Prepare() {
    if (FDone || FPrepared) return;
    KeepTargetsOwnerAndMode();
    if (Unnamed()) LinkOver();
    FPrepared = true;
}

void TReplacementFile::PutInPlace() {
    if (FDone) return;
    if (!FPrepared) {
        const bool exists = KeepTargetsOwnerAndMode();
        // A new target is linked straight into place; an existing one is
        // replaced through a hidden name, since a link never overwrites.
        if (Unnamed() && !exists) {
            if (::linkat(AT_FDCWD, ProcPath(FHandle).c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                FDone = true;
                return;
            }
            if (errno != EEXIST) Fail(errno);
        }
        if (Unnamed()) LinkOver();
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
        std::string name = HiddenNamePrefix() + RandomSuffix();
        if (::linkat(AT_FDCWD, ProcPath(FHandle).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            FTempName = name;
            FGuard = std::make_unique<TRemovedOnSignal>(FTempName);
            return;
        }
        if (errno != EEXIST || attempt == 100) Fail(errno);
    }
}

void TReplacementFile::Park() {
    if (FDone || FHandle < 0) return;
    if (Unnamed()) LinkOver();
    ::close(FHandle);
    FHandle = -1;
}

void TReplacementFile::Discard() {
    if (FDone) return;
    FDone = true;
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    FGuard.reset();
}

}  // namespace lumar
