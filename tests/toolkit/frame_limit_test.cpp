#include "platform/clock.h"
#include "toolkit/render_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

namespace {

struct LimitCase {
    const char* name;
    int start;    // frame start handed to limitFPS
    int callTime; // clock when limitFPS is called
    int rate;
    int endTime; // the clock reading that ends the wait
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class LimitTable : public ::testing::TestWithParam<LimitCase> {
  protected:
    void TearDown() override { UseRealClock(); }
};

// The manual clock steps 1 ms per read, so the next read tells which read ended the spin.
TEST_P(LimitTable, SpinsUntilTheBudgetHasPassed) {
    const LimitCase& c = GetParam();
    UseManualClock(c.callTime, 1);
    EXPECT_EQ(limitFPS(c.start, c.rate), 0);
    const uint32_t lastRead = static_cast<uint32_t>(MilliSecs()) - 1;
    EXPECT_EQ(lastRead, static_cast<uint32_t>(c.endTime));
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, LimitTable,
    ::testing::Values(LimitCase{"AlreadyPast", 1000, 1020, 62, 1020},   // already past: one read
                      LimitCase{"SixteenMsAt62", 1000, 1005, 62, 1016}, // 1000 / 62 = 16 ms
                      LimitCase{"SixteenMsAt60", 1000, 1000, 60, 1016}, // 16 ms
                      LimitCase{"ThirtyThreeMsAt30", 1000, 1000, 30, 1033}, // 33 ms
                      LimitCase{"BudgetZero", 1000, 1000, 2000, 1000},      // budget 0
                      LimitCase{"NegativeRate", 1000, 1000, -5, 1000},      // negative budget
                      LimitCase{"RateZero", 1000, 1000, 0, 1000},           // no division by zero
                      LimitCase{"StartAheadOfTheClock", 1000, 990, 62,
                                1016}, // start ahead of the clock
                      LimitCase{"ClockWraps", INT_MAX - 5, INT_MAX - 5, 62, INT_MIN + 10}),
    [](const auto& info) { return std::string(info.param.name); }); // clock wraps

TEST(FrameLimit, WaitsFromTheGivenStartNotFromTheCall) {
    UseManualClock(5000, 1);
    const int start = MilliSecs(); // 5000
    AdvanceClock(10);
    limitFPS(start, 62);
    EXPECT_EQ(MilliSecs() - 1 - start, 16);
    UseRealClock();
}

} // namespace
