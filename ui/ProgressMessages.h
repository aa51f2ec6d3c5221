#pragma once
// Progress notifications posted to a window, and letting pending UI events
// run while an export works on the UI thread.
//
// A notification is message number 1025 with a code, posted as a custom
// event and handled when the UI processes pending events. An export posts
// one per record, so posting must cost next to nothing:
// - consecutive notifications with the same counting code (2, 3, 4: a
//   record fetched, skipped or exported) to the same window ride on one
//   pending event whose Count grows; the receiver adds Count to its
//   counter, so every record is counted and the order of codes is kept;
// - ProcessPendingMessages, called after each post, runs a pass of pending
//   events at once when a status notification (any other code) waits, and
//   otherwise at most once every PendingMessagesInterval, which is often
//   enough for repaints, the clock and a click on the progress window's
//   button, and cheap enough not to slow the export.

#include <QEvent>

#include <chrono>
#include <functional>

class QObject;

namespace lumar {

inline constexpr int ProgressMessageNumber = 1025;
// Codes that count one record each.
inline constexpr int pcFetched = 2, pcSkipped = 3, pcExported = 4;
inline constexpr std::chrono::milliseconds PendingMessagesInterval{10};

class TProgressEvent : public QEvent {
public:
    static QEvent::Type EventType();
    explicit TProgressEvent(int code) : QEvent(EventType()), FCode(code) {}
    ~TProgressEvent() override;

    int Code() const { return FCode; }
    // Notifications this event stands for (more than 1 only for the
    // counting codes).
    int Count() const { return FCount; }

private:
    friend void PostProgress(QObject* receiver, int code);
    int FCode;
    int FCount = 1;
    QObject* FReceiver = nullptr;
};

// Posts notification `code` to `receiver`.
void PostProgress(QObject* receiver, int code);

// Runs a pass of pending UI events when one is due (see above).
void ProcessPendingMessages();
// Runs a pass of pending UI events now.
void ProcessMessagesNow();
// Runs the UI until `done` returns true, sleeping while nothing happens
// (the wait for the user's acknowledgement of a finished export).
void ProcessMessagesUntil(const std::function<bool()>& done);

}  // namespace lumar
