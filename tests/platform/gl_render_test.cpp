// The OpenGL backend in a real window (under Xvfb: Mesa's software renderer). Pixels are read
// back from the back buffer with GrabPixmap before the frame is shown.
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/window.h"

#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 300, kHeight = 500;

class GlRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseOpenGLBackend();
        ASSERT_EQ(Graphics(kWidth, kHeight, 0, 60, 0), 1) << "no window (DISPLAY unset?)";
    }
    // The window stays open until the process ends: closing it unloads the GL driver, and the
    // few blocks the driver keeps to the end could then not be named in the leak report.

    // Each test starts on a black window in the layer's start state.
    void SetUp() override {
        FlushDrawing(); // direct OpenGL state changes follow
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_LINE_SMOOTH);
        ResetDrawState();
        SetColor(0, 0, 0);
        DrawRect(0, 0, kWidth, kHeight);
        SetColor(255, 255, 255);
    }

    static uint32_t pixel(int x, int y) {
        auto p = GrabPixmap(x, y, 1, 1);
        return p ? ReadPixel(*p, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
    }
};

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0;

TEST_F(GlRenderTest, RectCoversExactlyTheWindowAndSmallRectsExactPixels) {
    SetColor(255, 0, 0);
    DrawRect(0, 0, kWidth, kHeight);
    auto all = GrabPixmap(0, 0, kWidth, kHeight);
    ASSERT_TRUE(all);
    int off = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            off += (ReadPixel(*all, x, y) != 0xFFFF0000u);
    EXPECT_EQ(off, 0);

    SetColor(0, 0, 0);
    DrawRect(0, 0, kWidth, kHeight);
    SetColor(255, 255, 255);
    DrawRect(10, 20, 1, 1);
    DrawRect(40, 50, 3, 2);
    auto block = GrabPixmap(8, 18, 40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            int wx = x + 8, wy = y + 18;
            bool inside = (wx == 10 && wy == 20) || (wx >= 40 && wx < 43 && wy >= 50 && wy < 52);
            EXPECT_EQ(ReadPixel(*block, x, y) & 0xFFFFFF, inside ? kWhite : kBlack)
                << wx << "," << wy;
        }
}

TEST_F(GlRenderTest, PlotAndLineEndsLandOnTheirPixels) {
    Plot(5, 7);
    EXPECT_EQ(pixel(5, 7), kWhite);
    EXPECT_EQ(pixel(6, 7), kBlack);
    EXPECT_EQ(pixel(5, 8), kBlack);

    DrawLine(20, 30, 40, 30);
    EXPECT_EQ(pixel(20, 30), kWhite);
    EXPECT_EQ(pixel(30, 30), kWhite);
    EXPECT_EQ(pixel(40, 30), kWhite); // the end pixel is drawn too
    EXPECT_EQ(pixel(19, 30), kBlack);
    EXPECT_EQ(pixel(41, 30), kBlack);
    EXPECT_EQ(pixel(30, 29), kBlack);
    EXPECT_EQ(pixel(30, 31), kBlack);

    DrawLine(60, 100, 60, 80); // vertical, drawn upward
    EXPECT_EQ(pixel(60, 100), kWhite);
    EXPECT_EQ(pixel(60, 80), kWhite);
    EXPECT_EQ(pixel(60, 79), kBlack);
    EXPECT_EQ(pixel(61, 90), kBlack);
}

TEST_F(GlRenderTest, OutlineModeMakesOvalsRingsButLeavesRectsAndImagesFilled) {
    auto image = LoadImage(CreatePixmap(20, 20), 0);
    ASSERT_TRUE(image);
    std::fill(image->pixmap->pixels.begin(), image->pixmap->pixels.end(), 0xFF);

    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_LINE);
    DrawOval(10, 10, 20, 20);
    DrawRect(50, 10, 20, 20);
    DrawImage(image, 90, 10);
    EXPECT_EQ(pixel(20, 20), kBlack);  // inside the ring
    EXPECT_NE(pixel(10, 20), kBlack);  // on it, at its leftmost point
    EXPECT_EQ(pixel(60, 20), kWhite);  // rect filled
    EXPECT_EQ(pixel(100, 20), kWhite); // image filled

    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_FILL);
    DrawOval(10, 10, 20, 20);
    EXPECT_EQ(pixel(20, 20), kWhite);
}

