#include "vector/vector_graphic.h"

#include "recorded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A graphic of one point (row 0) and one connection from it to itself, so each pass draws one
// line whose ends are the point's screen position.
vectorGraphic onePoint(int ox, int oy, int angle, double scale, int polarAngle, int radius) {
    vectorGraphic g;
    g.x = ox;
    g.y = oy;
    g.angle = angle;
    g.scale = scale;
    g.point[0] = {polarAngle, radius, 0, 0, 0, 0};
    g.symmetrical = 1;
    return g;
}

struct PositionCase {
    int ox, oy, angle;
    double scale;
    int polarAngle, radius;
    const char* direct;
    const char* mirrored;
};

TEST(VectorGraphicDraw, ScreenPositionsRotateScaleMirrorAndTruncateTowardZero) {
    const PositionCase cases[] = {
        {100, 50, 0, 1.0, 0, 10, "110,50", "110,50"},
        {100, 50, 0, 1.0, 90, 10, "100,60", "100,40"},
        {100, 50, 0, 0.55, 0, 10, "105,50", "105,50"}, // 105.5 truncated
        {0, 0, 0, 0.5, 180, 3, "-1,0", "-1,0"},        // -1.5 toward zero
        {1, 1, 0, 1.0, 270, 10, "0,-9", "0,11"},       // cos 270 is just below 0
        {100, 50, 0, 1.0, 30, 20, "117,60", "117,40"},
        {100, 50, 90, 1.0, 30, 20, "90,67", "110,67"},  // mirrored across the rotated axis
        {100, 50, 0, 1.0, 0, -10, "90,50", "90,50"},    // a negative radius: the other side
        {100, 50, 45, 0.0, 30, 20, "100,50", "100,50"}, // scale 0: every point on the origin
        // angle sums wrap like 32-bit integers: INT_MAX + 1 is INT_MIN, 232 degrees, and
        // INT_MAX - 1 is 126 degrees
        {0, 0, INT_MAX, 1.0, 1, 100, "-61,-78", "-58,80"},
        // positions past the int range stay at its ends
        {0, 0, 0, 1e300, 0, 1, "2147483647,0", "2147483647,0"},
        {0, 0, 0, -1e300, 0, 1, "-2147483648,0", "-2147483648,0"},
    };
    for (const PositionCase& c : cases) {
        vectorGraphic g = onePoint(c.ox, c.oy, c.angle, c.scale, c.polarAngle, c.radius);
        startRecording();
        g.draw(0);
        const std::string direct = c.direct, mirrored = c.mirrored;
        EXPECT_THAT(recorded(), ElementsAre("line " + direct + " " + direct + " 0,0,0",
                                            "line " + mirrored + " " + mirrored + " 0,0,0"))
            << "origin " << c.ox << "," << c.oy << " angle " << c.angle << " scale " << c.scale
            << " point " << c.polarAngle << "/" << c.radius;
    }
}

TEST(VectorGraphicDraw, EmptyGraphicDrawsAPixelLineAndInEditModeItsRing) {
    auto g = vectorGraphic::createEmpty();
    startRecording();
    EXPECT_EQ(g->draw(0), 0);
    EXPECT_THAT(recorded(), ElementsAre("line 0,0 0,0 0,0,0"));
    startRecording();
    EXPECT_EQ(g->draw(1), 0);
    EXPECT_THAT(recorded(), ElementsAre("line 0,0 0,0 0,0,0", "oval -3,-3 7x7 255,0,0"));
}

