/*
 * Fills a table of libmariadb function pointers from the LUMAR_MARIADB_FUNCTIONS list, so a
 * function added to that list in the header is also resolved here.
 */
#include "platform/data/MariaDbLibrary.h"

#include "platform/data/ClientLibrary.h"

namespace lumar {

bool LoadMariaDbLibrary(const char* file, TMariaDbLibrary& library, std::string& error) {
    return LoadClientTable(file, "MariaDB client library", library, error,
                           [](TClientLibraryLoader& loader, TMariaDbLibrary& loaded) {
// The one name gives both the member to fill and the symbol's text.
#define LUMAR_MARIADB_RESOLVE(name) loader.Resolve(loaded.name, #name);
                               LUMAR_MARIADB_FUNCTIONS(LUMAR_MARIADB_RESOLVE)
#undef LUMAR_MARIADB_RESOLVE
                           });
}

const TMariaDbLibrary& LibMariaDb() {
    return LoadedClientLibrary<TMariaDbLibrary, LoadMariaDbLibrary>("LUMAR_LIBMARIADB", kMariaDbLibraryFile);
}

}  // namespace lumar
