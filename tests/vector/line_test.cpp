#include "vector/line.h"

#include "recorded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

using ::testing::ElementsAre;

namespace {

struct AngleCase {
    int x1, y1, x2, y2, angle;
};

TEST(LineCreate, AnglePointsFromSecondEndToFirstTruncatedTowardZero) {
    const AngleCase cases[] = {
        {10, 0, 0, 0, 0},
        {0, 10, 0, 0, 90},
        {0, 0, 10, 0, 180},
        {0, 0, 0, 10, -90},
        {0, 0, 3, 1, -161},
        {0, 0, -3, -1, 18},
        {5, 5, 5, 5, 0},
        // -179.94 degrees truncates to -179, the lowest value there is
        {0, 0, 1000, 1, -179},
        // differences that do not fit in 32 bits
        {INT_MIN, 0, INT_MAX, 0, 180},
        {0, INT_MAX, 0, INT_MIN, 90},
    };
    for (const AngleCase& c : cases) {
        auto l = line::create(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(l->angle, c.angle) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(std::vector<int>({l->x1, l->y1, l->x2, l->y2}),
                  std::vector<int>({c.x1, c.y1, c.x2, c.y2}));
    }
}

TEST(LineCreate, ConstructorZeroesAndLaterEndChangesKeepTheAngle) {
    line fresh;
    EXPECT_EQ(std::vector<int>({fresh.x1, fresh.y1, fresh.x2, fresh.y2, fresh.angle}),
              std::vector<int>({0, 0, 0, 0, 0}));
    auto l = line::create(0, 10, 0, 0);
    l->y1 = -10;
    EXPECT_EQ(l->angle, 90);
    EXPECT_EQ(line::resetAngle(), 0);
    EXPECT_EQ(l->angle, 90);
}

struct DistanceCase {
    int x1, y1, x2, y2, px, py, twiceDistance;
};

TEST(LineDistanceTo, TwiceTheDistanceToTheNearestPointOfTheSegment) {
    const DistanceCase cases[] = {
        {0, 0, 10, 0, 5, 3, 6},
        {0, 0, 10, 0, 1, 1, 2},
        {0, 0, 10, 0, 5, 0, 0},
        {0, 0, 10, 0, 10, 0, 0},
        {0, 0, 10, 0, 13, 4, 10},  // beyond the second end
        {0, 0, 10, 0, -3, -4, 10}, // before the first end
        {0, 0, 3, 4, 3, 0, 4},     // 2.4 away, 4.8 truncated
        {4, 4, 4, 4, 7, 8, 10},    // zero length: measured to the one point
        {4, 4, 4, 4, 5, 5, 2},
        {4, 4, 4, 4, 4, 4, 0},
        // far outside 16-bit differences the projection still holds
        {-2000000000, 0, 2000000000, 0, 0, 1000, 2000},
        // beyond the int range the result stays at its end
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const DistanceCase& c : cases) {
        auto l = line::create(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(l->distanceTo(c.px, c.py), c.twiceDistance)
            << "segment " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << ", point "
            << c.px << "," << c.py;
    }
}

TEST(LineDraw, DrawsBetweenTheEndsInItsColourAndLeavesTheColourSet) {
    startRecording();
    SetAlpha(0.5);
    auto l = line::create(3, 4, 30, 40);
    EXPECT_EQ(l->draw(255, 0, 0), 0);
    EXPECT_THAT(recorded(), ElementsAre("line 3,4 30,40 255,0,0"));
    EXPECT_EQ(currentColor(), std::vector<int>({255, 0, 0}));
    EXPECT_EQ(RecordedCalls().at(0).state.alpha, 0.5); // alpha used as it stands
}

} // namespace
