// The drawing layer on the recording backend: state rules and the geometry it hands over.
#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each test starts on a 300 by 500 recording window in the start state with an empty recording, so
// only the test's own calls are counted.
class Draw2dTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseRecordingBackend();
        ASSERT_EQ(Graphics(300, 500, 0, 60, 0), 1);
        ResetDrawState();
        ClearRecording();
    }
};

// Twice the signed area; positive when the points run clockwise on screen (y down).
double screenClockwiseArea(const std::vector<Point2>& pts) {
    // For the square (0,0),(1,0),(1,1),(0,1) the terms are 0, 1, 1 and 0, giving 2. That path runs
    // right then down, which is clockwise when y grows downward.
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point2& p = pts[i];
        const Point2& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

TEST_F(Draw2dTest, ColorClampsEachComponent) {
    // Each component is held to 0..255 on its own, so -5 becomes 0 and 300 becomes 255 while 128
    // is kept.
    SetColor(-5, 300, 128);
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 128);
}

TEST_F(Draw2dTest, AlphaClamps) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0.5},  {1.0, 1.0},  {1.5, 1.0},  {inf, 1.0},         {0.0, 0.0},
                 {-0.0, 0.0}, {-0.1, 0.0}, {-inf, 0.0}, {std::nan(""), 0.0}};
    for (const Case& c : cases) {
        // Setting 0.7 first means an input that is ignored leaves 0.7 and fails. NaN must come out
        // as 0, and -0.0 passes because it compares equal to 0.0.
        SetAlpha(0.7);
        SetAlpha(c.in);
        EXPECT_EQ(GetAlpha(), c.out) << "SetAlpha(" << c.in << ")";
    }
}

TEST_F(Draw2dTest, StateStaysAsSetAndTravelsWithEachPrimitive) {
    SetColor(10, 20, 30);
    SetAlpha(0.25);
    SetBlend(LIGHTBLEND);
    SetScale(2, 3);
    SetLineWidth(2.5);
    DrawRect(1, 2, 3, 4);
    Plot(5, 6);
    ASSERT_EQ(RecordedCalls().size(), 2u);
    // Every state value set above travels unchanged in each recorded call, and the getters below
    // return the same values.
    for (const RecordedCall& c : RecordedCalls()) {
        EXPECT_EQ(c.state.r, 10);
        EXPECT_EQ(c.state.g, 20);
        EXPECT_EQ(c.state.b, 30);
        EXPECT_EQ(c.state.alpha, 0.25);
        EXPECT_EQ(c.state.blend, LIGHTBLEND);
        EXPECT_EQ(c.state.scaleX, 2);
        EXPECT_EQ(c.state.scaleY, 3);
        EXPECT_EQ(c.state.lineWidth, 2.5);
    }
    EXPECT_EQ(RecordedCalls()[0].kind, PrimitiveKind::Rect);
    EXPECT_EQ(RecordedCalls()[1].kind, PrimitiveKind::Plot);
    double sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 3);
    EXPECT_EQ(GetBlend(), LIGHTBLEND);
    EXPECT_EQ(GetLineWidth(), 2.5);
}

TEST_F(Draw2dTest, OvalVertexCount) {
    struct Case {
        double w, h;
        size_t n;
    } cases[] = {{6, 6, 12},   {20, 20, 20},  {0, 0, 12},   {25, 24, 24},
                 {27, 27, 24}, {-20, 20, 20}, {100, 2, 48}, {3.9, 24.2, 12}};
    // Counts across a range of sizes: the small ones give 12, a negative width counts like its
    // positive size, and a thin 100 by 2 oval gets 48.
    for (const Case& c : cases) {
        ClearRecording();
        DrawOval(0, 0, c.w, c.h);
        ASSERT_EQ(RecordedCalls().size(), 1u);
        EXPECT_EQ(RecordedCalls()[0].points.size(), c.n) << c.w << " x " << c.h;
    }

    // The count follows the size asked for, whatever the scale; a vast size is held to a bound
    // and a size that is not a number draws nothing.
    SetScale(2, 3);
    ClearRecording();
    DrawOval(0, 0, 20, 20);
    DrawOval(0, 0, 1e12, 1e12);
    DrawOval(0, 0, std::nan(""), 20);
    DrawOval(0, 0, 20, INFINITY);
    // Only the 20 and 1e12 ovals are recorded, because the NaN and infinite sizes draw nothing.
    // The huge one is held to 8192 vertices, and the scale of 2 by 3 leaves the 20 count
    // unchanged.
    ASSERT_EQ(RecordedCalls().size(), 2u);
    EXPECT_EQ(RecordedCalls()[0].points.size(), 20u);
    EXPECT_EQ(RecordedCalls()[1].points.size(), 8192u);
}

