// The real program under real key presses: title, play, pause, quit and the fatal start-ups.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "tests/e2e/program.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// Counts formation slots (7 columns, 23-pixel pitch) that show a ship at sway offset ox.
int slotsFilled(const TPixmap& shot, int ox, int rows) {
    int filled = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 7; ++c) {
            bool ship = false;
            for (int dy = -2; dy <= 2 && !ship; ++dy)
                for (int dx = -2; dx <= 2 && !ship; ++dx)
                    ship = !near(Program::at(shot, 23 * c + ox + dx, 23 * r + dy), kField, 40);
            filled += ship;
        }
    return filled;
}

// The sway offset at which the most of the first `rows` rows' slots show ships.
int bestOffset(const TPixmap& shot, int rows, int* filled) {
    int best = -1;
    *filled = -1;
    for (int ox = 0; ox <= 126; ++ox) {
        int n = slotsFilled(shot, ox, rows);
        if (n > *filled) *filled = n, best = ox;
    }
    return best;
}

} // namespace

TEST(Title, ShowsIntroOverFieldAndEscapeHeldEndsAtOnce) {
    Program p;
    startToTitle(p);
    sleepMs(300);
    auto shot = p.screenshot();
    ASSERT_TRUE(shot);
    auto intro = LoadPixmap((p.dir() / "app/Data/ships/intro.png").string());
    ASSERT_TRUE(intro);

    // The intro is drawn centred at (150, 250), unchanged.
    EXPECT_TRUE(showsCentred(*shot, *intro));

    auto status = p.holdUntilExit("Escape", 60);
    ASSERT_TRUE(status) << "Escape held on the title did not end the program";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(p.out(), "");
    EXPECT_EQ(p.err(), "");
}

TEST(Play, SpaceStartsWithHealthBarScoreAndSwayingFormation) {
    Program p;
    startToPlay(p);
    sleepMs(200);
    auto first = p.screenshot();
    ASSERT_TRUE(first);

    // Health 5: a green bar over the full width on rows 0 to 2, nothing below it.
    for (int x : {0, 150, 299}) {
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(Program::at(*first, x, y), kGreen) << x << "," << y;
        EXPECT_NE(Program::at(*first, x, 3), kGreen);
    }

    // Score "0": white glyph pixels right up to x 150 and from y 300, none beside or above.
    int inside = 0, outside = 0;
    for (int y = 296; y < 320; ++y)
        for (int x = 130; x < 160; ++x) {
            bool white = Program::at(*first, x, y) == kWhite;
            (x >= 142 && x < 150 && y >= 300 && y < 316 ? inside : outside) += white;
        }
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);

    // Four full rows of seven, and no fifth row.
    int filled = 0;
    int ox1 = bestOffset(*first, 4, &filled);
    EXPECT_GE(filled, 27) << "formation of 4 x 7 not found";
    EXPECT_LE(slotsFilled(*first, ox1, 5) - filled, 1);

    // The formation sways: its best-fitting offset moves on.
    bool swayed = false;
    for (int i = 0; i < 30 && !swayed; ++i) {
        sleepMs(200);
        auto later = p.screenshot();
        ASSERT_TRUE(later);
        int ox2 = bestOffset(*later, 4, &filled);
        swayed = filled >= 26 && ox2 != ox1;
    }
    EXPECT_TRUE(swayed) << "the formation does not sway";

    auto status = endFromAnyState(p);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(p.err(), "");
}

