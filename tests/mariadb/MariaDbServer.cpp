/*
 * Gives the shared throwaway-server code its MariaDB start script, and runs SQL through the
 * command-line client, turning a failed exit into an exception.
 */
#include "mariadb/MariaDbServer.h"

#include <cstdio>
#include <stdexcept>

TMariaDbServer::TMariaDbServer() : TThrowawayServer(std::string(LUMAR_SOURCE_DIR) + "/scripts/mariadb-server") {}

std::string TMariaDbServer::SettingsWithoutPassword() const {
    return "socket=" + Folder() + "/mysqld.sock user=lumar database=lumar";
}

// The quoted here-document tag keeps the shell from expanding $ and backticks in the SQL, whose
// text must not contain LUMAR_SQL alone on a line.
void TMariaDbServer::Exec(const std::string& sql) const {
    // The statements go in on standard input; the client's messages come
    // back through the pipe.
    const std::string command = "mariadb --defaults-file=" + Folder() + "/client.cnf --batch 2>&1 <<'LUMAR_SQL'\n" +
                                sql + "\nLUMAR_SQL\n";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run the mariadb client");
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) output.append(buffer, n);
    if (::pclose(p) != 0) throw std::runtime_error("mariadb: " + output + "\nfor: " + sql);
}
