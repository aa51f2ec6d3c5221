/*
 * Opens a dataset on the first server whose connection string is filled in, trying PostgreSQL,
 * then MariaDB, then ODBC. With none filled in it returns nullptr, which OpenSource takes as the
 * sign to go on to SQLite.
 */
#include "cli/ServerSources.h"

#include "platform/data/MariaDbDataSet.h"
#include "platform/data/OdbcDataSet.h"
#include "platform/data/PgDataSet.h"

namespace lumar::cli {

namespace {

// Every server dataset takes a connection string and a table or a query.
template <class TServerDataSet>
std::unique_ptr<TDataSet> OpenServer(const std::string& connection, const TSourceOptions& o) {
    // A query takes precedence over a table. CheckSourceOptions, which OpenSource calls
    // beforehand, ensures that exactly one of them is given.
    auto ds = std::make_unique<TServerDataSet>();
    ds->SetConnectionString(connection);
    if (!o.Query.empty())
        ds->SetSQL(o.Query);
    else
        ds->SetTableName(o.Table);
    ds->Open();
    return ds;
}

}  // namespace

std::unique_ptr<TDataSet> OpenServerSource(const TSourceOptions& o) {
    if (!o.Pg.empty()) return OpenServer<TPgDataSet>(o.Pg, o);
    if (!o.Mysql.empty()) return OpenServer<TMariaDbDataSet>(o.Mysql, o);
    if (!o.Odbc.empty()) return OpenServer<TOdbcDataSet>(o.Odbc, o);
    return nullptr;
}

}  // namespace lumar::cli
