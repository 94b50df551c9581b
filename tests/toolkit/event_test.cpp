#include "toolkit/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearList(liveEvents);
        eventFrame = 0;
    }
    void TearDown() override { ClearList(liveEvents); }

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
    first->go();
    EXPECT_EQ(first->calls, (std::vector<std::string>{"terminate", "terminate"}));
    EXPECT_EQ(CountList(liveEvents), 1);
    EXPECT_EQ(liveEvents.first(), other);
}

TEST_F(EventTest, PlainEventHooksDoNothing) {
    auto e = event::create(0, 1, 2, 0, 0);
    eventFrame = 1;
    EXPECT_EQ(e->go(), 0);
    EXPECT_TRUE(isLive(e));
    eventFrame = 3;
    EXPECT_EQ(e->go(), 0);
    EXPECT_EQ(CountList(liveEvents), 0);
}

} // namespace
