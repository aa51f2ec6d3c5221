/*
 * Loads the driver manager at run time and fills a table of function pointers, one for each name
 * in LUMAR_ODBC_FUNCTIONS.
 */
#include "platform/data/OdbcLibrary.h"

#include "platform/data/ClientLibrary.h"

namespace lumar {

bool LoadOdbcLibrary(const char* file, TOdbcLibrary& library, std::string& error) {
    return LoadClientTable(file, "ODBC driver manager", library, error,
                           [](TClientLibraryLoader& loader, TOdbcLibrary& loaded) {
// The same name picks the member and the symbol to look up, so the two cannot drift apart.
#define LUMAR_ODBC_RESOLVE(name) loader.Resolve(loaded.name, #name);
                               LUMAR_ODBC_FUNCTIONS(LUMAR_ODBC_RESOLVE)
#undef LUMAR_ODBC_RESOLVE
                           });
}

const TOdbcLibrary& LibOdbc() {
    return LoadedClientLibrary<TOdbcLibrary, LoadOdbcLibrary>("LUMAR_LIBODBC", kOdbcLibraryFile);
}

}  // namespace lumar
