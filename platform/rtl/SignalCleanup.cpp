#include "platform/rtl/SignalCleanup.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace lumar {

namespace {

// Enough for every file an export has open at once (a page, its index, the
// style sheet); names beyond it are simply not guarded.
constexpr int kSlots = 64;
std::atomic<char*> gNames[kSlots];

extern "C" void RemoveAndReraise(int sig) {
    // unlink is async-signal-safe; a name is either whole or not there.
    for (auto& slot : gNames)
        if (const char* name = slot.load()) ::unlink(name);
    // The handler was reset on entry (SA_RESETHAND) and does not block its
    // own signal (SA_NODEFER): this ends the process as the signal would have.
    std::raise(sig);
}

const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

TSignalsHeld::TSignalsHeld() {
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int sig : kFatalSignals) sigaddset(&fatal, sig);
    ::pthread_sigmask(SIG_BLOCK, &fatal, &FSaved);
}

TSignalsHeld::~TSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &FSaved, nullptr); }

TRemovedOnSignal::TRemovedOnSignal(const std::string& fileName) {
    char* copy = ::strdup(fileName.c_str());
    if (!copy) return;
    for (int i = 0; i < kSlots; ++i) {
        char* empty = nullptr;
        if (gNames[i].compare_exchange_strong(empty, copy)) {
            FSlot = i;
            return;
        }
    }
    std::free(copy);
}

void TRemovedOnSignal::Release() {
    if (FSlot < 0) return;
    // Out of the handlers' sight first, then freed.
    std::free(gNames[FSlot].exchange(nullptr));
    FSlot = -1;
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction sa {};
    sa.sa_handler = RemoveAndReraise;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kFatalSignals) {
        struct sigaction old {};
        // A signal the caller's parent ignored (nohup, a background job's
        // SIGINT) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &sa, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace lumar
