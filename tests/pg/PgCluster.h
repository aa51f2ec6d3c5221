#pragma once
// The throwaway PostgreSQL cluster the tests of this program run against,
// started once by scripts/pg-cluster (servers/ThrowawayServer.h).

#include <string>

#include "servers/ThrowawayServer.h"

class TPgCluster : public TThrowawayServer {
public:
    // The running cluster; starts it on first use.
    static TPgCluster& Get() { return ProgramServer<TPgCluster>(); }

    // Connection string without the password (it then comes from
    // PGPASSWORD or ~/.pgpass, or is added by the caller).
    std::string ConnInfoWithoutPassword() const;
    // Connection string with the password.
    std::string ConnInfo() const { return ConnInfoWithoutPassword() + " password=" + Password(); }

    // Runs SQL as the superuser (setting up tables); throws on failure.
    void Exec(const std::string& sql) const;
    // The first value of the first row of a query, as text.
    std::string Value(const std::string& sql) const;

    TPgCluster();
};
