#pragma once
// A throwaway database server that a test program runs against: started
// once for the whole program by a script of scripts/ (pg-cluster,
// mariadb-server) in a temporary folder with a Unix socket and a random
// password, and stopped when the program ends. A guard process holds a pipe
// from the program and stops the server when the pipe closes, so a crashed
// test leaves no server behind.

#include <stdexcept>
#include <string>

class TThrowawayServer {
public:
    // Runs "<script> start"; throws std::runtime_error when it fails.
    explicit TThrowawayServer(const std::string& script);
    TThrowawayServer(const TThrowawayServer&) = delete;
    TThrowawayServer& operator=(const TThrowawayServer&) = delete;

    const std::string& Folder() const { return FFolder; }
    const std::string& Password() const { return FPassword; }

    // Stops the server (the guard's work when the program ends).
    void Stop();

private:
    std::string FFolder;
    std::string FPassword;
    int FGuardPipe = -1;
    int FGuardPid = -1;
};

// The one server of type T of the program: started on first use and
// stopped after the last test. A server that failed to start fails every
// later call at once with the same message, instead of each of them
// waiting for a server again.
template <class T>
T& ProgramServer();

// Registers `stop` to run after the last test.
void StopAfterLastTest(TThrowawayServer& server);

template <class T>
T& ProgramServer() {
    static std::string failure;
    if (!failure.empty()) throw std::runtime_error(failure);
    try {
        static T server;
        static const bool registered = (StopAfterLastTest(server), true);
        (void)registered;
        return server;
    } catch (const std::exception& e) {
        failure = e.what();
        throw;
    }
}
