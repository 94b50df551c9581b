// The order of Flip's steps in a real OpenGL window (Xvfb under CTest): a paced frame waits
// until it is due and is shown after that, so the moment it appears does not move with how long
// it took to draw. The window's hooks stand in for the sleep and note each swap.
#include "platform/window.h"
#include "tests/toolkit/gl_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class FlipOrderTest : public GLWindowTest {
  protected:
    void SetUp() override {
        GLWindowTest::SetUp();
        SetFlipHooks([this](Clock::time_point due) { steps += 'w', dues.push_back(due); },
                     [this] { steps += 's'; });
    }
    void TearDown() override {
        SetFlipHooks({}, {});
        SetFlipPacing(true);
    }

    std::string steps; // 'w' for a wait, 's' for a swap, in the order they came
    std::vector<Clock::time_point> dues;
};

TEST_F(FlipOrderTest, APacedFrameWaitsUntilItIsDueThenSwaps) {
    struct Case {
        int sync;
        bool pacing;
        const char* steps; // for one Flip
    };
    const Case cases[] = {
        {-1, true, "ws"}, // the default: sleep, then show
        {1, true, "ws"},  // any sync but 0 paces
        {0, true, "s"},   // shown at once
        {-1, false, "s"}, // pacing off (benchmarks): shown at once whatever the sync
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sync " + std::to_string(c.sync) + (c.pacing ? "" : ", pacing off"));
        SetFlipPacing(c.pacing);
        steps.clear();
        for (int frame = 0; frame < 3; ++frame)
            Flip(c.sync);
        EXPECT_EQ(steps, std::string(c.steps) + c.steps + c.steps);
    }
}

TEST_F(FlipOrderTest, EachPacedFrameIsDueAfterTheOneBefore) {
    for (int frame = 0; frame < 4; ++frame)
        Flip(-1);
    ASSERT_EQ(dues.size(), 4u);
    for (size_t i = 1; i < dues.size(); ++i)
        EXPECT_GT((dues[i] - dues[i - 1]).count(), 0) << "frame " << i;
}

} // namespace
