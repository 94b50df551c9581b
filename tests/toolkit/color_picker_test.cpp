/*
 * Tests the colour picker against a recording backend, where draw calls are captured instead of
 * shown and the mouse position is scripted. The picker's width is split into red, green and blue
 * bars of a third each. The select function for the bar under the mouse gives a value from the
 * mouse height, from 255 at the top to 0 at the bottom; the other select functions give back the
 * current value they were passed. Graphics is opened once per suite. Each test resets input, draw
 * state and the recording, so no test sees another's calls.
 */
#include "toolkit/color_picker.h"

#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/input_script.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class ColorPicker : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseRecordingBackend();
        Graphics(300, 500);
    }
    static void TearDownTestSuite() { EndGraphics(); }
    void SetUp() override {
        UseScriptedInput();
        ResetDrawState();
        ClearRecording();
    }

    // What the three select functions give with the mouse at (mx, my), current -7 each.
    static std::vector<int> picks(int x, int y, int size, int h, int mx, int my) {
        // Only this position is scripted, and the three select calls that follow read it.
        ScriptMouse(mx, my);
        return {ColorPickerSelectRed(x, y, size, h, -7), ColorPickerSelectGreen(x, y, size, h, -7),
                ColorPickerSelectBlue(x, y, size, h, -7)};
    }
};

// A case name part for a number that may be negative ("Minus99").
std::string number(int n) {
    // Test names allow only letters, digits and underscores, so the minus sign is spelled out.
    return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

struct BarCase {
    int size;
    int mouseX;
    int bar; // 0 red, 1 green, 2 blue, -1 none
};

// Gtest prints the parameter with this when a case fails.
void PrintTo(const BarCase& c, std::ostream* os) {
    *os << "size " << c.size << " mouse x " << c.mouseX;
}

std::string barCaseName(const ::testing::TestParamInfo<BarCase>& info) {
    static const char* const bars[] = {"None", "Red", "Green", "Blue"};
    const BarCase& c = info.param;
    // bars is indexed by bar + 1, so -1 maps to "None".
    return "Size" + number(c.size) + "_MouseX" + number(c.mouseX) + "_" + bars[c.bar + 1];
}

class BarTable : public ColorPicker, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTable, MouseIsOverTheRightBar) {
    const BarCase& c = GetParam();
    std::vector<int> expected(3, -7);
    // mouseY 0 is the top row of a bar 100 high, so the bar under the mouse gives 255.
    if (c.bar >= 0) expected[c.bar] = 255;
    EXPECT_EQ(picks(0, 0, c.size, 100, c.mouseX, 0), expected)
        << "size " << c.size << " mouse x " << c.mouseX;
}

// Bars are 33 wide for size 99 as well as 100. Red covers x 1-33, green 34-66 and blue 67-99,
// while x 0 and x 100 fall on no bar; a negative size finds no bar at all.
INSTANTIATE_TEST_SUITE_P(
    Edges, BarTable,
    ::testing::Values(BarCase{99, 0, -1}, BarCase{99, 1, 0}, BarCase{99, 33, 0}, BarCase{99, 34, 1},
                      BarCase{99, 66, 1}, BarCase{99, 67, 2}, BarCase{99, 99, 2},
                      BarCase{99, 100, -1}, BarCase{100, 1, 0}, BarCase{100, 33, 0},
                      BarCase{100, 34, 1}, BarCase{100, 66, 1}, BarCase{100, 67, 2},
                      BarCase{100, 99, 2}, BarCase{100, 100, -1}, BarCase{-99, -50, -1}),
    barCaseName);

struct ValueCase {
    int y, h, mouseY, value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << "y " << c.y << " h " << c.h << " mouse y " << c.mouseY;
}

class ValueTable : public ColorPicker, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTable, HeightGivesTheValue) {
    const ValueCase& c = GetParam();
    ScriptMouse(50, c.mouseY);
    EXPECT_EQ(ColorPickerSelectGreen(0, c.y, 99, c.h, -7), c.value)
        << "y " << c.y << " h " << c.h << " mouse y " << c.mouseY;
}

