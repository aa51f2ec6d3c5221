#pragma once
// libpq, the PostgreSQL client library, loaded when a PostgreSQL source
// first connects instead of linked into every program (ClientLibrary.h):
// linking it pulls in some twenty libraries (TLS, Kerberos, LDAP, ...)
// whose loading costs each program about 6 MB of memory at start, also the
// many runs that never read from PostgreSQL. The environment variable
// LUMAR_LIBPQ names another file to load. libpq-fe.h still gives the types
// and the function signatures.

#include <libpq-fe.h>

#include <string>

namespace lumar {

// The libpq functions the data layer calls.
#define LUMAR_PG_FUNCTIONS(X)                                                                                         \
    X(PQcancel) X(PQclear) X(PQconnectdbParams) X(PQdb) X(PQdescribePrepared) X(PQerrorMessage) X(PQexec)          \
    X(PQfinish) X(PQfmod) X(PQfname) X(PQfreeCancel) X(PQfreemem) X(PQftype) X(PQgetCancel) X(PQgetCopyData)        \
    X(PQgetResult) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQhost) X(PQnfields) X(PQprepare)                  \
    X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus) X(PQsendQueryParams) X(PQsendQueryPrepared)     \
    X(PQsetSingleRowMode) X(PQstatus)

// The functions of one loaded libpq, under their own names
// (LibPq().PQexec(conn, sql)).
struct TPgLibrary {
#define LUMAR_PG_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    LUMAR_PG_FUNCTIONS(LUMAR_PG_FUNCTION_POINTER)
#undef LUMAR_PG_FUNCTION_POINTER
};

// libpq's run-time name (its soname) on the systems we build for.
inline constexpr const char* kPgLibraryFile = "libpq.so.5";

// Opens `file` (a name the dynamic loader searches for, or a path) and
// resolves every function into `library`. On failure returns false, leaves
// `library` empty and sets `error` to a message that names the file and
// gives the loader's reason.
bool LoadPgLibrary(const char* file, TPgLibrary& library, std::string& error);

// The process's libpq, loaded on the first call; when it cannot be loaded,
// this and every later call fail with EDatabaseError and that message.
const TPgLibrary& LibPq();

}  // namespace lumar
