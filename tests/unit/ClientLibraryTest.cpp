// Client libraries loaded at run time (libpq, libmariadb, the ODBC driver
// manager): the real library gives every function and takes working calls
// without a server; a file that is missing, or a library that is not the
// one asked for, fails with a message that names the file and says why, and
// leaves the table empty.

#include <gtest/gtest.h>

#include "platform/data/MariaDbLibrary.h"
#include "platform/data/OdbcLibrary.h"
#include "platform/data/PgLibrary.h"

using namespace lumar;

namespace {

// Every entry of each table, in its order.
std::vector<bool> Resolved(const TPgLibrary& library) {
    std::vector<bool> r;
#define LUMAR_IS_SET(name) r.push_back(library.name != nullptr);
    LUMAR_PG_FUNCTIONS(LUMAR_IS_SET)
    return r;
}
std::vector<bool> Resolved(const TMariaDbLibrary& library) {
    std::vector<bool> r;
    LUMAR_MARIADB_FUNCTIONS(LUMAR_IS_SET)
    return r;
}
std::vector<bool> Resolved(const TOdbcLibrary& library) {
    std::vector<bool> r;
    LUMAR_ODBC_FUNCTIONS(LUMAR_IS_SET)
#undef LUMAR_IS_SET
    return r;
}

struct Failure {
    const char* file;
    const char* reason;
};

// Each file fails to load with "Cannot load the <what> "<file>": ..." and
// its reason, and leaves the table empty.
template <class Table>
void ExpectFailures(bool (*load)(const char*, Table&, std::string&), const std::string& what,
                    std::initializer_list<Failure> failures) {
    for (const Failure& f : failures) {
        Table library;
        std::string error;
        EXPECT_FALSE(load(f.file, library, error)) << f.file;
        EXPECT_EQ(error.rfind("Cannot load the " + what + " \"" + f.file + "\": ", 0), 0u) << error;
        EXPECT_NE(error.find(f.reason), std::string::npos) << error;
        for (bool set : Resolved(library)) EXPECT_FALSE(set) << f.file;
    }
}

template <class Table>
Table Loaded(bool (*load)(const char*, Table&, std::string&), const char* file) {
    Table library;
    std::string error = "stale";
    EXPECT_TRUE(load(file, library, error)) << error;
    EXPECT_EQ(error, "");
    for (bool set : Resolved(library)) EXPECT_TRUE(set);
    return library;
}

}  // namespace

TEST(ClientLibrary, TheRealLibrariesGiveEveryFunction) {
    // Working calls, without a server.
    const TPgLibrary pq = Loaded(LoadPgLibrary, kPgLibraryFile);
    ASSERT_TRUE(pq.PQconnectdbParams);
    // libpq refuses an option it does not know.
    const char* const keys[] = {"no_such_option", nullptr};
    const char* const values[] = {"1", nullptr};
    PGconn* c = pq.PQconnectdbParams(keys, values, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pq.PQstatus(c), CONNECTION_BAD);
    EXPECT_NE(std::string(pq.PQerrorMessage(c)).find("no_such_option"), std::string::npos);
    pq.PQfinish(c);

    const TMariaDbLibrary my = Loaded(LoadMariaDbLibrary, kMariaDbLibraryFile);
    ASSERT_TRUE(my.mysql_init);
    MYSQL* m = my.mysql_init(nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(my.mysql_real_connect(m, nullptr, "nobody", nullptr, nullptr, 0, "/nonexistent/mysqld.sock", 0), nullptr);
    EXPECT_NE(std::string(my.mysql_error(m)).find("/nonexistent/mysqld.sock"), std::string::npos) << my.mysql_error(m);
    my.mysql_close(m);

    const TOdbcLibrary odbc = Loaded(LoadOdbcLibrary, kOdbcLibraryFile);
    ASSERT_TRUE(odbc.SQLAllocHandle);
    SQLHANDLE env = nullptr;
    EXPECT_EQ(odbc.SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_SUCCESS);
    odbc.SQLFreeHandle(SQL_HANDLE_ENV, env);
}

TEST(ClientLibrary, AFileThatIsNoUsableLibraryFailsWithItsNameAndTheReason) {
    // A library, but not the one asked for: the first function it lacks is named.
    ExpectFailures(LoadPgLibrary, "PostgreSQL client library",
                   {{"libpq-not-installed.so.5", "cannot open shared object file"},
                    {"/nonexistent/libpq.so.5", "No such file or directory"},
                    {"libz.so.1", "undefined symbol: PQcancel"}});
    ExpectFailures(LoadMariaDbLibrary, "MariaDB client library",
                   {{"libmariadb-not-installed.so.3", "cannot open shared object file"},
                    {"libz.so.1", "undefined symbol: mariadb_cancel"}});
    ExpectFailures(LoadOdbcLibrary, "ODBC driver manager",
                   {{"libodbc-not-installed.so.2", "cannot open shared object file"},
                    {"libz.so.1", "undefined symbol: SQLAllocHandle"}});
}
