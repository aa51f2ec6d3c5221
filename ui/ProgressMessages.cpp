#include "ui/ProgressMessages.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <time.h>

#include <cstdint>

namespace lumar {
namespace {

// The last posted event while it is still pending; later notifications of
// the same counting code to the same receiver join it. One export runs at a
// time on the UI thread, so one slot is enough.
TProgressEvent* gLastPending = nullptr;
// A status notification is waiting: the next pass must not be put off.
bool gUrgent = false;
int64_t gLastPassMs = 0;

// Milliseconds of a monotonic clock that is read from memory the kernel
// updates every few milliseconds: a tenth of the cost of the precise clock,
// which would otherwise be most of the cost of a notification, and precise
// enough for an interval of 10 ms.
int64_t CoarseMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool IsCounting(int code) { return code == pcFetched || code == pcSkipped || code == pcExported; }

}  // namespace

QEvent::Type TProgressEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + ProgressMessageNumber));
    return type;
}

TProgressEvent::~TProgressEvent() {
    // Delivered or dropped: nothing may join it any more.
    if (gLastPending == this) gLastPending = nullptr;
}

void PostProgress(QObject* receiver, int code) {
    if (!receiver) return;
    if (gLastPending && gLastPending->FReceiver == receiver && gLastPending->FCode == code && IsCounting(code)) {
        ++gLastPending->FCount;
        return;
    }
    auto* event = new TProgressEvent(code);
    event->FReceiver = receiver;
    gLastPending = event;
    if (!IsCounting(code)) gUrgent = true;
    QCoreApplication::postEvent(receiver, event);
}

void ProcessMessagesNow() {
    if (!QCoreApplication::instance()) return;
    gUrgent = false;
    gLastPassMs = CoarseMilliseconds();
    QCoreApplication::processEvents();
}

void ProcessPendingMessages() {
    if (gUrgent || CoarseMilliseconds() - gLastPassMs >= PendingMessagesInterval.count()) ProcessMessagesNow();
}

void ProcessMessagesUntil(const std::function<bool()>& done) {
    if (!QCoreApplication::instance()) return;
    ProcessMessagesNow();
    // The condition changes in event handlers; look at it after each pass,
    // and sleep until the next event comes.
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace lumar