// Origin (100, 50): point 0 on the origin, point 1 to the right, point 2 below, point 3 to
// the lower right; connections 0-1 in orange and 1-2 in blue.
vectorGraphic editable() {
    vectorGraphic g;
    g.x = 100;
    g.y = 50;
    g.scale = 1.0;
    g.numPoints = 3;
    g.point[0] = {0, 0, 1, 1, 1, 0};
    g.point[1] = {0, 10, 0, 0, 0, 0};
    g.point[2] = {90, 10, 1, 1, 5, 0};
    g.point[3] = {45, 20, 2, 2, 0, 0};
    g.numConns = 1;
    g.conn[0] = {0, 1, 0, 0};
    g.connCol[0] = {255, 128, 0};
    g.conn[1] = {1, 2, 0, 0};
    g.connCol[1] = {0, 0, 255};
    g.thisConn = 1;
    g.point1 = 1;
    g.point2 = 2;
    return g;
}

TEST(VectorGraphicDraw, EditOverlayDrawsDotsRingsAndSpotsInOrder) {
    vectorGraphic g = editable();
    startRecording();
    g.draw(1);
    EXPECT_THAT(recorded(),
                ElementsAre("line 100,50 110,50 255,128,0", //
                            "line 110,50 100,60 0,0,255",
                            "oval 102,52 7x7 255,0,0", // ring on the selected connection
                            // point 0 lies on the origin: nothing
                            "plot 110,50 255,255,255", "oval 107,47 7x7 0,255,0",
                            "plot 100,60 255,255,255", "oval 97,57 7x7 255,0,255",
                            "oval 99,59 3x3 255,0,0", "oval 99,59 3x3 255,255,0",
                            "oval 99,59 3x3 0,255,255",
                            // marks of 2 (red, yellow) and 0 (cyan) give no spots
                            "plot 114,64 255,255,255"));
    EXPECT_EQ(currentColor(), std::vector<int>({255, 255, 255}));
}

TEST(VectorGraphicDraw, MirroredOverlayCarriesDotRingsAndTheRedSpotOnly) {
    vectorGraphic g = editable();
    g.symmetrical = 1;
    g.numPoints = 2;
    startRecording();
    g.draw(1);
    const auto calls = recorded();
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_THAT(std::vector<std::string>(calls.begin() + 10, calls.end()),
                ElementsAre("line 100,50 110,50 255,128,0", "line 110,50 100,40 0,0,255",
                            "oval 102,42 7x7 255,0,0",
                            // point 1 lies on the mirror axis: drawn where the direct one is
                            "plot 110,50 255,255,255", "oval 107,47 7x7 0,255,0",
                            "plot 100,40 255,255,255", "oval 97,37 7x7 255,0,255",
                            "oval 99,39 3x3 255,0,0"));
}

TEST(VectorGraphicDraw, EditModeOtherThanOneDrawsNoOverlay) {
    vectorGraphic g = editable();
    g.symmetrical = 1;
    startRecording();
    g.draw(0);
    const auto plain = recorded();
    EXPECT_THAT(plain, ElementsAre("line 100,50 110,50 255,128,0", "line 110,50 100,60 0,0,255",
                                   "line 100,50 110,50 255,128,0", "line 110,50 100,40 0,0,255"));
    for (int mode : {2, -1, INT_MIN}) {
        startRecording();
        g.draw(mode);
        EXPECT_EQ(recorded(), plain) << mode;
    }
}

TEST(VectorGraphicDraw, OnlySymmetricalOneMirrors) {
    vectorGraphic g = editable();
    for (int symmetrical : {0, 2, -1}) {
        g.symmetrical = symmetrical;
        startRecording();
        g.draw(0);
        EXPECT_EQ(recorded().size(), 2u) << symmetrical;
    }
}

TEST(VectorGraphicDraw, HiddenConnectionsSetTheirColourAndKeepTheSelectionRing) {
    vectorGraphic g = editable();
    g.conn[1][2] = -3; // any value but 0 hides
    g.numPoints = -1;
    g.symmetrical = 1;
    startRecording();
    g.draw(1);
    EXPECT_THAT(recorded(), ElementsAre("line 100,50 110,50 255,128,0", "oval 102,52 7x7 255,0,0",
                                        "line 100,50 110,50 255,128,0", "oval 102,42 7x7 255,0,0"));

    startRecording();
    g.symmetrical = 0;
    g.draw(0);
    EXPECT_EQ(currentColor(), std::vector<int>({0, 0, 255})); // of the hidden last connection
}