TEST_F(Draw2dTest, OvalStartsRightmostAndRunsCounterClockwiseOnScreen) {
    DrawOval(10, 10, 20, 20);
    const RecordedCall& c = RecordedCalls().at(0);
    EXPECT_EQ(c.kind, PrimitiveKind::Oval);
    ASSERT_EQ(c.points.size(), 20u);
    // With its corner at (10,10) and a size of 20, the centre is (20,20) and the radius 10, so the
    // rightmost point is (30,20).
    EXPECT_DOUBLE_EQ(c.points[0].x, 30);
    EXPECT_DOUBLE_EQ(c.points[0].y, 20);
    // The second vertex lies above the first: counter-clockwise with y down.
    EXPECT_LT(c.points[1].y, c.points[0].y);
    // A negative signed area shows that the whole outline runs counter-clockwise, not just its
    // first step.
    EXPECT_LT(screenClockwiseArea(c.points), 0);
    for (const Point2& p : c.points)
        EXPECT_NEAR(std::hypot(p.x - 20, p.y - 20), 10, 1e-9);
}

TEST_F(Draw2dTest, RectAndImageRunClockwiseFromTopLeft) {
    DrawRect(1, 2, 10, 20);
    auto image = LoadImage(CreatePixmap(4, 6));
    ASSERT_TRUE(image);
    DrawImage(image, 50, 60);
    ASSERT_EQ(RecordedCalls().size(), 2u);
    const auto& rect = RecordedCalls()[0].points;
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_DOUBLE_EQ(rect[0].x, 1);
    EXPECT_DOUBLE_EQ(rect[0].y, 2);
    // The rect at (1,2) sized 10 by 20 has its third corner, opposite the first, at (11,22).
    EXPECT_DOUBLE_EQ(rect[2].x, 11);
    EXPECT_DOUBLE_EQ(rect[2].y, 22);
    EXPECT_GT(screenClockwiseArea(rect), 0);
    // The image's quad must wind the same way as the rect's.
    EXPECT_GT(screenClockwiseArea(RecordedCalls()[1].points), 0);
    EXPECT_EQ(RecordedCalls()[1].image, image);
}

TEST_F(Draw2dTest, ImageIsPlacedByHandleAndScale) {
    auto image = LoadImage(CreatePixmap(10, 20));
    ASSERT_TRUE(image);
    MidHandleImage(image);
    EXPECT_EQ(image->handleX, 5.0);
    EXPECT_EQ(image->handleY, 10.0);
    SetScale(2, 0.5);
    DrawImage(image, 100, 100);
    // Frame 1 is out of range for this image, so this draw records nothing and only one call is
    // counted.
    DrawImage(image, 100, 100, 1); // images have one frame
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const auto& q = RecordedCalls()[0].points;
    // With handle (5,10) and scale 2 by 0.5 the image is 20 wide and 10 high. Its top-left is at
    // 100-5*2=90 and 100-10*0.5=95, and its opposite corner at 110 and 105.
    EXPECT_DOUBLE_EQ(q[0].x, 90);
    EXPECT_DOUBLE_EQ(q[0].y, 95);
    EXPECT_DOUBLE_EQ(q[2].x, 110);
    EXPECT_DOUBLE_EQ(q[2].y, 105);
}

TEST_F(Draw2dTest, LineAndTextKeepTheirArguments) {
    DrawLine(1.5, 2, 30, 40.25);
    DrawText("123", 126, 300);
    ASSERT_EQ(RecordedCalls().size(), 2u);
    const RecordedCall& line = RecordedCalls()[0];
    EXPECT_EQ(line.kind, PrimitiveKind::Line);
    EXPECT_DOUBLE_EQ(line.points[0].x, 1.5);
    EXPECT_DOUBLE_EQ(line.points[1].y, 40.25);
    const RecordedCall& text = RecordedCalls()[1];
    EXPECT_EQ(text.kind, PrimitiveKind::Text);
    EXPECT_EQ(text.text, "123");
    EXPECT_EQ(text.x, 126);
    // Three characters measure 24, which is 8 per character, and empty text measures 0.
    EXPECT_EQ(TextWidth("123"), 24);
    EXPECT_EQ(TextWidth(""), 0);
}

TEST_F(Draw2dTest, FlipRecordsWithoutSleepingAndGraphicsRecordsTheSize) {
    // The fixture's Graphics call recorded the window size, and the recording backend counts each
    // Flip.
    EXPECT_EQ(RecordedWidth(), 300);
    EXPECT_EQ(RecordedHeight(), 500);
    for (int i = 0; i < 600; ++i)
        Flip(-1); // ten seconds of frames if it paced
    EXPECT_EQ(RecordedFlips(), 600);
}

TEST_F(Draw2dTest, GrabOfAnEmptyBlockGivesNothing) {
    // A zero-width block gives null, while a 2 by 3 block gives a pixmap of that size.
    EXPECT_EQ(GrabPixmap(0, 0, 0, 5), nullptr);
    auto grabbed = GrabPixmap(0, 0, 2, 3);
    ASSERT_TRUE(grabbed);
    EXPECT_EQ(grabbed->width, 2);
    EXPECT_EQ(grabbed->height, 3);
}

} // namespace
