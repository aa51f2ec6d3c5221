#pragma once
// Temporary files removed when a signal ends the process. An export writes
// beside its target and renames the file when complete; a run ended by
// Ctrl-C, SIGTERM or a closed terminal would otherwise leave the partial file
// behind, tens of megabytes each, for good. A program that wants this calls
// RemoveTemporaryFilesOnSignals once; the library only registers names.

#include <signal.h>

#include <string>

namespace lumar {

// Holds the fatal signals back while it lives, so that a file created and
// then registered is never left between the two steps.
class TSignalsHeld {
public:
    TSignalsHeld();
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t FSaved;
};

// A temporary file's name, removed by the signal handlers while this lives.
// Registering allocates; the handlers only read, so they stay safe to run
// at any moment.
class TRemovedOnSignal {
public:
    explicit TRemovedOnSignal(const std::string& fileName);
    ~TRemovedOnSignal() { Release(); }
    TRemovedOnSignal(const TRemovedOnSignal&) = delete;
    TRemovedOnSignal& operator=(const TRemovedOnSignal&) = delete;

    // The file is no longer the handlers' to remove (renamed or removed).
    void Release();

private:
    int FSlot = -1;   // -1: every slot was taken; the name is not guarded
};

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT that remove the
// registered files and then end the process by the same signal, as it would
// have ended without them. Also ignores SIGXFSZ, so that a write beyond the
// file-size limit fails with the system's reason ("File too large") and the
// run ends with a message instead of a killed process.
void RemoveTemporaryFilesOnSignals();

}  // namespace lumar
