// Output that replaces its target only when complete: nothing beside the
// target while an unnamed file is written, nothing left after a failure, a
// signal or kill -9, the replaced file's mode and owner kept, and messages
// that name the user's target and the system's reason.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "TempDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ReplacementFile.h"
#include "platform/rtl/SignalCleanup.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

std::vector<std::string> Listing(const TTempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

bool FolderTakesUnnamedFiles(const TTempDir& dir) {
    int fd = ::open(dir.Path().c_str(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Both ways of making the new file: unnamed, and the named fallback.
struct TMode {
    const char* Name;
    bool Unnamed;
};
const TMode kModes[] = {{"unnamed", true}, {"named", false}};

class TModeScope {
public:
    explicit TModeScope(bool unnamed) { SetUnnamedReplacementFiles(unnamed); }
    ~TModeScope() { SetUnnamedReplacementFiles(true); }
};

// Runs `body` in a child process and returns its wait status; the body's
// return value is the child's exit status.
int InChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

}  // namespace

TEST(FileOutput, NothingIsLeftBesideTheTargetUnlessCommitted) {
    for (const TMode& mode : kModes) {
        SCOPED_TRACE(mode.Name);
        TTempDir dir;
        if (mode.Unnamed && !FolderTakesUnnamedFiles(dir)) GTEST_SKIP() << "no O_TMPFILE in " << dir.Path();
        TModeScope scope(mode.Unnamed);
        const std::string target = dir.File("out.txt");
        Write(target, "old");
        {
            TFileOutput out(target);
            out.WriteString("new");
            out.Flush();
            std::vector<std::string> during = Listing(dir);
            if (mode.Unnamed) {
                EXPECT_EQ(during, std::vector<std::string>{"out.txt"});
            } else {
                ASSERT_EQ(during.size(), 2u);
                EXPECT_EQ(during[0].rfind(".out.txt.", 0), 0u) << during[0];
            }
            out.Discard();
        }
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(Read(target), "old");

        {
            TFileOutput out(target);
            out.WriteString("new");
        }   // never committed
        EXPECT_EQ(Read(target), "old");

        for (const char* name : {"out.txt", "fresh.txt"}) {
            TFileOutput out(dir.File(name));
            out.WriteString("new");
            out.Commit();
            EXPECT_EQ(Read(dir.File(name)), "new");
        }
        EXPECT_EQ(Listing(dir), (std::vector<std::string>{"fresh.txt", "out.txt"}));
    }
}

TEST(FileOutput, TheReplacedFileKeepsItsModeAndOwner) {
    for (const TMode& mode : kModes) {
        SCOPED_TRACE(mode.Name);
        TModeScope scope(mode.Unnamed);
        TTempDir dir;
        const std::string target = dir.File("out.txt");
        Write(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
        // Only root may give a file away; others keep their own.
        const bool root = ::geteuid() == 0;
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
        }
        struct stat before {};
        ::stat(target.c_str(), &before);

        TFileOutput out(target);
        out.WriteString("new");
        out.Commit();
        struct stat after {};
        ::stat(target.c_str(), &after);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(Read(target), "new");

        // A new file gets the usual permissions under the umask.
        const mode_t mask = ::umask(022);
        TFileOutput fresh(dir.File("fresh.txt"));
        fresh.Commit();
        ::umask(mask);
        struct stat st {};
        ::stat(dir.File("fresh.txt").c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
    }
}

TEST(FileOutput, SpecialModeBitsAndTheTargetsGroupAreKept) {
    for (const TMode& mode : kModes) {
        SCOPED_TRACE(mode.Name);
        TModeScope scope(mode.Unnamed);
        TTempDir dir;
        // Set-user-ID, set-group-ID and sticky bits on a file of one's own.
        const std::string target = dir.File("out.txt");
        Write(target, "old");
        ASSERT_EQ(::chmod(target.c_str(), 07640), 0);
        {
            TFileOutput out(target);
            out.WriteString("new");
            out.Commit();
        }
        struct stat st {};
        ::stat(target.c_str(), &st);
        EXPECT_EQ(st.st_mode & 07777, 07640u);

        // A plain user replaces another user's file whose group is one of
        // the user's own but not the user's first: the group stays. Only
        // root can set up the users, so elsewhere this part is skipped.
        if (::geteuid() != 0) continue;
        constexpr uid_t kUser = 65534, kOther = 4343;
        constexpr gid_t kUserGroup = 65534, kSharedGroup = 4242;
        const std::string shared = dir.File("shared.txt");
        Write(shared, "old");
        ASSERT_EQ(::chown(dir.Path().c_str(), kUser, kUserGroup), 0);
        ASSERT_EQ(::chown(shared.c_str(), kOther, kSharedGroup), 0);
        ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
        const int status = InChild([&] {
            const gid_t groups[] = {kUserGroup, kSharedGroup};
            if (::setgroups(2, groups) != 0 || ::setgid(kUserGroup) != 0 || ::setuid(kUser) != 0) return 2;
            try {
                TFileOutput out(shared);
                out.WriteString("new");
                out.Commit();
            } catch (...) {
                return 3;
            }
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        ::stat(shared.c_str(), &st);
        EXPECT_EQ(Read(shared), "new");
        EXPECT_EQ(st.st_uid, kUser) << "only root gives a file away";
        EXPECT_EQ(st.st_gid, kSharedGroup);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
}

TEST(FileOutput, WriteErrorsNameTheTargetAndTheSystemsReason) {
    if (std::filesystem::exists("/dev/full")) {
        TFileOutput out("/dev/full");
        std::string block(200000, 'x');
        try {
            out.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
            out.Commit();
            ADD_FAILURE() << "no error";
        } catch (const EWriteError& e) {
            EXPECT_STREQ(e.what(), ("Cannot write to file \"/dev/full\". " + std::string(std::strerror(ENOSPC))).c_str());
        }
    }

    // A file-size limit stands for a full disk; SIGXFSZ is ignored, as
    // lumar-export does, so that the write fails instead of the process.
    for (const TMode& mode : kModes) {
        SCOPED_TRACE(mode.Name);
        TTempDir dir;
        const std::string target = dir.File("out.txt");
        Write(target, "old");
        int status = InChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {10000, 10000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            SetUnnamedReplacementFiles(mode.Unnamed);
            const std::string expected = "Cannot write to file \"" + target + "\". " + std::strerror(EFBIG);
            std::string block(1000, 'x');
            try {
                TFileOutput out(target);
                for (int i = 0; i < 100; ++i) out.WriteBuffer(block.data(), static_cast<int64_t>(block.size()));
                out.Commit();
                return 2;
            } catch (const EWriteError& e) {
                if (e.Message() != expected) {
                    std::fprintf(stderr, "message: %s\n", e.what());
                    return 3;
                }
            }
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(Read(target), "old");
    }
}

TEST(FileOutput, SignalsLeaveNothingBesideTheTarget) {
    // Caught signals remove a named file; kill -9 cannot be caught, and an
    // unnamed file vanishes with the process.
    const struct {
        int Signal;
        bool Unnamed;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGKILL, true}, {SIGTERM, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.Signal) + std::string(c.Unnamed ? ", unnamed" : ", named"));
        TTempDir dir;
        if (c.Unnamed && !FolderTakesUnnamedFiles(dir)) continue;
        const std::string target = dir.File("out.txt");
        Write(target, "old");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            RemoveTemporaryFilesOnSignals();
            SetUnnamedReplacementFiles(c.Unnamed);
            TFileOutput out(target);
            out.WriteString("partial");
            out.Flush();
            (void)!::write(ready[1], "r", 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not start writing";
        ::close(ready[0]);
        ::kill(pid, c.Signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.Signal);
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(Read(target), "old");
    }
}

TEST(FileOutput, AFolderThatCannotBeWrittenIsNamedInTheMessage) {
    TTempDir dir;
    const std::string target = dir.File("out.txt");
    Write(target, "old");
    // The file may be written, the folder not. Root writes anywhere, so
    // the check runs as nobody in a child.
    const bool root = ::geteuid() == 0;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    if (root) {
        ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    }
    int status = InChild([&] {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 4;
        try {
            TFileOutput out(target);
            return 2;
        } catch (const EFCreateError& e) {
            const std::string expected = "Cannot create file \"" + target + "\". Its folder \"" + dir.Path().string() +
                                         "\" is not writable (" + std::strerror(EACCES) + ")";
            if (e.Message().rfind(expected, 0) != 0) {
                std::fprintf(stderr, "message: %s\n", e.what());
                return 3;
            }
        }
        return 0;
    });
    ::chmod(dir.Path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "root without the right to become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), "old");
}
