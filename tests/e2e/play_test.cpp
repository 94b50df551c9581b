// The real program under real key presses: title, play, pause, quit and the fatal start-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/font.h"
#include "tests/e2e/program.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgb kWhite{255, 255, 255};

// The formation's kinds of ship; each of its rows is of one kind.
std::vector<Sprite> shipKinds(const Program& p) {
    std::vector<Sprite> kinds;
    for (const char* name : {"greenship", "eye", "pie", "purpleship", "purpleship2", "redship"})
        kinds.push_back(Sprite::load(p.dir() / "app/Data/ships" / (std::string(name) + ".png")));
    return kinds;
}

// The share of the best-fitting kind's picture that stands on slot (row, column) of the
// formation at sway offset ox (7 columns, 23-pixel pitch, from (23, 23)).
double shipOnSlot(const std::vector<Sprite>& kinds, const TPixmap& shot, int ox, int row,
                  int column) {
    double best = 0;
    for (const Sprite& kind : kinds)
        best = std::max(best, kind.shareShownCentredOn(shot, 23 * column + ox, 23 * row));
    return best;
}

// What a screenshot shows of the formation.
struct FormationSeen {
    int ox = -1;      // the sway offset
    int ships = 0;    // slots of the first four rows that hold a ship
    int fifthRow = 0; // ships on the slots of a fifth row
};

// The sway offset is the one at which the ship pictures stand best on the slots of the first four
// rows: a picture shows whole at its place, and less than half of itself one pixel off. At that
// offset:
// - a slot of those rows holds a ship when anything but the field shows near its centre. What
//   can be drawn over a ship there (enemy shots, a diver) is not the field either, so a ship is
//   never missed; the slot a diver has left may be seen full, at most one.
// - a slot of the fifth row holds a ship when a ship's picture stands on it, at least half of
//   it: shots drawn over a ship cover less. Divers cross the row, but never at its height: they
//   drop 5 px a frame from the heights 23 to 92 and so pass 115 a pixel or more away, where a
//   third of a picture shows at most. Shots and bubbles are no ship's picture.
FormationSeen readFormation(const std::vector<Sprite>& kinds, const TPixmap& shot) {
    FormationSeen seen;
    double bestFit = -1;
    for (int ox = 0; ox <= 126; ++ox) {
        double fit = 0;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 7; ++c)
                fit += shipOnSlot(kinds, shot, ox, r, c);
        if (fit > bestFit) bestFit = fit, seen.ox = ox;
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 7; ++c) {
            bool drawn = false;
            for (int dy = -2; dy <= 2 && !drawn; ++dy)
                for (int dx = -2; dx <= 2 && !drawn; ++dx)
                    drawn =
                        !near(Program::at(shot, 23 * c + seen.ox + dx, 23 * r + dy), kField, 40);
            seen.ships += drawn;
        }
    for (int c = 1; c <= 7; ++c)
        seen.fifthRow += shipOnSlot(kinds, shot, seen.ox, 5, c) >= 0.5;
    return seen;
}

// Whether character `c` of the built-in font shows in white with its cell's top-left corner at
// (x, y): every pixel of its glyph is white. Text is drawn after everything but the game-over
// picture, so nothing that crosses the field can take a pixel of it away.
bool showsGlyph(const TPixmap& shot, char c, int x, int y) {
    const uint8_t* rows = GlyphRows(static_cast<unsigned char>(c));
    for (int j = 0; j < kGlyphHeight; ++j)
        for (int i = 0; i < kGlyphWidth; ++i)
            if ((rows[j] & (0x80 >> i)) && Program::at(shot, x + i, y + j) != kWhite) return false;
    return true;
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

    // Score "0", right-aligned on x 150 from y 300: the glyph whole in its cell, and no other
    // character in the cells beside it. Shots and bubbles add white by piling up, never a glyph.
    EXPECT_TRUE(showsGlyph(*first, '0', 142, 300)) << "no \"0\" at (142, 300)";
    for (const int x : {134, 150})
        for (const char c : std::string("0123456789"))
            EXPECT_FALSE(showsGlyph(*first, c, x, 300)) << c << " beside the score, at x " << x;

    // Four full rows of seven, and no fifth row.
    const auto kinds = shipKinds(p);
    const FormationSeen at1 = readFormation(kinds, *first);
    EXPECT_GE(at1.ships, 27) << "formation of 4 x 7 not found";
    EXPECT_EQ(at1.fifthRow, 0) << "ships on a fifth row";

    // The formation sways: its offset moves on.
    bool swayed = false;
    for (int i = 0; i < 30 && !swayed; ++i) {
        sleepMs(200);
        auto later = p.screenshot();
        ASSERT_TRUE(later);
        const FormationSeen at2 = readFormation(kinds, *later);
        swayed = at2.ships >= 26 && at2.ox != at1.ox;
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

    // The ship is found by its own picture, whole, where the clamp at x 12 puts it (centred on
    // (12, 490), its left edge at x 1); one pixel off, a quarter of it shows there. Divers, shots
    // and bubbles are drawn before the ship, so they cannot change it; only a burst is drawn
    // over it, for the 20 frames its particles live. Health shows as green at (1, 1).
    const Sprite ship = Sprite::load(p.dir() / "app/Data/ships/banana.png");
    struct Seen {
        bool playing = false;
        bool atClamp = false;
        std::vector<uint8_t> pixels;
    };
    auto see = [&] {
        Seen s;
        auto shot = p.screenshot();
        if (!shot) return s;
        s.playing = Program::at(*shot, 1, 1) == kGreen;
        s.atClamp = ship.shownCentredOn(*shot, 12, 490) == ship.pixels();
        s.pixels = std::move(shot->pixels);
        return s;
    };
    using std::chrono::steady_clock;
    // Three tries must fit in the test's own time limit, with the start before them.
    constexpr auto kPerTry = std::chrono::seconds(40);
    // Frames a burst over the ship may hide it for, with some to spare.
    constexpr int kHiddenByABurst = 40;

    // Enemy shots may end the game on the way; then a new game is started and the run repeated.
    Seen s;
    bool reached = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Left is held until the ship is seen at the clamp (or the game ends), however slowly
        // the frames come; then until ten more frames have been shown (the bubbles move in
        // every one), after which, unclamped, it would be 15 px further on; then until a frame
        // shows it whole, in case a burst hides it.
        p.keyDown("Left");
        const auto t0 = steady_clock::now();
        do {
            s = see();
        } while (!s.atClamp && s.playing && steady_clock::now() - t0 < kPerTry);
        reached = s.atClamp;
        for (int newFrames = 0; s.playing && (newFrames < 10 || !s.atClamp) &&
                                newFrames < 10 + kHiddenByABurst &&
                                steady_clock::now() - t0 < kPerTry;) {
            Seen next = see();
            if (next.pixels != s.pixels) ++newFrames;
            s = std::move(next);
        }
        p.keyUp("Left");
        if (s.playing) break;
        p.tap("space");
        ASSERT_TRUE(p.waitForColour(1, 1, kGreen, 30));
    }
    EXPECT_TRUE(reached) << "the ship was never seen at the clamp, centred on x 12";
    ASSERT_TRUE(s.playing) << "each try ended in a game over";
    EXPECT_TRUE(s.atClamp) << "the ship left the clamp, with Left held ten frames more";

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
