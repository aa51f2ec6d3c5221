#pragma once
// libmariadb, the MariaDB and MySQL client library, loaded when a MariaDB
// source first connects instead of linked into every program
// (ClientLibrary.h). The environment variable LUMAR_LIBMARIADB names
// another file to load. mysql.h still gives the types and the function
// signatures.

#include <mysql.h>

#include <string>

namespace lumar {

// The libmariadb functions the data layer calls.
#define LUMAR_MARIADB_FUNCTIONS(X)                                                                                    \
    X(mariadb_cancel) X(mysql_close) X(mysql_errno) X(mysql_error) X(mysql_fetch_fields) X(mysql_fetch_lengths)     \
    X(mysql_fetch_row) X(mysql_field_count) X(mysql_free_result) X(mysql_get_character_set_info)                     \
    X(mysql_get_server_info) X(mysql_init) X(mysql_num_fields) X(mysql_options) X(mysql_real_connect)                \
    X(mysql_real_query) X(mysql_set_character_set) X(mysql_stmt_close) X(mysql_stmt_errno) X(mysql_stmt_error)       \
    X(mysql_stmt_field_count) X(mysql_stmt_init) X(mysql_stmt_prepare) X(mysql_use_result)

// The functions of one loaded libmariadb, under their own names
// (LibMariaDb().mysql_init(nullptr)).
struct TMariaDbLibrary {
#define LUMAR_MARIADB_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    LUMAR_MARIADB_FUNCTIONS(LUMAR_MARIADB_FUNCTION_POINTER)
#undef LUMAR_MARIADB_FUNCTION_POINTER
};

// libmariadb's run-time name (its soname) on the systems we build for.
inline constexpr const char* kMariaDbLibraryFile = "libmariadb.so.3";

// Opens `file` (a name the dynamic loader searches for, or a path) and
// resolves every function into `library`. On failure returns false, leaves
// `library` empty and sets `error` to a message that names the file and
// gives the loader's reason.
bool LoadMariaDbLibrary(const char* file, TMariaDbLibrary& library, std::string& error);

// The process's libmariadb, loaded on the first call; when it cannot be
// loaded, this and every later call fail with EDatabaseError and that
// message.
const TMariaDbLibrary& LibMariaDb();

}  // namespace lumar
