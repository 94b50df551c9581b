#include "platform/clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>

namespace {
struct ClockTest : ::testing::Test {
    void TearDown() override { UseRealClock(); }
};

TEST_F(ClockTest, ManualClockAdvancesOnlyWhenTold) {
    UseManualClock(1000);
    EXPECT_EQ(MilliSecs(), 1000);
    EXPECT_EQ(MilliSecs(), 1000);
    AdvanceClock(16);
    EXPECT_EQ(MilliSecs(), 1016);
}

TEST_F(ClockTest, ManualClockStepsOnEachReadSoBusyWaitsEnd) {
    UseManualClock(0, 5);
    int start = MilliSecs();
    int reads = 1;
    while (MilliSecs() - start < 16)
        ++reads;
    EXPECT_EQ(reads, 4); // 0, 5, 10, 15, then 20 ends the wait
}

TEST_F(ClockTest, ManualClockWrapsAt32Bits) {
    UseManualClock(INT_MAX - 1, 1);
    int before = MilliSecs();
    MilliSecs();
    int after = MilliSecs();
    EXPECT_EQ(after, INT_MIN);
    // A wrapping 32-bit difference still gives the small elapsed time.
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)),
              2);
}

// Counted from the system's start, not the process's: a seed taken at start-up then differs
// from one launch to the next.
TEST_F(ClockTest, RealClockCountsFromTheMonotonicClocksOrigin) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto sinceBoot = static_cast<uint32_t>(ts.tv_sec * 1000LL + ts.tv_nsec / 1000000);
    const auto read = static_cast<uint32_t>(MilliSecs());
    EXPECT_LE(static_cast<int32_t>(read - sinceBoot), 100);
    EXPECT_GE(static_cast<int32_t>(read - sinceBoot), 0);
}

TEST_F(ClockTest, RealClockDoesNotRunBackwards) {
    UseManualClock(5);
    UseRealClock();
    int previous = MilliSecs();
    for (int i = 0; i < 1000; ++i) {
        int now = MilliSecs();
        ASSERT_GE(now - previous, 0);
        previous = now;
    }
}
} // namespace
