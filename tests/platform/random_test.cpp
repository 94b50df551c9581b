/*
 * Checks the seeded generator. SeedRnd fixes the sequence that both Rand and Rnd draw from, Rand
 * gives integers from the smaller to the larger argument inclusive, and Rnd gives doubles from the
 * smaller bound up to but not including the larger. Each test seeds before drawing, so results do
 * not depend on the order tests run in.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {
TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<double> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(Rand(1000, 1) + Rnd(0.0, 1.0));
        return v;
    };
    SeedRnd(1234);
    auto first = draw();
    SeedRnd(1234);
    EXPECT_EQ(draw(), first);
    SeedRnd(4321);
    EXPECT_NE(draw(), first);
}

// Rand covers both ends whichever argument is larger, each value about equally often.
TEST(Random, RandCoversBothEndsEvenly) {
    struct Case {
        int a, b, lo, hi;
    };
    const Case cases[] = {
        {6, 1, 1, 6}, {1, 6, 1, 6}, {1, 1, 1, 1}, {0, 1, 0, 1}, {-3, 1, -3, 1}, {-2, -5, -5, -2},
    };
    SeedRnd(7);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        const int draws = 6000;
        for (int i = 0; i < draws; ++i)
            ++counts[Rand(c.a, c.b)];
        // With 6000 draws, a range of 6 values expects 1000 of each, allowing 250 either way. The
        // range -5..-2 expects 1500 of each, allowing 375.
        int span = c.hi - c.lo + 1;
        EXPECT_EQ(counts.begin()->first, c.lo) << c.a << "," << c.b;
        EXPECT_EQ(counts.rbegin()->first, c.hi) << c.a << "," << c.b;
        // The lowest key, the highest key and the count of distinct keys together mean that every
        // value in the range appeared and none outside it.
        EXPECT_EQ(static_cast<int>(counts.size()), span) << c.a << "," << c.b;
        for (auto [value, n] : counts)
            EXPECT_NEAR(n, draws / span, draws / span / 4) << c.a << "," << c.b << ": " << value;
    }
}

TEST(Random, RandHandlesTheWholeIntRange) {
    SeedRnd(3);
    for (int i = 0; i < 100; ++i)
        Rand(INT_MIN, INT_MAX); // no overflow in the range width
    EXPECT_EQ(Rand(INT_MIN, INT_MIN), INT_MIN);
}

TEST(Random, RndIncludesTheSmallerBoundOnly) {
    SeedRnd(11);
    const std::pair<double, double> ranges[] = {{1.0, 3.0}, {3.0, 1.0}, {-1.0, 0.0}};
    for (auto [a, b] : ranges) {
        double lo = std::min(a, b), hi = std::max(a, b);
        double seenMin = hi, seenMax = lo;
        for (int i = 0; i < 2000; ++i) {
            double r = Rnd(a, b);
            ASSERT_GE(r, lo);
            ASSERT_LT(r, hi);
            seenMin = std::min(seenMin, r);
            seenMax = std::max(seenMax, r);
        }
        // Over 2000 draws, some value must fall within 1% of each end.
        EXPECT_LT(seenMin, lo + (hi - lo) * 0.01);
        EXPECT_GT(seenMax, hi - (hi - lo) * 0.01);
    }
    // The larger bound is never reached, even one step above the smaller.
    const double next = std::nextafter(1.0, 2.0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Rnd(1.0, next), 1.0);
    EXPECT_EQ(Rnd(2.5, 2.5), 2.5);
}
} // namespace
