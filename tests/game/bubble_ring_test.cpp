// Bubbles on a real OpenGL context (Xvfb): a ring, not a disc, and filled polygons after it.
#include "game/bubble.h"
#include "tests/toolkit/gl_window.h"
#include "toolkit/render_state.h"

#include <algorithm>
#include <array>

namespace {

class BubbleRing : public GLWindowTest {
  protected:
    // Grey level of a back-buffer pixel over the black ground.
    static int grey(int x, int y) { return GetPixel(x, y, 1); }
};

// A 50-pixel bubble centred on (150, 250), drawn as the game draws it: alpha blending and
// smoothed lines of width 1.
TEST_F(BubbleRing, BubbleIsARingAndLeavesPolygonsFilled) {
    clearTo(0, 0, 0);
    SetBlend(ALPHABLEND);
    enableLineSmoothing(1.0);
    bubble::Create(150, 250, 0, -1, 50)->draw();

    EXPECT_EQ(grey(150, 250), 0); // the centre shows the ground
    EXPECT_EQ(grey(140, 240), 0);
    int edge = 0; // the right edge of the ring, around x 175
    for (int x = 172; x <= 177; ++x)
        edge = std::max(edge, grey(x, 250));
    EXPECT_GT(edge, 0);
    EXPECT_LE(edge, 30);

    std::array<GLint, 2> mode{};
    glGetIntegerv(GL_POLYGON_MODE, mode.data());
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
}

} // namespace