TEST(Play, PFreezesThePictureUntilPAgain) {
    Program p;
    startToPlay(p);

    // Play redraws every frame (the bubbles rise), so the picture changes until the pause is
    // taken; from then on nothing is drawn or shown.
    p.tap("p");
    std::shared_ptr<TPixmap> frozen;
    for (int i = 0; i < 20 && !frozen; ++i) {
        auto a = p.screenshot();
        sleepMs(400);
        auto b = p.screenshot();
        if (a && b && a->pixels == b->pixels) frozen = b;
    }
    ASSERT_TRUE(frozen) << "the picture never stood still after P";
    EXPECT_EQ(Program::at(*frozen, 1, 1), kGreen) << "frozen on a game over, not a pause";
    sleepMs(800);
    auto later = p.screenshot();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->pixels, frozen->pixels) << "the picture changed while paused";

    p.tap("p");
    bool resumed = false;
    for (int i = 0; i < 30 && !resumed; ++i, sleepMs(100)) {
        auto c = p.screenshot();
        resumed = c && c->pixels != frozen->pixels;
    }
    EXPECT_TRUE(resumed) << "play did not resume";

    auto status = endFromAnyState(p);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST(Play, HeldLeftStopsAtTheLeftEdge) {
    Program p;
    startToPlay(p);

    // The ship is the only yellow thing on the bottom rows; health shows as green at (1, 1).
    struct Look {
        int leftmost = 300, rightmost = -1;
        bool playing = false;
        std::vector<uint8_t> pixels;
    };
    auto look = [&] {
        Look l;
        auto shot = p.screenshot();
        if (!shot) return l;
        l.playing = Program::at(*shot, 1, 1) == kGreen;
        for (int y = 480; y < 500; ++y)
            for (int x = 0; x < 300; ++x)
                if (Rgb c = Program::at(*shot, x, y); c.r > 150 && c.g > 120 && c.b < 140) {
                    l.leftmost = std::min(l.leftmost, x);
                    l.rightmost = std::max(l.rightmost, x);
                }
        l.pixels = std::move(shot->pixels);
        return l;
    };
    using std::chrono::steady_clock;
    // Three tries must fit in the test's own time limit, with the start before them.
    constexpr auto kPerTry = std::chrono::seconds(40);

    // Enemy shots may end the game on the way; then a new game is started and the run repeated.
    Look l;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Left is held until the ship is seen at the edge (or the game ends), however slowly
        // the frames come; then until ten more frames have been shown (the bubbles move in
        // every one), in which it must stay clamped: unclamped, it would be 15 px further on.
        p.keyDown("Left");
        const auto t0 = steady_clock::now();
        do {
            l = look();
        } while (l.leftmost > 4 && l.playing && steady_clock::now() - t0 < kPerTry);
        for (int newFrames = 0;
             newFrames < 10 && l.playing && steady_clock::now() - t0 < kPerTry;) {
            Look next = look();
            if (next.pixels != l.pixels) ++newFrames;
            l = std::move(next);
        }
        p.keyUp("Left");
        if (l.playing) break;
        p.tap("space");
        ASSERT_TRUE(p.waitForColour(1, 1, kGreen, 30));
    }
    ASSERT_TRUE(l.playing);
    EXPECT_LE(l.leftmost, 4) << "the ship did not reach the left edge";
    EXPECT_GE(l.leftmost, 0);
    // Clamped at x 12, the ship's yellow spans x 4 to 19, whole on the screen.
    EXPECT_GE(l.rightmost, 15) << "the ship went past the clamp";
    EXPECT_LE(l.rightmost, 30);

    auto status = endFromAnyState(p);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
}

TEST(StartUp, MissingIntroEndsWithTheNameLookupError) {
    Program p([](const fs::path& data) { fs::remove(data / "ships/intro.png"); });
    p.start();
    auto status = p.waitExit(20);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 255);
    EXPECT_EQ(p.err(), "Asked for a graphic (by name) from a GraphicPile that doesnt exist!\n");
    EXPECT_EQ(p.out(), "");
}

TEST(StartUp, WithoutADisplayEndsAtOnceWithTheReason) {
    Program p;
    p.startWithoutDisplay();
    auto status = p.waitExit(10);
    ASSERT_TRUE(status) << "the program runs on without a display";
    EXPECT_EQ(*status, 255);
    EXPECT_EQ(p.err(), "Cannot open a window: no display is set (DISPLAY is empty)\n");
    EXPECT_EQ(p.out(), "");
}

TEST(StartUp, AnUnreachableDisplayEndsAtOnceWithItsName) {
    // A display number no server on this machine has: no socket and no lock file.
    int number = 4000;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    const std::string display = ":" + std::to_string(number);
    Program p;
    p.startOnDisplay(display);
    auto status = p.waitExit(60);
    ASSERT_TRUE(status) << "the program runs on without its display";
    EXPECT_EQ(*status, 255);
    // The system's libraries may say why first (SDL tries Wayland after X, and libwayland
    // complains of a missing XDG_RUNTIME_DIR); the program's own line comes last.
    const std::string line =
        "Cannot open a window: the display " + display + " cannot be reached\n";
    const std::string err = p.err();
    EXPECT_TRUE(err.ends_with(line) &&
                (err.size() == line.size() || err[err.size() - line.size() - 1] == '\n'))
        << err;
    EXPECT_EQ(p.out(), "");
}

TEST(StartUp, GenuineGifEndsWithTheLoadError) {
    Program p([](const fs::path& data) {
        std::string cmd = "convert -size 8x8 xc:red '" + (data / "ships/x.gif").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    });
    p.start();
    auto status = p.waitExit(20);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 255);
    EXPECT_EQ(p.err(), "Couldnt load image! might not exist!\n");
}

TEST(StartUp, MissingParticleSpritePlaysNormally) {
    Program p([](const fs::path& data) { fs::remove(data / "p1.png"); });
    startToPlay(p);
    sleepMs(500);
    EXPECT_TRUE(p.running());
    auto status = endFromAnyState(p);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(p.err(), "");
}

// A bounded, seeded run of random presses; it must end on Escape with status 0 and nothing on
// standard error (where a sanitizer build would report).
TEST(Play, RandomKeysThenEscape) {
    const char* env = std::getenv("ZEMRIK_E2E_RANDOM_SECONDS");
    const double seconds = env ? std::atof(env) : 60.0;
    Program p;
    startToPlay(p);

    std::mt19937 rng(20261215);
    const char* keys[] = {"Left", "Right", "space", "space", "Down", "p", "a", "Return"};
    std::uniform_int_distribution<int> pick(0, 7), hold(20, 400);
    auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() < seconds) {
        ASSERT_TRUE(p.running()) << "ended early; stderr: " << p.err();
        p.tap(keys[pick(rng)], hold(rng));
        sleepMs(hold(rng) / 4);
    }

    // The presses may have left it in play, paused or at a game-over wait.
    auto status = endFromAnyState(p);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(p.err(), "");
}
