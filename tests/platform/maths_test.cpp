/*
 * Checks that Sin, Cos and ATan2 work in degrees and that Sqr gives square roots and Pow powers,
 * each within 1e-12.
 */
#include "platform/maths.h"

#include <gtest/gtest.h>

namespace {
TEST(Maths, TrigonometryIsInDegrees) {
    struct Case {
        double got, want;
    };
    // ATan2 takes y first. Cos(450) gives Cos(90), which is 0.
    const Case cases[] = {
        {Sin(0), 0},       {Sin(90), 1},         {Sin(-90), -1},      {Sin(30), 0.5},
        {Cos(0), 1},       {Cos(180), -1},       {Cos(60), 0.5},      {Cos(450), 0},
        {ATan2(1, 0), 90}, {ATan2(0, -1), 180},  {ATan2(-1, 0), -90}, {ATan2(1, 1), 45},
        {Sqr(16), 4},      {Sqr(2) * Sqr(2), 2}, {Pow(3, 2), 9},      {Pow(-2, 2.0), 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(cases[i].got, cases[i].want, 1e-12) << "case " << i;
}
} // namespace
