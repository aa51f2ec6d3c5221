/*
 * Starts a server through its script, reads the folder from the script's first output line and the
 * password from a file there, then forks a guard process tied to this program by a pipe. Stop
 * closes the pipe and waits for the guard. Servers handed to StopAfterLastTest are stopped by a
 * GoogleTest environment after the last test.
 */
#include "servers/ThrowawayServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

std::vector<TThrowawayServer*>& Started() {
    static std::vector<TThrowawayServer*> servers;
    return servers;
}

// Stops the servers after the last test, when any was started.
class TServerEnvironment : public testing::Environment {
public:
    void TearDown() override {
        for (TThrowawayServer* server : Started()) server->Stop();
    }
};

[[maybe_unused]] testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new TServerEnvironment);

}  // namespace

void StopAfterLastTest(TThrowawayServer& server) { Started().push_back(&server); }

TThrowawayServer::TThrowawayServer(const std::string& script) {
    std::FILE* p = ::popen((script + " start").c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + script);
    char line[512] = {};
    if (!std::fgets(line, sizeof line, p)) line[0] = 0;
    if (::pclose(p) != 0 || !line[0])
        throw std::runtime_error(script + " could not start a server (its messages are above)");
    FFolder = line;
    while (!FFolder.empty() && FFolder.back() == '\n') FFolder.pop_back();
    std::ifstream(FFolder + "/password") >> FPassword;

    // With O_CLOEXEC the guard's copy of the write end goes away at exec, so only this program
    // holds it open and its closing reaches the guard as end of file. The copy dup2 makes on
    // descriptor 0 stays open.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The guard: its own session (a terminal's Ctrl-C does not reach
        // it), standard input from the pipe.
        ::setsid();
        ::dup2(fds[0], 0);
        ::execl(script.c_str(), script.c_str(), "guard", FFolder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    FGuardPipe = fds[1];
    FGuardPid = pid;
}

void TThrowawayServer::Stop() {
    // A second call finds -1 and does nothing.
    if (FGuardPipe < 0) return;
    ::close(FGuardPipe);
    FGuardPipe = -1;
    int status;
    ::waitpid(FGuardPid, &status, 0);
}
