/*
 * Fills the table of libpq function pointers by symbol name through the loader shared by client
 * libraries, and hands out the process's one table.
 */
#include "platform/data/PgLibrary.h"

#include "platform/data/ClientLibrary.h"

namespace lumar {

bool LoadPgLibrary(const char* file, TPgLibrary& library, std::string& error) {
    return LoadClientTable(file, "PostgreSQL client library", library, error,
                           [](TClientLibraryLoader& loader, TPgLibrary& loaded) {
// The list that declares the members also drives these lookups, so none is left out: X(PQexec)
// becomes loader.Resolve(loaded.PQexec, "PQexec").
#define LUMAR_PG_RESOLVE(name) loader.Resolve(loaded.name, #name);
                               LUMAR_PG_FUNCTIONS(LUMAR_PG_RESOLVE)
#undef LUMAR_PG_RESOLVE
                           });
}

const TPgLibrary& LibPq() { return LoadedClientLibrary<TPgLibrary, LoadPgLibrary>("LUMAR_LIBPQ", kPgLibraryFile); }

}  // namespace lumar
