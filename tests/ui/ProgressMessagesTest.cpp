// Posted progress notifications: delivered only when pending events run,
// runs of a counting code ride on one event without losing a count, and
// status codes keep their place and are not put off.

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ui/ProgressMessages.h"

using namespace lumar;

namespace {

// Records the notifications it receives as (code, count).
class TReceiver : public QObject {
public:
    std::vector<std::pair<int, int>> Got;

protected:
    void customEvent(QEvent* e) override {
        if (e->type() != TProgressEvent::EventType()) return;
        auto* p = static_cast<TProgressEvent*>(e);
        Got.emplace_back(p->Code(), p->Count());
    }
};

using TGot = std::vector<std::pair<int, int>>;

}  // namespace

TEST(ProgressMessages, CountingRunsShareOneEventAndTheOrderOfCodesStays) {
    TReceiver r;
    PostProgress(&r, 1);
    for (int i = 0; i < 3; ++i) PostProgress(&r, pcSkipped);
    for (int i = 0; i < 1000; ++i) PostProgress(&r, pcExported);
    PostProgress(&r, 5);
    PostProgress(&r, 6);
    PostProgress(&r, pcExported);
    PostProgress(&r, pcExported);
    EXPECT_TRUE(r.Got.empty()) << "nothing is handled before pending events run";
    ProcessMessagesNow();
    EXPECT_EQ(r.Got, (TGot{{1, 1}, {3, 3}, {4, 1000}, {5, 1}, {6, 1}, {4, 2}}));

    // A delivered event takes no more counts: the next post starts anew.
    PostProgress(&r, pcExported);
    ProcessMessagesNow();
    EXPECT_EQ(r.Got.back(), std::make_pair(4, 1));
}

TEST(ProgressMessages, StatusCodesRunAtOnceAndCountsWaitForTheInterval) {
    TReceiver r;
    ProcessMessagesNow();
    PostProgress(&r, 1);
    ProcessPendingMessages();
    ASSERT_EQ(r.Got.size(), 1u) << "a status notification is handled at the next call";
    PostProgress(&r, pcExported);
    ProcessPendingMessages();   // within the interval after the last pass
    PostProgress(&r, pcExported);
    PostProgress(&r, 8);
    ProcessPendingMessages();
    EXPECT_EQ(r.Got, (TGot{{1, 1}, {4, 2}, {8, 1}}));
}

TEST(ProgressMessages, EventsForTwoReceiversAreKeptApart) {
    TReceiver a, b;
    PostProgress(&a, pcExported);
    PostProgress(&b, pcExported);
    PostProgress(&a, pcExported);
    ProcessMessagesNow();
    EXPECT_EQ(a.Got, (TGot{{4, 1}, {4, 1}}));
    EXPECT_EQ(b.Got, (TGot{{4, 1}}));
}

TEST(ProgressMessages, AReceiverDestroyedWithAPendingEventTakesItAlong) {
    auto r = std::make_unique<TReceiver>();
    PostProgress(r.get(), pcExported);
    r.reset();
    TReceiver next;
    PostProgress(&next, pcExported);   // must not join the dropped event
    ProcessMessagesNow();
    EXPECT_EQ(next.Got, (TGot{{4, 1}}));
}

TEST(ProgressMessages, WaitingEndsWhenAHandlerFulfilsTheCondition) {
    TReceiver r;
    PostProgress(&r, 9);
    ProcessMessagesUntil([&] { return !r.Got.empty(); });
    EXPECT_EQ(r.Got, (TGot{{9, 1}}));
}
