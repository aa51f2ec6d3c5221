#include "platform/rtl/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace lumar {
namespace {

TShellHandler& Handler() {
    static TShellHandler handler;
    return handler;
}

// Starts `argv` detached: an intermediate child spawns the program and exits
// at once, so the program is not our child and leaves no zombie behind.
void SpawnDetached(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
        pid_t grandchild;
        ::posix_spawnp(&grandchild, argv[0], nullptr, nullptr, argv.data(), environ);
        ::_exit(0);
    }
    int status;
    ::waitpid(child, &status, 0);
}

}  // namespace

void SetShellHandler(TShellHandler handler) { Handler() = std::move(handler); }

void ShellExecute(const std::string& verb, const std::string& fileName) {
    if (Handler()) {
        Handler()(verb, fileName);
        return;
    }
    if (verb == "open")
        SpawnDetached({"xdg-open", fileName});
    else if (verb == "print")
        SpawnDetached({"lp", "--", fileName});
}

}  // namespace lumar
