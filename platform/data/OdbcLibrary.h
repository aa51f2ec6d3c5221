#pragma once
// libodbc, the ODBC driver manager (unixODBC), loaded when an ODBC source
// first connects instead of linked into every program (ClientLibrary.h).
// The environment variable LUMAR_LIBODBC names another file to load.
// sql.h and sqlext.h still give the types and the function signatures.
//
// Text goes through the wide (UTF-16) functions, so that it reaches the
// driver and comes back whole whatever the process's locale.

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>

namespace lumar {

// The driver manager's functions the data layer calls.
#define LUMAR_ODBC_FUNCTIONS(X)                                                                                       \
    X(SQLAllocHandle) X(SQLBindCol) X(SQLCancel) X(SQLColAttributeW) X(SQLDescribeColW) X(SQLDisconnect)           \
    X(SQLDriverConnectW) X(SQLEndTran) X(SQLExecute) X(SQLFetch) X(SQLFreeHandle) X(SQLFreeStmt) X(SQLGetData)      \
    X(SQLGetDiagRecW) X(SQLGetInfoW) X(SQLGetStmtAttrW) X(SQLNumResultCols) X(SQLPrepareW) X(SQLSetConnectAttrW)    \
    X(SQLSetEnvAttr) X(SQLSetStmtAttrW)

// The functions of one loaded driver manager, under their own names
// (LibOdbc().SQLFetch(statement)).
struct TOdbcLibrary {
#define LUMAR_ODBC_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
    LUMAR_ODBC_FUNCTIONS(LUMAR_ODBC_FUNCTION_POINTER)
#undef LUMAR_ODBC_FUNCTION_POINTER
};

// The driver manager's run-time name (its soname) on the systems we build for.
inline constexpr const char* kOdbcLibraryFile = "libodbc.so.2";

// Opens `file` (a name the dynamic loader searches for, or a path) and
// resolves every function into `library`. On failure returns false, leaves
// `library` empty and sets `error` to a message that names the file and
// gives the loader's reason.
bool LoadOdbcLibrary(const char* file, TOdbcLibrary& library, std::string& error);

// The process's driver manager, loaded on the first call; when it cannot
// be loaded, this and every later call fail with EDatabaseError and that
// message.
const TOdbcLibrary& LibOdbc();

}  // namespace lumar
