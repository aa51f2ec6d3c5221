#pragma once
// The throwaway MariaDB server the tests of this program run against,
// started once by scripts/mariadb-server (servers/ThrowawayServer.h).

#include <string>

#include "servers/ThrowawayServer.h"

class TMariaDbServer : public TThrowawayServer {
public:
    // The running server; starts it on first use.
    static TMariaDbServer& Get() { return ProgramServer<TMariaDbServer>(); }

    // Settings of user lumar on database lumar, without the password.
    std::string SettingsWithoutPassword() const;
    // The same with the password.
    std::string Settings() const { return SettingsWithoutPassword() + " password=" + Password(); }

    // Runs SQL in database lumar through the mariadb client; throws with
    // the client's message on failure.
    void Exec(const std::string& sql) const;

    TMariaDbServer();
};
