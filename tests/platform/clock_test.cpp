#include "platform/clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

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
