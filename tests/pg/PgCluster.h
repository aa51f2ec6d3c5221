#pragma once
// The throwaway PostgreSQL cluster the tests of this program run against:
// started once for the whole program by scripts/pg-cluster, in a temporary
// folder with a Unix socket and a random password, and stopped when the
// program ends. A guard process holds a pipe from the program and stops the
// cluster when the pipe closes, so a crashed test leaves no server behind.

#include <string>

class TPgCluster {
public:
    // The running cluster; starts it on first use.
    static TPgCluster& Get();

    // Connection string without the password (it then comes from
    // PGPASSWORD or ~/.pgpass, or is added by the caller).
    std::string ConnInfoWithoutPassword() const;
    // Connection string with the password.
    std::string ConnInfo() const { return ConnInfoWithoutPassword() + " password=" + FPassword; }
    const std::string& Folder() const { return FFolder; }
    const std::string& Password() const { return FPassword; }

    // Runs SQL as the superuser (setting up tables); throws on failure.
    void Exec(const std::string& sql) const;
    // The first value of the first row of a query, as text.
    std::string Value(const std::string& sql) const;

    // Stops the cluster (the guard's work when the program ends).
    void Stop();

private:
    TPgCluster();
    std::string FFolder;
    std::string FPassword;
    int FGuardPipe = -1;
    int FGuardPid = -1;
};
