#include "platform/rtl/TargetChecks.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder anyone may create files in, where only a file's owner may remove
// it: the place where another user can leave a trap under a name.
bool IsSharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

[[noreturn]] void Refuse(const std::string& name, const std::string& reason) {
    throw EFCreateError(Format("Cannot create file \"%s\". %s", name.c_str(), reason.c_str()));
}

// Refuses `entry` (a link or a pipe, lstat'ed as `st`) when it lies in a
// shared folder and belongs neither to us nor to the folder's owner: the
// rule the kernel applies for protected_symlinks and protected_fifos.
void RefuseForeignEntry(const std::string& shownName, const std::string& entry, const struct stat& st,
                        const char* what) {
    struct stat folder {};
    const std::string folderName = FolderOf(entry);
    if (::stat(folderName.c_str(), &folder) != 0 || !IsSharedFolder(folder)) return;
    if (st.st_uid == ::geteuid() || st.st_uid == folder.st_uid) return;
    Refuse(shownName, Format("It is %s of another user (uid %u) in the shared folder \"%s\"; remove it or write "
                             "the export elsewhere",
                             what, static_cast<unsigned>(st.st_uid), folderName.c_str()));
}

}  // namespace

void CheckOutputTarget(const std::string& name) {
    if (name.empty()) return;
    // Every link of the chain is judged in the folder that holds it, as
    // the kernel judges each link it follows.
    std::string path = name;
    struct stat st {};
    for (int hops = 0;; ++hops) {
        if (::lstat(path.c_str(), &st) != 0) return;   // a new file
        if (S_ISFIFO(st.st_mode)) RefuseForeignEntry(name, path, st, "a named pipe");
        if (!S_ISLNK(st.st_mode)) break;
        RefuseForeignEntry(name, path, st, "a symbolic link");
        if (hops == 40) return;   // the system's own error follows on opening
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return;
        target[n] = 0;
        path = target[0] == '/' ? std::string(target) : FolderOf(path) + "/" + target;
    }
    // An existing file is written only by who may write it, as the shell's
    // ">" would; replacing it beside would otherwise bypass its permissions.
    if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS) Refuse(name, SysErrorMessage(err));
    }
}

}  // namespace lumar