TEST_F(GlRenderTest, ImageSitsOnItsHandleAndMaskedBlackStaysOut) {
    // Loaded before it is first drawn; its texture is made on that first draw.
    auto pixmap = CreatePixmap(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            WritePixel(*pixmap, x, y, 0xFF00FF00);
    WritePixel(*pixmap, 3, 3, 0xFF000000);
    pixmap->hasAlpha = false;
    auto image = LoadImage(pixmap, MASKEDIMAGE); // unfiltered, so pixels stay exact
    ASSERT_TRUE(image);
    SetColor(0, 0, 255);
    DrawRect(0, 0, 100, 100);
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    DrawImage(image, 50, 50);
    EXPECT_EQ(pixel(50, 50), 0x00FF00u);
    EXPECT_EQ(pixel(52, 52), 0x00FF00u);
    EXPECT_EQ(pixel(49, 50), 0x0000FFu);
    EXPECT_EQ(pixel(54, 50), 0x0000FFu);
    EXPECT_EQ(pixel(53, 53), 0x0000FFu); // the masked black corner

    SetColor(0, 0, 255);
    DrawRect(0, 0, 100, 100);
    SetColor(255, 255, 255);
    MidHandleImage(image);
    DrawImage(image, 50, 50);
    EXPECT_EQ(pixel(48, 48), 0x00FF00u);
    EXPECT_EQ(pixel(51, 50), 0x00FF00u);
    EXPECT_EQ(pixel(47, 48), 0x0000FFu);
    EXPECT_EQ(pixel(52, 48), 0x0000FFu);
}

TEST_F(GlRenderTest, ColourTintsImages) {
    auto image = LoadImage(CreatePixmap(2, 2), 0);
    std::fill(image->pixmap->pixels.begin(), image->pixmap->pixels.end(), 0xFF);
    SetColor(255, 0, 128);
    DrawImage(image, 10, 10);
    uint32_t p = pixel(10, 10);
    EXPECT_EQ(p >> 16, 255u);
    EXPECT_EQ((p >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
}

TEST_F(GlRenderTest, AlphaAndLightBlendsAddUp) {
    SetColor(100, 0, 0);
    DrawRect(0, 0, 10, 10);
    SetBlend(ALPHABLEND);
    SetAlpha(0.5);
    SetColor(0, 200, 0);
    DrawRect(0, 0, 10, 10);
    uint32_t p = pixel(5, 5);
    EXPECT_NEAR(static_cast<int>(p >> 16), 50, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 100, 1);

    SetBlend(SOLIDBLEND);
    SetAlpha(1);
    SetColor(100, 50, 0);
    DrawRect(20, 0, 10, 10);
    SetBlend(LIGHTBLEND);
    SetColor(100, 100, 100);
    DrawRect(20, 0, 10, 10);
    DrawRect(20, 0, 10, 10);
    EXPECT_EQ(pixel(25, 5), 0xFFFAC8u); // 100+200 saturates; 50+200; 0+200

    SetAlpha(0.5);
    SetColor(0, 0, 0);
    DrawRect(40, 0, 10, 10);
    SetColor(0, 0, 100);
    DrawRect(40, 0, 10, 10);
    EXPECT_NEAR(static_cast<int>(pixel(45, 5) & 0xFF), 50, 1);
}

TEST_F(GlRenderTest, DirectGlStateIsNotOverriddenByDrawing) {
    SetBlend(ALPHABLEND);
    SetLineWidth(1.0);
    FlushDrawing();
    glLineWidth(3.0f);
    glBlendFunc(GL_ONE, GL_ONE);
    SetBlend(ALPHABLEND); // the mode it believes current: nothing changes
    DrawLine(0, 0, 10, 10);
    DrawRect(0, 0, 5, 5);
    DrawImage(LoadImage(CreatePixmap(2, 2)), 0, 0);
    DrawText("x", 0, 0);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 3.0f);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE);

    SetLineWidth(2.0); // a later SetLineWidth takes effect
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
    SetBlend(LIGHTBLEND);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE);
    SetBlend(ALPHABLEND);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(GlRenderTest, TextStaysInItsCells) {
    DrawText("H|", 100, 200);
    auto block = GrabPixmap(96, 196, 24, 24);
    int inside = 0, outside = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            bool lit = (ReadPixel(*block, x, y) & 0xFFFFFF) == kWhite;
            bool cell = x >= 4 && x < 20 && y >= 4 && y < 20;
            (cell ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRenderTest, GrabReadsTheBackBufferBeforeAndAfterFlip) {
    SetColor(1, 2, 3);
    DrawRect(200, 400, 5, 5);
    EXPECT_EQ(pixel(202, 402), 0x010203u);
    Flip(0);
    // The window is never cleared by Flip; what was drawn is still in the back buffer here.
    EXPECT_EQ(pixel(202, 402), 0x010203u);
    auto edge = GrabPixmap(kWidth - 1, kHeight - 1, 3, 3); // partly outside: left empty
    ASSERT_TRUE(edge);
    EXPECT_EQ(ReadPixel(*edge, 2, 2), 0u);
}

// Writes a test drawing to build dir for a look with an image viewer.
TEST_F(GlRenderTest, ScreenshotOfATestDrawing) {
    SetColor(0, 0, 80);
    DrawRect(0, 0, kWidth, kHeight);
    SetBlend(ALPHABLEND);
    FlushDrawing();
    glEnable(GL_LINE_SMOOTH);
    SetColor(0, 255, 0);
    DrawRect(0, 0, 300, 3);
    SetColor(255, 255, 255);
    DrawText("0123 Zemrik!", 150 - TextWidth("0123 Zemrik!") / 2, 300);
    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_LINE);
    for (int i = 0; i < 5; ++i)
        DrawOval(30 + i * 50, 100, 10 + i * 8, 10 + i * 8);
    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_FILL);
    SetColor(255, 128, 0);
    DrawOval(100, 180, 100, 60);
    SetLineWidth(2);
    SetColor(255, 255, 0);
    DrawLine(20, 400, 280, 450);
    SetBlend(LIGHTBLEND);
    SetColor(200, 0, 0);
    DrawOval(60, 330, 60, 60);
    SetColor(0, 0, 200);
    DrawOval(90, 330, 60, 60);
    auto shot = GrabPixmap(0, 0, kWidth, kHeight);
    ASSERT_TRUE(shot);
    const char* dir = std::getenv("ZEMRIK_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZEMRIK_SHOT_DIR to write the screenshot";
    std::string path = std::string(dir) + "/gl_test_drawing.rgba";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(shot->pixels.data(), 1, shot->pixels.size(), f);
    std::fclose(f);
}

} // namespace
