#include "platform/data/PgLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/rtl/Exceptions.h"

namespace lumar {

namespace {

std::string LoaderReason() {
    const char* reason = ::dlerror();
    return reason ? reason : "unknown reason";
}

struct TLoadedPgLibrary {
    TPgLibrary Library;
    std::string Error;   // empty: loaded

    TLoadedPgLibrary() {
        // secure_getenv: a program running with more rights than its caller
        // does not take the file to load from the caller's environment.
        const char* file = ::secure_getenv("LUMAR_LIBPQ");
        LoadPgLibrary(file && *file ? file : kPgLibraryFile, Library, Error);
    }
};

}  // namespace

bool LoadPgLibrary(const char* file, TPgLibrary& library, std::string& error) {
    library = {};
    const std::string failure = std::string("Cannot load the PostgreSQL client library \"") + file + "\": ";
    // RTLD_LOCAL: libpq's symbols serve only this table, never the lookups
    // of other libraries. The handle is never closed: libpq and the TLS
    // libraries below it are not made to be unloaded while a process runs.
    void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = failure + LoaderReason();
        return false;
    }
    TPgLibrary loaded;
    ::dlerror();
#define LUMAR_PG_RESOLVE(name)                                                  \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(::dlsym(handle, #name)); \
    if (!loaded.name) {                                                         \
        error = failure + LoaderReason();                                       \
        return false;                                                           \
    }
    LUMAR_PG_FUNCTIONS(LUMAR_PG_RESOLVE)
#undef LUMAR_PG_RESOLVE
    library = loaded;
    error.clear();
    return true;
}

const TPgLibrary& LibPq() {
    // Loaded once, by the first thread that asks (a static's initialisation
    // is thread-safe); a failure is kept, so every source reports it alike.
    static const TLoadedPgLibrary loaded;
    if (!loaded.Error.empty()) throw EDatabaseError(loaded.Error);
    return loaded.Library;
}

}  // namespace lumar
