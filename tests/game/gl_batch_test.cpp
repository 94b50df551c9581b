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

#include <SDL_opengl.h>
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Last: Xlib's macros (through SDL_syswm.h too) (None, Bool, Status, ...) would clash with the
// names of the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The pixel of the window as the X server shows it (libX11 is loaded with SDL's X11 driver).
uint32_t shownPixel(int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
        return 0xDEADBEEF;
    using GetImage =
        XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11) return 0xDEADBEEF;
    const auto getImage = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
    XImage* image =
        getImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    const uint32_t pixel = image ? static_cast<uint32_t>(image->f.get_pixel(image, 0, 0)) : 0;
    if (image) image->f.destroy_image(image);
    dlclose(x11);
    return pixel & 0xFFFFFF;
}

} // namespace

#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Always
#undef Success

namespace {

class GlBatchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseOpenGLBackend();
        startUp(ZEMRIK_SOURCE_DIR "/Data"); // window, pictures, line smoothing as the game has it
    }
    // The window stays open until the process ends (see the GL render tests).

    void TearDown() override { SetOpenGLBatching(true); }

    // The scene drawn on a black window in the start state the game draws in, batched or one
    // primitive at a time.
    static std::shared_ptr<TPixmap> drawn(bool batched, const std::function<void()>& scene) {
        SetOpenGLBatching(batched);
        FlushDrawing();
        ResetDrawState();
        SetColor(0, 0, 0);
        DrawRect(0, 0, width, height);
        SetColor(255, 255, 255);
        SetBlend(ALPHABLEND);
        enableLineSmoothing(1.0);
        makeFilled();
        scene();
        return GrabPixmap(0, 0, width, height);
    }

    static int countDiffering(const TPixmap& a, const TPixmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                n += ReadPixel(a, x, y) != ReadPixel(b, x, y);
        return n;
    }

    // The scene drawn batched and unbatched must match pixel for pixel.
    static void expectSamePixels(const std::function<void()>& scene) {
        ASSERT_GT(GraphicsWidth(), 0) << "no OpenGL window (is there a display?)";
        const auto batched = drawn(true, scene);
        const auto reference = drawn(false, scene);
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

// The title as the game's loop runs it, from a fixed seed and an empty sky until the bubbles
// are near their steady count: every frame drawn both ways and compared whole. Bubbles cut by
// the window's edge come and go at every side, and the batch grows past the size at which it is
// drawn early.
TEST_F(GlBatchTest, TitleRunFrameByFrame) {
    ASSERT_GT(GraphicsWidth(), 0) << "no OpenGL window (is there a display?)";
    particleList = CreateList<particle>();
    ox = oy = dir = 0;
    SeedRnd(11);
    zemrik = game::Create();
    auto titleFrame = [] {
        zemrik->renderGround();
        zemrik->renderbubbles();
        SetColor(255, 255, 255);
        DrawImage(gfx->named("intro"), width / 2, height / 2);
    };
    constexpr int kFrames = 720;
    std::vector<int> differing; // frames, with their count of differing pixels after each
    for (int frame = 0; frame < kFrames; ++frame) {
        zemrik->handleBubbles(); // the loop's only step that draws nothing
        const auto batched = drawn(true, titleFrame);
        const auto reference = drawn(false, titleFrame);
        ASSERT_TRUE(batched && reference);
        if (batched->pixels == reference->pixels) continue;
        differing.push_back(frame);
        differing.push_back(countDiffering(*batched, *reference));
    }
    EXPECT_TRUE(differing.empty()) << "frame, pixels: " << ::testing::PrintToString(differing);
}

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

// Ovals too thin or too small for the face OpenGL gives their triangles to be told beforehand:
// 60 to 80 px long and 1e-4 to 1e-5 px thick, both ways round, and a few tiny ones, at places
// between pixels.
void thinOvals() {
    SetAlpha(0.7);
    int i = 0;
    for (double thick : {1e-4, 3e-5, 1e-5})
        for (double length : {60.0, 70.0, 80.0}) {
            SetColor(255, 60 + 20 * i, 255 - 20 * i);
            DrawOval(5.3 + 0.37 * i, 10.25 + 9.1 * i, length, thick);
            DrawOval(100.6 + 9.3 * i, 5.55 + 0.41 * i, thick, length);
            DrawOval(190.1 + 0.1 * i, 90.7 + 7.3 * i, -length, thick); // mirrored
            ++i;
        }
    for (const auto& [w, h] : {std::pair{0.25, 0.01}, {0.01, 0.25}, {0.5, 1e-3}, {1e-3, 0.5}}) {
        SetColor(255, 255, 0);
        DrawOval(20.2 + 30 * i, 200.6, w, h);
        DrawOval(20.7 + 30 * i, 210.1, -w, h);
        ++i;
    }
}

// Line smoothing off: outlines go as arrays, where the face decides how a polygon goes.
void withoutSmoothing(const std::function<void()>& scene) {
    FlushDrawing();
    glDisable(GL_LINE_SMOOTH);
    scene();
    FlushDrawing();
    glEnable(GL_LINE_SMOOTH);
}

// Front and back faces drawn differently: overlapping ovals (front faces) and mirrored ovals
// and rectangles (back faces) at part alpha, so which way each is drawn shows.
void frontsAndBacks() {
    SetAlpha(0.6);
    for (int i = 0; i < 8; ++i) {
        SetColor(255, 32 * i, 0);
        DrawOval(10 + 30 * i, 300, 40, 30);
        SetColor(0, 32 * i, 255);
        DrawOval(50 + 30 * i, 340, -40, 30);
        DrawOval(10 + 30 * i, 380, 40, -30);
        DrawRect(15 + 30 * i, 390, 25, 20);
    }
}

struct Scene {
    const char* name;
    std::function<void()> draw;
};

const Scene kScenes[] = {
    {"ThinOvalsAsSmoothedRings",
     [] {
         makeEmpty();
         thinOvals();
     }},
    {"ThinOvalsAsRings",
     [] {
         withoutSmoothing([] {
             makeEmpty();
             thinOvals();
         });
     }},
    {"ThinOvalsAsDots",
     [] {
         makeDashed();
         thinOvals();
         withoutSmoothing(thinOvals);
     }},
    {"ThinOvalsBothFacesOutlined",
     [] {
         withoutSmoothing([] {
             FlushDrawing();
             glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
             thinOvals();
             FlushDrawing();
             glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
         });
     }},
    // Winding: front faces outlined and back faces filled, then the other way round.
    {"FrontsOutlinedBacksFilled",
     [] {
         withoutSmoothing([] {
             makeEmpty();
             frontsAndBacks();
         });
     }},
    {"FrontsFilledBacksOutlined",
     [] {
         withoutSmoothing([] {
             FlushDrawing();
             glPolygonMode(GL_BACK, GL_LINE);
             frontsAndBacks();
             FlushDrawing();
             glPolygonMode(GL_BACK, GL_FILL);
         });
     }},
    // Opaque shapes are drawn without blending; a seal with nothing changed joins them to the
    // translucent ones after, and those must still blend.
    {"OpaqueJoinedToTranslucentAcrossASeal",
     [] {
         for (int i = 0; i < 6; ++i) {
             const bool rects = i % 2 == 0;
             SetAlpha(1);
             SetColor(255, 0, 0);
             rects ? DrawRect(10 + 40 * i, 20, 30, 30) : DrawOval(10 + 40 * i, 20, 30, 30);
             FlushDrawing();
             SetAlpha(0.5);
             SetColor(0, 0, 255);
             rects ? DrawRect(20 + 40 * i, 30, 30, 30) : DrawOval(20 + 40 * i, 30, 30, 30);
             FlushDrawing();
         }
     }},
    // Alpha-blended smoothed rings across the left and top edges, overlapping rings inside, in
    // colours whose order shows.
    {"AlphaRingsCutByTheEdgeInOrder",
     [] {
         makeEmpty();
         SetAlpha(0.6);
         for (int i = 0; i < 16; ++i) {
             SetColor(255 - 15 * i, 15 * i, i % 2 ? 255 : 0);
             DrawOval(-20 + 3 * i, 100 + 2.5 * i, 40, 40);
             DrawOval(100 + 2.5 * i, -20 + 3 * i, 40, 40);
         }
     }},
    // Smoothed rings lying just outside each edge, at one and two pixels wide.
    {"SmoothedRingsJustOutsideTheEdges",
     [] {
         makeEmpty();
         SetColor(255, 255, 255);
         for (double width : {1.0, 2.0}) {
             SetLineWidth(width);
             for (double gap : {0.25, 0.5, 1.0, 1.5, 2.0, 2.5}) {
                 const double d = 10, at = 50 * gap + 20 * width;
                 DrawOval(-d - gap, at, d, d);
                 DrawOval(300 + gap, at, d, d);
                 DrawOval(at, -d - gap, d, d);
                 DrawOval(at + 100, 500 + gap, d, d);
             }
         }
         SetLineWidth(1);
     }},
};

void PrintTo(const Scene& scene, std::ostream* os) {
    *os << scene.name;
}

class GlBatchScene : public GlBatchTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(GlBatchScene, SamePixels) {
    expectSamePixels(GetParam().draw);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlBatchScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// Flip(0) with nothing read back before it draws what is batched and shows it.
TEST_F(GlBatchTest, SwapShowsWhatIsBatched) {
    ASSERT_GT(GraphicsWidth(), 0) << "no OpenGL window (is there a display?)";
    // The suites share one X server and their windows open centred, over each other; what the
    // screen shows of a window under another is the other's. So the window moves to a corner
    // of its own first: the top-left 300 x 500 of the 1024 x 768 screen that scripts/test
    // gives the suites, which no centred window reaches. A few tries, each ending on a shade of its
    // own, so that a frame left over from an earlier try never passes; far too few to fill the
    // batch to its early draw.
    SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 0, 0);
    SetOpenGLBatching(true);
    ResetDrawState();
    uint32_t shown = 0, wanted = 1;
    for (int attempt = 0; attempt < 8 && shown != wanted; ++attempt) {
        const int last = 200 + attempt;
        for (const int shade : {0, last}) {
            SetColor(shade, 100, 50);
            DrawRect(0, 0, width, height);
            Flip(0);
        }
        wanted = static_cast<uint32_t>(last) << 16 | 0x6432u;
        shown = shownPixel(width / 2, height / 2);
    }
    EXPECT_EQ(shown, wanted) << std::hex << shown;
}

// An alpha reaches OpenGL as the nearest of 256 steps: white at that alpha over black comes out
// as the step itself, batched and not.
TEST_F(GlBatchTest, AlphaReachesOpenGLAsTheNearestStep) {
    ASSERT_GT(GraphicsWidth(), 0) << "no OpenGL window (is there a display?)";
    const std::pair<double, int> steps[] = {{0.5, 128},         {0.25, 64},         {0.75, 191},
                                            {100.4 / 255, 100}, {100.6 / 255, 101}, {0.49 / 255, 0},
                                            {0.51 / 255, 1},    {1.0, 255},         {0.0, 0}};
    for (const bool batched : {true, false}) {
        const auto shot = drawn(batched, [&] {
            SetColor(255, 255, 255);
            for (size_t i = 0; i < std::size(steps); ++i) {
                SetAlpha(steps[i].first);
                DrawRect(10.0 * i, 10, 5, 5);
            }
        });
        for (size_t i = 0; i < std::size(steps); ++i)
            EXPECT_EQ(static_cast<int>(ReadPixel(*shot, 10 * static_cast<int>(i) + 2, 12) & 0xFF),
                      steps[i].second)
                << "alpha " << steps[i].first << (batched ? ", batched" : ", one at a time");
    }
}

} // namespace
