#include "platform/data/ClientLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/rtl/Exceptions.h"

namespace lumar {

namespace {

std::string LoaderReason() {
    const char* reason = ::dlerror();
    return reason ? reason : "unknown reason";
}

}  // namespace

TClientLibraryLoader::TClientLibraryLoader(const char* file, const char* what) {
    // RTLD_LOCAL: the library's symbols serve only our table, never the
    // lookups of other libraries. The handle is never closed: these
    // libraries and the TLS libraries below them are not made to be
    // unloaded while a process runs.
    FFailure = std::string("Cannot load the ") + what + " \"" + file + "\": ";
    FHandle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!FHandle) FFailure += LoaderReason();
}

void* TClientLibraryLoader::Symbol(const char* name) {
    if (!FHandle) return nullptr;
    ::dlerror();
    void* symbol = ::dlsym(FHandle, name);
    if (!symbol) {
        FFailure += LoaderReason();
        FHandle = nullptr;
    }
    return symbol;
}

bool TClientLibraryLoader::Succeeded(std::string& error) const {
    if (FHandle) {
        error.clear();
        return true;
    }
    error = FFailure;
    return false;
}

const char* ClientLibraryFile(const char* variable, const char* fallback) {
    // secure_getenv: a program running with more rights than its caller
    // does not take the file to load from the caller's environment.
    const char* file = ::secure_getenv(variable);
    return file && *file ? file : fallback;
}

void ThrowClientLibraryError(const std::string& error) { throw EDatabaseError(error); }

}  // namespace lumar
