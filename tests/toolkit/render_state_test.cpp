#include "toolkit/render_state.h"

#include "gl_window.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/pixmap.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class RenderState : public GLWindowTest {
  protected:
    static std::array<GLint, 2> polygonMode() {
        std::array<GLint, 2> modes{};
        glGetIntegerv(GL_POLYGON_MODE, modes.data());
        return modes;
    }

    // Red channel of a back-buffer pixel.
    static int red(int x, int y) { return GetPixel(x, y, 1); }

    // Pixels of the block whose red channel is at full intensity.
    static int fullRedPixels(int x, int y, int w, int h) {
        auto block = GrabPixmap(x, y, w, h);
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                n += (ReadPixel(*block, i, j) >> 16 & 0xFF) == 255;
        return n;
    }

    // A white 8 x 8 opaque image with its handle at the top-left corner.
    static std::shared_ptr<TImage> whiteImage() {
        auto map = CreatePixmap(8, 8);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 8; ++i)
                WritePixel(*map, i, j, 0xFFFFFFFF);
        return LoadImage(map);
    }

    // Disc at (10, 10, 20, 20) centred on (20, 20), rect at (50, 10), image at (80, 10).
    static void drawShapes() {
        clearTo(0, 0, 0);
        SetColor(255, 0, 0);
        DrawOval(10, 10, 20, 20);
        DrawRect(50, 10, 20, 20);
        DrawImage(whiteImage(), 80, 10);
    }
};

TEST_F(RenderState, LineSmoothingSetsTheAlphaBlendStateAndWidth) {
    // The blend state that mode 3 sets, to compare with.
    SetBlend(ALPHABLEND);
    GLint modeSrc = 0, modeDst = 0;
    glGetIntegerv(GL_BLEND_SRC, &modeSrc);
    glGetIntegerv(GL_BLEND_DST, &modeDst);
    // Everything the call sets is first put elsewhere behind the drawing layer's back.
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    glLineWidth(3.0f);

    EXPECT_EQ(enableLineSmoothing(1.0), 0);
    EXPECT_TRUE(isEnabled(GL_LINE_SMOOTH));
    EXPECT_TRUE(isEnabled(GL_BLEND));
    GLint src = 0, dst = 0, hint = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &hint);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(src, modeSrc);
    EXPECT_EQ(dst, modeDst);
    EXPECT_EQ(hint, GL_NICEST);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);
    EXPECT_EQ(GetBlend(), ALPHABLEND);

    enableLineSmoothing(2.5);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.5f);
}

// Under another mode the drawing layer is brought up to date, so switching back to that mode
// really switches the OpenGL state back.
TEST_F(RenderState, LineSmoothingUnderAnotherModeLeavesTheLayerInAlphaMode) {
    for (int mode : {SOLIDBLEND, MASKBLEND}) {
        SetBlend(mode);
        enableLineSmoothing(1.0);
        EXPECT_EQ(GetBlend(), ALPHABLEND) << mode;
        EXPECT_FALSE(isEnabled(GL_ALPHA_TEST)) << mode;
        SetBlend(mode);
        EXPECT_FALSE(isEnabled(GL_BLEND)) << mode;
    }
}

TEST_F(RenderState, SmoothedLinesHaveSoftEdges) {
    clearTo(0, 0, 0);
    SetBlend(ALPHABLEND);
    SetColor(255, 0, 0);
    DrawLine(10.5, 100.5, 60.5, 120.5);
    const int hardPixels = fullRedPixels(0, 90, 80, 40);
    EXPECT_GT(hardPixels, 40);

    clearTo(0, 0, 0);
    SetBlend(ALPHABLEND);
    enableLineSmoothing(1.0);
    SetColor(255, 0, 0);
    DrawLine(10.5, 100.5, 60.5, 120.5);
    EXPECT_LT(fullRedPixels(0, 90, 80, 40), hardPixels / 2);
}

TEST_F(RenderState, PolygonModesAffectFrontFacesOnly) {
    EXPECT_EQ(makeEmpty(), 0);
    EXPECT_EQ(polygonMode(), (std::array<GLint, 2>{GL_LINE, GL_FILL}));
    EXPECT_EQ(makeDashed(), 0);
    EXPECT_EQ(polygonMode(), (std::array<GLint, 2>{GL_POINT, GL_FILL}));
    EXPECT_EQ(makeFilled(), 0);
    EXPECT_EQ(polygonMode(), (std::array<GLint, 2>{GL_FILL, GL_FILL}));
}

TEST_F(RenderState, EmptyModeRingsOvalsButFillsRectsAndImages) {
    makeEmpty();
    drawShapes();
    EXPECT_EQ(red(20, 20), 0);   // centre of the ring
    EXPECT_EQ(red(15, 20), 0);   // inside the ring
    EXPECT_GT(red(20, 10), 0);   // top of the ring
    EXPECT_EQ(red(60, 20), 255); // rect centre
    EXPECT_EQ(red(84, 14), 255); // image centre
    // The 20 vertices are joined by lines: the ring crosses every row of its box on both
    // sides (dots at the vertices would leave most rows empty), and it is no disc.
    for (int y = 10; y < 30; ++y) {
        EXPECT_GT(fullRedPixels(10, y, 10, 1), 0) << "left, row " << y;
        EXPECT_GT(fullRedPixels(20, y, 11, 1), 0) << "right, row " << y;
    }
    EXPECT_LT(fullRedPixels(10, 10, 21, 21), 100);

    makeFilled();
    drawShapes();
    EXPECT_EQ(red(20, 20), 255);
    EXPECT_EQ(red(15, 20), 255);
    EXPECT_EQ(red(60, 20), 255);
}

TEST_F(RenderState, DashedModeDrawsOneUnsmoothedDotPerOvalVertex) {
    clearTo(0, 0, 0);
    SetBlend(ALPHABLEND);
    enableLineSmoothing(1.0);
    makeDashed();
    SetColor(255, 0, 0);
    DrawOval(100, 100, 20, 20);
    DrawOval(200, 100, 6, 6);
    DrawRect(150, 100, 10, 10);
    makeFilled();
    EXPECT_EQ(fullRedPixels(95, 95, 30, 30), 20);
    EXPECT_EQ(fullRedPixels(195, 95, 16, 16), 12);
    EXPECT_EQ(red(110, 110), 0);
    EXPECT_EQ(red(155, 105), 255);
}

TEST_F(RenderState, GetPixelReadsTheChannelsOfTheBackBuffer) {
    clearTo(0, 0, 0);
    SetColor(10, 20, 30);
    DrawRect(40, 50, 4, 4);
    EXPECT_EQ(GetPixel(41, 51, 1), 10);
    EXPECT_EQ(GetPixel(41, 51, 2), 20);
    EXPECT_EQ(GetPixel(41, 51, 3), 30);
    EXPECT_EQ(GetPixel(41, 51, 0), 255);
    EXPECT_EQ(GetPixel(39, 51, 1), 0);
    for (int channel : {4, -1, 100})
        EXPECT_EQ(GetPixel(41, 51, channel), 0);
}

TEST_F(RenderState, GetPixelOutsideTheWindowReadsZero) {
    clearTo(200, 200, 200);
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{300, 0}, std::pair{0, 500}})
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(GetPixel(x, y, channel), 0) << x << "," << y << " channel " << channel;
    EXPECT_EQ(GetPixel(299, 499, 1), 200);
}

} // namespace
