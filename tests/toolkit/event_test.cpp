/*
 * Tests the event lifecycle driven by go and the global frame counter eventFrame. create fills an
 * event and appends it to the global liveEvents list. While eventFrame is inside the inclusive
 * frameStart..frameEnd window, go calls draw. Once eventFrame passes frameEnd, go removes the
 * event from the list and then calls terminate, and it does so on every later call. TracedEvent
 * records hook calls and checks whether it was still listed. LoggedEvent shows that the list's
 * reference keeps the event alive through terminate.
 */
#include "toolkit/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventTest : public ::testing::Test {
  protected:
    // liveEvents and eventFrame are globals shared by every test, so they are reset here to keep
    // counts and order from leaking between tests.
    void SetUp() override {
        ClearList(liveEvents);
        eventFrame = 0;
    }
    void TearDown() override { ClearList(liveEvents); }

    // Compares pointers by identity. A TracedEvent stored as shared_ptr<event> still holds the
    // same object pointer.
    static bool isLive(const std::shared_ptr<event>& e) {
        for (auto live : liveEvents)
            if (live == e) return true;
        return false;
    }
};

// Records its hook calls and whether it was still live when terminate ran.
class TracedEvent : public event {
  public:
    std::vector<std::string> calls;
    int draw() override {
        calls.push_back("draw@" + std::to_string(eventFrame));
        return 0;
    }
    int terminate() override {
        // terminate records "terminate(live)" only if the event is still in liveEvents, which
        // tells whether go removed it first.
        bool live = false;
        for (auto e : liveEvents)
            live = live || e.get() == this;
        calls.push_back(live ? "terminate(live)" : "terminate");
        return 0;
    }
};

std::shared_ptr<TracedEvent> traced(int start, int end) {
    auto e = std::make_shared<TracedEvent>();
    e->frameStart = start;
    e->frameEnd = end;
    // Registers the event the same way create does, but returns the derived pointer so the test
    // can read its calls.
    ListAddLast(liveEvents, std::shared_ptr<event>(e));
    return e;
}

TEST_F(EventTest, CreateFillsFieldsAndAppendsLast) {
    event::create(1, 0, 0, 0, 0);
    auto e = event::create(3, 10, 20, 100, 50);
    EXPECT_EQ(e->eventType, 3);
    EXPECT_EQ(e->frameStart, 10);
    EXPECT_EQ(e->frameEnd, 20);
    EXPECT_EQ(e->x, 100);
    EXPECT_EQ(e->y, 50);
    for (int v : e->data)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(CountList(liveEvents), 2);
    EXPECT_EQ(liveEvents.last(), e);
}

TEST_F(EventTest, WindowDrawsThenRemovesBeforeTerminating) {
    auto e = traced(10, 20);
    // Frames 10 and 20 both draw, so the window includes both ends. Frame 9 does nothing, and 21
    // is past frameEnd, so it removes the event and terminates it.
    for (int frame : {9, 10, 20, 21}) {
        eventFrame = frame;
        EXPECT_EQ(e->go(), 0);
    }
    EXPECT_EQ(e->calls, (std::vector<std::string>{"draw@10", "draw@20", "terminate"}));
    EXPECT_FALSE(isLive(e));
}

TEST_F(EventTest, SingleFrameWindow) {
    auto e = traced(5, 5);
    for (int frame : {4, 5, 6}) {
        eventFrame = frame;
        e->go();
    }
    EXPECT_EQ(e->calls, (std::vector<std::string>{"draw@5", "terminate"}));
}

TEST_F(EventTest, ReversedWindowIsNeverActive) {
    // At frame 5, eventFrame is not past frameEnd 5 and is before frameStart 10, so nothing
    // happens. Frames 7 and 12 are both past 5, and each one calls terminate.
    auto e = traced(10, 5);
    eventFrame = 5;
    e->go();
    EXPECT_TRUE(e->calls.empty());
    EXPECT_TRUE(isLive(e));
    eventFrame = 7;
    e->go();
    eventFrame = 12;
    e->go();
    EXPECT_EQ(e->calls, (std::vector<std::string>{"terminate", "terminate"}));
    EXPECT_FALSE(isLive(e));
}

TEST_F(EventTest, FinishedEventTerminatesAgainAndLeavesOthers) {
    auto first = traced(0, 20);
    auto other = event::create(0, 0, 100, 0, 0);
    eventFrame = 21;
    first->go();
    // The second go finds the event already gone from the list but still calls terminate. The
    // other event stays listed.
    first->go();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"terminate", "terminate"}));
    EXPECT_EQ(CountList(liveEvents), 1);
    EXPECT_EQ(liveEvents.first(), other);
}

// Writes its hook calls to a log outside itself, so the log outlives the event.
class LoggedEvent : public event {
  public:
    explicit LoggedEvent(std::vector<std::string>& log) : log_(log) {}
    ~LoggedEvent() override { log_.push_back("destroyed"); }
    int terminate() override {
        log_.push_back("terminate of event " + std::to_string(eventType));
        return 0;
    }

  private:
    std::vector<std::string>& log_;
};

TEST_F(EventTest, ListHoldingTheOnlyReferenceKeepsTheEventUntilTerminateReturns) {
    std::vector<std::string> log;
    event* e = nullptr;
    {
        // When this block closes, the list holds the only reference. go must keep the event alive
        // until terminate returns, which the order of the log entries shows.
        auto only = std::make_shared<LoggedEvent>(log);
        only->eventType = 7;
        only->frameEnd = 3;
        e = only.get();
        ListAddLast(liveEvents, std::shared_ptr<event>(only));
    }
    // Frame 4 is past frameEnd 3, so go removes the event, dropping its last reference.
    eventFrame = 4;
    EXPECT_EQ(e->go(), 0); // the sanitizer stage reports any use of the event once it is freed
    EXPECT_EQ(log, (std::vector<std::string>{"terminate of event 7", "destroyed"}));
    EXPECT_EQ(CountList(liveEvents), 0);
}

TEST_F(EventTest, PlainEventHooksDoNothing) {
    // The base draw and terminate do nothing and return 0. Frame 1 is inside 1..2, so the event
    // stays listed, and frame 3 removes it.
    auto e = event::create(0, 1, 2, 0, 0);
    eventFrame = 1;
    EXPECT_EQ(e->go(), 0);
    EXPECT_TRUE(isLive(e));
    eventFrame = 3;
    EXPECT_EQ(e->go(), 0);
    EXPECT_EQ(CountList(liveEvents), 0);
}

} // namespace