TEST(VectorGraphicDraw, BothSelectionsOnOnePointGiveTheGreenRingOnly) {
    vectorGraphic g = editable();
    g.point2 = 1;
    g.numConns = -1;
    g.numPoints = 1;
    startRecording();
    g.draw(1);
    EXPECT_THAT(recorded(), ElementsAre("plot 110,50 255,255,255", "oval 107,47 7x7 0,255,0"));
}

TEST(VectorGraphicDraw, SelectionRingMidpointTruncatesTowardZero) {
    vectorGraphic g;
    g.scale = 1.0;
    g.point[0] = {180, 3, 0, 0, 0, 0};
    g.conn[0] = {0, 1, 1, 0}; // hidden; point 1 is the origin
    g.numPoints = -1;
    startRecording();
    g.draw(1);
    EXPECT_THAT(recorded(), ElementsAre("oval -4,-3 7x7 255,0,0")); // (-3 + 0) / 2 = -1
}

TEST(VectorGraphicDraw, NoRowsDrawNothingAndKeepTheColour) {
    vectorGraphic g = editable();
    g.numPoints = g.numConns = -1;
    g.symmetrical = 1;
    startRecording();
    SetColor(1, 2, 3);
    g.draw(1);
    EXPECT_THAT(recorded(), IsEmpty());
    EXPECT_EQ(currentColor(), std::vector<int>({1, 2, 3}));
}

TEST(VectorGraphicDraw, ConnectionsMayUsePointRowsPastNumPoints) {
    vectorGraphic g;
    g.scale = 1.0;
    g.point[150] = {0, 7, 0, 0, 0, 0};
    g.conn[0] = {199, 150, 0, 0};
    startRecording();
    g.draw(0);
    EXPECT_THAT(recorded(), ElementsAre("line 0,0 7,0 0,0,0"));
}

// Values no table can hold: ends outside the point rows leave the connection undrawn (its
// colour is still set) and counts past the tables stop at the last row.
TEST(VectorGraphicDraw, RowsOutsideTheTablesAreNotDrawn) {
    vectorGraphic g;
    g.scale = 1.0;
    g.thisConn = 1;
    g.numConns = 2;
    g.conn[0] = {-1, 0, 0, 0};
    g.conn[1] = {0, 200, 0, 0};
    g.conn[2] = {INT_MIN, INT_MAX, 0, 0};
    g.connCol[2] = {9, 8, 7};
    startRecording();
    g.draw(1);
    EXPECT_THAT(recorded(), IsEmpty());
    EXPECT_EQ(currentColor(), std::vector<int>({9, 8, 7}));

    vectorGraphic big;
    big.scale = 1.0;
    big.numConns = INT_MAX;
    big.numPoints = 1000;
    for (auto& p : big.point)
        p = {0, 5, 0, 0, 0, 0};
    startRecording();
    big.draw(1);
    // 200 lines and the ring of connection 0; 200 dots and the green ring of point 0
    EXPECT_EQ(recorded().size(), 402u);
}

TEST(VectorGraphicDraw, ChangesNoField) {
    vectorGraphic g = editable();
    g.symmetrical = 1;
    const vectorGraphic before = g;
    startRecording();
    g.draw(1);
    EXPECT_EQ(g.point, before.point);
    EXPECT_EQ(g.conn, before.conn);
    EXPECT_EQ(g.connCol, before.connCol);
    EXPECT_EQ(std::vector<int>({g.numPoints, g.numConns, g.x, g.y, g.angle, g.thisConn}),
              std::vector<int>({before.numPoints, before.numConns, before.x, before.y, before.angle,
                                before.thisConn}));
}

} // namespace
