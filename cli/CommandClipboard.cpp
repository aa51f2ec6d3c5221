/*
 * Picks a clipboard tool from the session's environment variables and PATH, then starts it anew
 * for each text, with a pipe as its standard input. SetText writes all the text, closes its end of
 * the pipe so that the tool sees the end of input, and only then waits for the tool. Failures to
 * start, write or finish are thrown as EOSError.
 */
#include "cli/CommandClipboard.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

extern char** environ;

namespace lumar::cli {

namespace {

// The full path of `program` on PATH, or empty.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    size_t start = 0;
    // With "/a:/b" the pieces start at 0 and 3, and the next start, 6, ends the loop. A trailing
    // colon gives one more, empty piece.
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        // An empty entry traditionally means the current directory; it is skipped, so no tool is
        // picked up from there.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            struct stat st {};
            // Directories can carry the execute bit too, hence the test for a regular file.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = colon + 1;
    }
    return {};
}

bool HasEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v;
}

}  // namespace

std::unique_ptr<TClipboardBackend> FindCommandClipboard() {
    // Wayland goes first because such a session often sets DISPLAY as well; without wl-copy the
    // search falls through to xclip.
    if (HasEnv("WAYLAND_DISPLAY")) {
        std::string tool = FindOnPath("wl-copy");
        if (!tool.empty()) return std::make_unique<TCommandClipboard>(std::vector<std::string>{tool});
    }
    if (HasEnv("DISPLAY")) {
        std::string tool = FindOnPath("xclip");
        if (!tool.empty())
            return std::make_unique<TCommandClipboard>(std::vector<std::string>{tool, "-selection", "clipboard"});
    }
    return nullptr;
}

std::string TCommandClipboard::GetText() const { throw Exception("Reading the clipboard is not supported here"); }

void TCommandClipboard::SetText(const std::string& text) {
    const std::string utf8 = AnsiToUtf8(text);
    int fds[2];
    // Both ends close on exec. If the tool inherited the write end, it would hold its own input
    // open and never see it end. The copy made on standard input does not carry the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw EOSError("Cannot start " + FArgv[0] + ": " + SysErrorMessage(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    std::vector<char*> argv;
    // The pointers refer to the strings in FArgv, which must stay unchanged until the spawn
    // returns.
    for (auto& a : FArgv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number, so the message below uses rc and not errno.
    int rc = posix_spawn(&pid, FArgv[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (rc != 0) {
        ::close(fds[1]);
        throw EOSError("Cannot start " + FArgv[0] + ": " + SysErrorMessage(rc));
    }
    // Writing fails with EPIPE (SIGPIPE is ignored by the caller) when the
    // tool quits early; its exit status then tells more.
    size_t done = 0;
    int writeError = 0;
    while (done < utf8.size()) {
        // A pipe may take less than it is offered; done marks where the next write goes on.
        ssize_t n = ::write(fds[1], utf8.data() + done, utf8.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            writeError = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Checked before writeError, since a tool that quits early causes both. A tool ended by a
    // signal has no exit status and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw EOSError(Format("%s failed (exit status %d); the clipboard was not changed", FArgv[0].c_str(),
                              WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    // Reached when the tool reported success although it had stopped reading before the end of the
    // text.
    if (writeError) throw EOSError("Cannot pass the text to " + FArgv[0] + ": " + SysErrorMessage(writeError));
}

}  // namespace lumar::cli
