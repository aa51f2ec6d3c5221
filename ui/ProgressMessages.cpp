#include "ui/ProgressMessages.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace lumar {
namespace {

// The last posted event while it is still pending; later notifications of
// the same counting code to the same receiver join it. One export runs at a
// time on the UI thread, so one slot is enough.
TProgressEvent* gLastPending = nullptr;
// A status notification is waiting: the next pass must not be put off.
bool gUrgent = false;
std::chrono::steady_clock::time_point gLastPass;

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
    gLastPass = std::chrono::steady_clock::now();
    QCoreApplication::processEvents();
}

void ProcessPendingMessages() {
    if (gUrgent || std::chrono::steady_clock::now() - gLastPass >= PendingMessagesInterval) ProcessMessagesNow();
}

void ProcessMessagesUntil(const std::function<bool()>& done) {
    if (!QCoreApplication::instance()) return;
    ProcessMessagesNow();
    // The condition changes in event handlers; look at it after each pass,
    // and sleep until the next event comes.
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace lumar
