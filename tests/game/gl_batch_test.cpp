// The OpenGL backend's batched drawing gives the same pixels as one immediate-mode draw per
// primitive. Each scene is built from a fixed seed and drawn twice in a real window (under
// Xvfb: Mesa's software renderer), once each way, and the whole back buffer is compared.
#include "game/bubble.h"
#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "game/startup.h"
#include "particles/particle.h"
#include "particles/ring_burst.h"
#include "platform/backends/opengl.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/maths.h"
#include "platform/random.h"
#include "platform/window.h"
#include "toolkit/graphic_pile.h"
#include "toolkit/render_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GlBatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseOpenGLBackend();
        startUp(ZEMRIK_SOURCE_DIR "/Data"); // window, pictures, line smoothing as the game has it
    }
    // The window stays open until the process ends (see the GL render tests).

    void TearDown() override { SetOpenGLBatching(true); }

    // The scene drawn batched and unbatched must match pixel for pixel.
    static void expectSamePixels(const std::function<void()>& scene) {
        ASSERT_GT(GraphicsWidth(), 0) << "no OpenGL window (is there a display?)";
        auto drawn = [&](bool batched) {
            SetOpenGLBatching(batched);
            FlushDrawing();
            ResetDrawState();
            SetBlend(ALPHABLEND);
            enableLineSmoothing(1.0);
            makeFilled();
            scene();
            return GrabPixmap(0, 0, width, height);
        };
        const auto batched = drawn(true);
        const auto reference = drawn(false);
        ASSERT_TRUE(batched && reference);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ReadPixel(*batched, x, y) != ReadPixel(*reference, x, y) && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY << ": batched "
                                << std::hex << ReadPixel(*batched, firstX, firstY) << ", reference "
                                << ReadPixel(*reference, firstX, firstY);
    }

    // A fresh game at rest with the bubbles of a title screen that has run a while.
    static void steadyTitle() {
        particleList = CreateList<particle>();
        ox = oy = dir = 0;
        SeedRnd(7);
        zemrik = game::Create();
        for (int i = 0; i < 1500; ++i)
            zemrik->handleBubbles();
    }
};

TEST_F(GlBatchTest, SteadyTitle) {
    expectSamePixels([] {
        steadyTitle();
        zemrik->renderGround();
        zemrik->renderbubbles();
        SetColor(255, 255, 255);
        DrawImage(gfx->named("intro"), width / 2, height / 2);
    });
}

// Level 5: the formation, enemy and player shots, a thousand particles of every kind (dots,
// clusters, falling lines, sprites; alpha and light blend) and a ring burst, the health bar,
// the score and the game-over picture over it all, drawn in the order of a frame.
TEST_F(GlBatchTest, LevelFiveWithShotsAndParticles) {
    expectSamePixels([] {
        steadyTitle();
        game& g = *zemrik;
        g.difficulty = 5;
        g.eh = 5;
        g.populate();
        g.player->health = 3;
        for (int i = 0; i < 50; ++i)
            ListAddLast(*g.bullets, bullet::Create(Rand(290, 10), Rand(480, 0), 0, 5.8f, 1));
        ListAddLast(*g.bullets, bullet::Create(150, 400, 0, -5, 0));
        for (int i = 0; i < 1000; ++i) {
            const int a = Rand(360, 1);
            const double s = Rand(500, 1) / 100.0;
            particle::create(Rand(280, 20), Rand(400, 20), Cos(a) * s, Sin(a) * s, Rand(255, 0),
                             128, 255, Rand(20, 1), i % 4, Rand(8, 2), 0.0, 0.1, i % 5,
                             i % 3 == 0 ? 1 : 0);
        }
        bigBoom(150, 250);
        g.renderGround();
        g.renderbubbles();
        g.renderMinions();
        g.renderBullets();
        g.player->draw();
        handleParticles();
        makeFilled();
        SetColor(0, 255, 0);
        DrawRect(0, 0, g.player->health * (width / 5), 3.0);
        SetColor(255, 255, 255);
        DrawText("12345", width / 2 - TextWidth("12345"), height / 2 + 50);
        DrawImage(gfx->named("gameover"), width / 2, height / 2);
    });
}

// What the game does not draw: rings and filled or mirrored shapes under makeEmpty, dots under
// makeDashed, lines at two widths, plots, images in every blend mode with alpha and scale, and
// text at two scales.
TEST_F(GlBatchTest, PolygonModesBlendModesImagesAndText) {
    expectSamePixels([] {
        SeedRnd(3);
        SetColor(20, 40, 60);
        DrawRect(0, 0, width, height);
        makeEmpty();
        for (int i = 0; i < 60; ++i) {
            SetColor(Rand(255, 0), Rand(255, 0), Rand(255, 0));
            SetBlend(i % 2 ? LIGHTBLEND : ALPHABLEND);
            SetAlpha(Rand(100, 20) / 100.0);
            DrawOval(Rand(280, 0), Rand(150, 0), Rand(60, 2), Rand(40, 2));
        }
        DrawRect(10, 160, 30, 20);   // a back face: filled
        DrawOval(90, 180, -30, -20); // mirrored: a back face, filled
        DrawRect(140, 180, -30, -20);
        // The smallest rings and ovals too thin for their facing to be certain, in a blend
        // where order shows.
        SetBlend(ALPHABLEND);
        SetAlpha(0.7);
        for (int i = 0; i < 12; ++i) {
            SetColor(255, 255 - i * 20, i * 20);
            DrawOval(15 + i * 23, 190, i % 3 == 0 ? 0 : 1, i % 3 == 1 ? 0 : 1 + i % 4);
            DrawOval(15.5 + i * 23, 190.25, 1, 1);
        }
        makeDashed();
        SetBlend(ALPHABLEND);
        for (int i = 0; i < 40; ++i) {
            SetColor(255, Rand(255, 0), 0);
            DrawOval(Rand(280, 0), Rand(100, 200), Rand(40, 3), Rand(40, 3));
        }
        makeFilled();
        for (int i = 0; i < 12; ++i)
            DrawOval(15.25 + i * 23, 210, i % 3 ? 3 : 0, i % 4 ? 3 : 0.5);
        for (int i = 0; i < 30; ++i) {
            SetLineWidth(i % 2 ? 1.0 : 2.0);
            SetColor(0, Rand(255, 0), 255);
            DrawLine(Rand(300, 0), Rand(320, 280), Rand(300, 0), Rand(320, 280) + 0.25);
            Plot(Rand(300, 0), Rand(330, 320));
        }
        SetLineWidth(1.0);
        for (int mode = MASKBLEND; mode <= SHADEBLEND; ++mode) {
            SetBlend(mode);
            SetAlpha(0.6);
            SetColor(255, 200, 100);
            const int x = 10 + (mode - 1) * 58;
            DrawImage(gfx->named("redship"), x, 340);
            SetScale(1.5, 0.75);
            DrawImage(p1, x + 20, 360);
            DrawImage(gfx->named("eye"), x + 5, 370);
            SetScale(1, 1);
            DrawImage(gfx->named("eye"), x + 25, 380);
        }
        SetBlend(ALPHABLEND);
        SetAlpha(1);
        SetColor(255, 255, 255);
        DrawText("Zemrik 0123456789", 5, 420);
        SetScale(2, 2);
        SetAlpha(0.7);
        DrawText("Hi!", 100, 450);
        SetScale(1, 1);
        SetAlpha(1);
    });
}

} // namespace