// The value is 255 * (h - (mouseY - y)) / h, truncated. For h 100 and mouse y 1 that is 252.45, so
// 252. For h 51 and 31 rows down it is 255 * 20 / 51 = 100. Rows y to y + h count, and anything
// outside them keeps -7.
INSTANTIATE_TEST_SUITE_P(Rows, ValueTable,
                         ::testing::Values(ValueCase{0, 100, 0, 255}, ValueCase{0, 100, 1, 252},
                                           ValueCase{0, 100, 50, 127}, ValueCase{0, 100, 99, 2},
                                           ValueCase{0, 100, 100, 0}, ValueCase{0, 100, -1, -7},
                                           ValueCase{0, 100, 101, -7}, ValueCase{0, 51, 31, 100},
                                           ValueCase{200, 51, 231, 100},
                                           ValueCase{0, -10, -5, -7}, // negative height
                                           ValueCase{10, 0, 10, 255}, // zero height, top row
                                           ValueCase{10, 0, 11, -7}),
                         [](const auto& info) {
                             const ValueCase& c = info.param;
                             return "Y" + number(c.y) + "_H" + number(c.h) + "_MouseY" +
                                    number(c.mouseY);
                         });

TEST_F(ColorPicker, DrawsBarsAndMarkers) {
    SetBlend(LIGHTBLEND);
    SetAlpha(0.5);
    // The drawing returns 0. Markers go at value 255 at the top, 0 at the bottom, and 127.5 at y
    // 50 of a bar 100 high.
    EXPECT_EQ(DrawColorPicker(0, 0, 99, 100, 255, 0, 127.5f), 0);
    const auto& calls = RecordedCalls();
    // That is three bar rectangles followed by one marker line per bar.
    ASSERT_EQ(calls.size(), 6u);

    struct Expected {
        PrimitiveKind kind;
        double x, y, w, h; // a line: x, y to w, h
        int r, g, b;
    };
    const Expected expected[] = {
        {PrimitiveKind::Rect, 0, 0, 33, 100, 255, 0, 0},
        {PrimitiveKind::Rect, 33, 0, 33, 100, 0, 255, 0},
        {PrimitiveKind::Rect, 66, 0, 33, 100, 0, 0, 255},
        {PrimitiveKind::Line, 0, 0, 33, 0, 0, 0, 0},
        {PrimitiveKind::Line, 33, 100, 65, 100, 0, 0, 0},
        {PrimitiveKind::Line, 66, 50, 98, 50, 0, 0, 0},
    };
    for (size_t i = 0; i < 6; ++i) {
        const auto& c = calls[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.w, e.w);
        EXPECT_EQ(c.h, e.h);
        EXPECT_EQ(c.state.r, e.r);
        EXPECT_EQ(c.state.g, e.g);
        EXPECT_EQ(c.state.b, e.b);
        if (c.kind == PrimitiveKind::Line) {
            EXPECT_EQ(c.state.lineWidth, 2.0);
        }
    }
    // The picker leaves the colour black and the line width 2 set after it returns, but keeps the
    // caller's blend and alpha.
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(GetLineWidth(), 2.0);
    EXPECT_EQ(GetBlend(), LIGHTBLEND);
    EXPECT_EQ(GetAlpha(), 0.5);
}

TEST_F(ColorPicker, PositionsAreSinglePrecisionAndRowsStayWhole) {
    DrawColorPicker(0, 0, 100, 51, 100, 255, 0);
    const auto& calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 6u);
    // Bar positions are computed in float, so the second bar starts at the float third of 100, not
    // at the exact double.
    const double w = 100.0f / 3.0f; // 33.333332
    EXPECT_EQ(calls[1].x, w);
    EXPECT_EQ(calls[2].x, static_cast<double>(static_cast<float>(2 * w)));
    // A value of 100 in a bar 51 high lies 100 * 51 / 255 = 20 rows above the bottom, so row 51 -
    // 20 = 31. The marker line is horizontal, so its end y is 31 as well.
    EXPECT_EQ(calls[3].y, 31); // row of 100 in a bar 51 high
    EXPECT_EQ(calls[3].h, 31);
    EXPECT_EQ(calls[4].y, 0);
    EXPECT_EQ(calls[5].y, 51);
}

} // namespace
