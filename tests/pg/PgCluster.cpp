#include "pg/PgCluster.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

const std::string kScript = std::string(LUMAR_SOURCE_DIR) + "/scripts/pg-cluster";

TPgCluster* gCluster = nullptr;

// Stops the cluster after the last test, when one was started.
class TPgClusterEnvironment : public testing::Environment {
public:
    void TearDown() override {
        if (gCluster) gCluster->Stop();
    }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TPgClusterEnvironment);

}  // namespace

TPgCluster& TPgCluster::Get() {
    // A cluster that failed to start fails every later test at once with
    // the same message, instead of each of them waiting for a server again.
    static std::string failure;
    if (!failure.empty()) throw std::runtime_error(failure);
    try {
        static TPgCluster cluster;
        gCluster = &cluster;
        return cluster;
    } catch (const std::exception& e) {
        failure = e.what();
        throw;
    }
}

TPgCluster::TPgCluster() {
    std::FILE* p = ::popen((kScript + " start").c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + kScript);
    char line[512] = {};
    if (!std::fgets(line, sizeof line, p)) line[0] = 0;
    if (::pclose(p) != 0 || !line[0]) throw std::runtime_error("scripts/pg-cluster could not start a cluster (its messages are above)");
    FFolder = line;
    while (!FFolder.empty() && FFolder.back() == '\n') FFolder.pop_back();
    std::ifstream(FFolder + "/password") >> FPassword;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The guard: its own session (a terminal's Ctrl-C does not reach
        // it), standard input from the pipe.
        ::setsid();
        ::dup2(fds[0], 0);
        ::execl(kScript.c_str(), kScript.c_str(), "guard", FFolder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    FGuardPipe = fds[1];
    FGuardPid = pid;
}

void TPgCluster::Stop() {
    if (FGuardPipe < 0) return;
    ::close(FGuardPipe);
    FGuardPipe = -1;
    int status;
    ::waitpid(FGuardPid, &status, 0);
}

std::string TPgCluster::ConnInfoWithoutPassword() const { return "host=" + FFolder + " user=lumar dbname=postgres"; }

namespace {

std::string Run(const std::string& conninfo, const std::string& sql, bool wantValue) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string e = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(e);
    }
    // Notices ("table does not exist, skipping") are no news for a test.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType s = PQresultStatus(r);
    std::string value;
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        value = std::string("failed: ") + PQresultErrorMessage(r);
    else if (wantValue && PQntuples(r) > 0)
        value = PQgetvalue(r, 0, 0);
    const bool failed = s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK;
    PQclear(r);
    PQfinish(c);
    if (failed) throw std::runtime_error(sql + ": " + value);
    return value;
}

}  // namespace

void TPgCluster::Exec(const std::string& sql) const { Run(ConnInfo(), sql, false); }

std::string TPgCluster::Value(const std::string& sql) const { return Run(ConnInfo(), sql, true); }
