/*
 * Gives the shared throwaway-server code its PostgreSQL start script, and runs SQL through libpq
 * on a fresh connection for each call, with failures thrown as exceptions.
 */
#include "pg/PgCluster.h"

#include <libpq-fe.h>

#include <stdexcept>

TPgCluster::TPgCluster() : TThrowawayServer(std::string(LUMAR_SOURCE_DIR) + "/scripts/pg-cluster") {}

std::string TPgCluster::ConnInfoWithoutPassword() const { return "host=" + Folder() + " user=lumar dbname=postgres"; }

namespace {

std::string Run(const std::string& conninfo, const std::string& sql, bool wantValue) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string e = PQerrorMessage(c);
        // PQfinish is due even after a failed connection, and the message is copied first because
        // it belongs to the connection.
        PQfinish(c);
        throw std::runtime_error(e);
    }
    // Notices ("table does not exist, skipping") are no news for a test.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType s = PQresultStatus(r);
    // Holds either the error text or the first value, copied before PQclear frees the result it
    // points into. No rows gives an empty string.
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
