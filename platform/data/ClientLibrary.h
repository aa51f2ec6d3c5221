#pragma once
// Client libraries of database servers (libpq, libmariadb, the ODBC driver
// manager), loaded when a source of theirs first connects instead of linked
// into every program: most runs never read from a server, and each of these
// libraries pulls in others (TLS, Kerberos, ...) that cost memory at start.
//
// A library is opened once per process, by its run-time name or by the file
// an environment variable names, and stays loaded. Every function a source
// calls is resolved at that moment, so a library that lacks one fails
// before anything is read, not midway. The library's own header still
// gives the types and the function signatures.

#include <string>

namespace lumar {

// Opens one library and resolves functions into a table of pointers. The
// first failure is kept and later calls do nothing.
class TClientLibraryLoader {
public:
    // `what` names the library in messages ("PostgreSQL client library").
    TClientLibraryLoader(const char* file, const char* what);

    template <class Function>
    void Resolve(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(Symbol(name));
    }
    // True when the library opened and every function resolved; otherwise
    // `error` says "Cannot load the <what> "<file>": <the loader's reason>".
    bool Succeeded(std::string& error) const;

private:
    void* Symbol(const char* name);
    void* FHandle = nullptr;   // null once anything failed
    std::string FFailure;      // the message; complete once FHandle is null
};

// Fills `library` through `resolveAll(loader, table)` from `file`; on
// failure returns false, leaves `library` empty and sets `error` to the
// loader's message.
template <class Table, class ResolveAll>
bool LoadClientTable(const char* file, const char* what, Table& library, std::string& error, ResolveAll resolveAll) {
    library = {};
    TClientLibraryLoader loader(file, what);
    Table loaded;
    resolveAll(loader, loaded);
    if (!loader.Succeeded(error)) return false;
    library = loaded;
    return true;
}

// The table `Load` fills from the file that the environment variable
// `variable` names, or else from `file`; loaded once, by the first thread
// that asks. When it cannot be loaded, this and every later call fail with
// EDatabaseError and the loader's message.
template <class Table, bool (*Load)(const char*, Table&, std::string&)>
const Table& LoadedClientLibrary(const char* variable, const char* file);

// The environment variable's value when set and the program does not run
// with more rights than its caller; otherwise `fallback`.
const char* ClientLibraryFile(const char* variable, const char* fallback);
[[noreturn]] void ThrowClientLibraryError(const std::string& error);

template <class Table, bool (*Load)(const char*, Table&, std::string&)>
const Table& LoadedClientLibrary(const char* variable, const char* file) {
    struct TLoaded {
        Table Library;
        std::string Error;   // empty: loaded
        TLoaded(const char* v, const char* f) { Load(ClientLibraryFile(v, f), Library, Error); }
    };
    // A static's initialisation is thread-safe; a failure is kept, so every
    // source reports it alike.
    static const TLoaded loaded(variable, file);
    if (!loaded.Error.empty()) ThrowClientLibraryError(loaded.Error);
    return loaded.Library;
}

}  // namespace lumar
