// One frame of play and the title screen.
#include "game_fixture.h"
#include "sdl_keys.h"

#include "platform/runtime.h"

#include <sstream>

using FrameTest = GameTest;

namespace {

// One word per primitive: what was drawn, for comparing the order of a frame.
std::string layer(const RecordedCall& call) {
    switch (call.kind) {
    case PrimitiveKind::Rect:
        if (call.state.g == 255) return "bar";
        return call.state.b == 80 ? "field" : "black";
    case PrimitiveKind::Oval:
        if (call.state.r == 30) return "bubble";
        if (call.state.r == 128) return "particle";
        return "shot";
    case PrimitiveKind::Image:
        if (call.image == gfx->named("banana")) return "ship";
        if (call.image == gfx->named("gameover")) return "gameover";
        if (call.image == gfx->named("intro")) return "intro";
        return "enemy";
    case PrimitiveKind::Text:
        return "score";
    default:
        return "other";
    }
}

// The layers of the recording, with repeats of one layer folded into one.
std::string layers() {
    std::ostringstream out;
    std::string last;
    for (const auto& call : RecordedCalls()) {
        const std::string l = layer(call);
        if (l != last) out << (last.empty() ? "" : " ") << l;
        last = l;
    }
    return out.str();
}

const RecordedCall* find(PrimitiveKind kind) {
    for (const auto& call : RecordedCalls())
        if (call.kind == kind) return &call;
    return nullptr;
}

} // namespace

TEST_F(FrameTest, FrameIsDrawnBackToFront) {
    ListAddLast(*g->bubbles, bubble::Create(40, 300, 0, -1, 10));
    addMinion(60, 60);
    addMinion(100, 60);
    addShot(250, 300, 0);
    particle::create(200, 200, 0, 0, 128, 128, 255, 20, 0, 3.0, 0, 0, 0, 0);
    g->difficulty = 0.0f; // nFire 550: no random fire spoils the picture below
    SeedRnd(3);
    g->run();
    EXPECT_EQ(layers(), "black field bubble enemy shot ship particle bar score");
    EXPECT_EQ(RecordedFlips(), 1);

    // With the health gone the game-over picture lies over everything.
    ClearRecording();
    g->player->health = 0;
    g->run();
    EXPECT_EQ(layers().substr(layers().rfind(' ') + 1), "gameover");
}

TEST_F(FrameTest, FormationSwaysOnePixelPerFrame) {
    std::vector<int> seen;
    for (int f = 1; f <= 253; ++f) {
        g->run();
        seen.push_back(ox);
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[125], 126);
    EXPECT_EQ(seen[126], 125);
    EXPECT_EQ(seen[251], 0);
    EXPECT_EQ(seen[252], 1);
    EXPECT_EQ(dir, 0);
}

TEST_F(FrameTest, HealthBarAndScoreText) {
    struct Case {
        int health, score;
        double barWidth, textX;
        std::string text;
    };
    const Case cases[] = {{5, 0, 300, 142, "0"}, {3, 10, 180, 134, "10"}, {1, 123, 60, 126, "123"}};
    for (const auto& c : cases) {
        addMinion(20, 20);
        g->difficulty = 0.0f;
        g->player->health = c.health;
        g->score = c.score;
        ClearRecording();
        g->run();
        const RecordedCall* bar = nullptr;
        for (const auto& call : RecordedCalls())
            if (call.kind == PrimitiveKind::Rect && call.state.g == 255) bar = &call;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->x, 0);
        EXPECT_EQ(bar->y, 0);
        EXPECT_EQ(bar->w, c.barWidth);
        EXPECT_EQ(bar->h, 3.0);
        const RecordedCall* text = find(PrimitiveKind::Text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->x, c.textX);
        EXPECT_EQ(text->y, 300);
        EXPECT_EQ(text->state.r, 255);
        ClearList(*g->minions);
    }
}

TEST_F(FrameTest, GameOverWaitsForANewKeyThenStartsANewGame) {
    addMinion(20, 20);
    addMinion(40, 20);
    g->levelup(); // a second level, to see the new game start over
    g->score = 12;
    g->player->health = 1;
    g->player->x = 77.0f;
    addShot(77.0f, 490.0f, 1); // one enemy shot on the ship ends the game in this frame
    ScriptKeyDown(39);         // moves the ship 1.5 right in this frame
    ScriptKeyPress(27);        // an Escape hit in this frame is dropped by the wait
    ScriptQueueWaitKey(65);

    g->run();

    EXPECT_EQ(ScriptWaitKeyCalls(), 1);
    EXPECT_EQ(RecordedFlips(), 1);
    EXPECT_EQ(CountList(*g->minions), 21);
    EXPECT_EQ(g->eh, 3);
    EXPECT_EQ(g->difficulty, 1.0f);
    EXPECT_EQ(g->score, 0);
    EXPECT_EQ(g->player->health, 5);
    EXPECT_EQ(g->frame, 0);
    EXPECT_EQ(g->player->x, 78.5f); // the ship stays where the last frame left it
    EXPECT_EQ(KeyHit(27), 0);
    // The picture of that frame showed the overlay.
    const RecordedCall* last = &RecordedCalls().back();
    EXPECT_EQ(last->image, gfx->named("gameover"));
    EXPECT_EQ(last->x, 150);
    EXPECT_EQ(last->y, 250);
}

TEST_F(FrameTest, ShotsFiredInAFrameHaveMovedOnceWhenFirstTestedAndDrawn) {
    // The enemy stands 13 above the ship's centre (x 150 once the sway has made ox 1) and fires
    // in this frame while Space fires the player's shot. Only after their first moves does the
    // player's shot (at 485) reach the enemy and the enemy's (at 480) reach the ship.
    addMinion(149, 477);
    addMinion(20, 20); // keeps the level going
    seedWhere({nFire(1), nDive(1)}, [](const auto& d) { return d[0] == 1 && d[1] != 1; });
    ScriptKeyPress(32);
    g->run();
    EXPECT_EQ(g->score, 1);
    EXPECT_EQ(g->player->health, 4);
    EXPECT_EQ(CountList(*g->bullets), 0);

    // Drawn after the move too: the player's dots 1 to 4 below y 485, the enemy's 1 to 4 below
    // its shot's y 23 (fired at 20, falling 3).
    ClearRecording();
    seedWhere({nFire(1), nDive(1)}, [](const auto& d) { return d[0] == 1 && d[1] != 1; });
    ScriptKeyPress(32);
    g->run();
    int dots = 0;
    for (const auto& call : RecordedCalls()) {
        const bool playerDot = call.state.g == 80, enemyDot = call.state.r == 50;
        if (call.kind != PrimitiveKind::Oval || !(playerDot || enemyDot)) continue; // no burst
        const double top = playerDot ? 485 : 23;
        EXPECT_GE(call.y, top + 1);
        EXPECT_LE(call.y, top + 4);
        ++dots;
    }
    EXPECT_EQ(dots, 8);
}

TEST_F(FrameTest, EnemiesMoveBeforeTheBubbles) {
    // The random numbers of a frame go to the enemy first (fire, dive), then to the bubbles
    // (size, speed, x in a spawning frame).
    addMinion(20, 20);
    g->frame = 2; // this frame is the third: it spawns
    const int seed =
        seedWhere({nFire(1), nDive(1)}, [](const auto& d) { return d[0] != 1 && d[1] != 1; });
    const auto draws = upcoming(seed, {nFire(1), nDive(1), 50, 6, 300});
    g->run();
    ASSERT_EQ(CountList(*g->bubbles), 1);
    auto b = g->bubbles->first();
    EXPECT_EQ(b->size, draws[2]);
    EXPECT_EQ(b->vy, -draws[3]);
    EXPECT_EQ(b->x, draws[4]);
}

TEST_F(FrameTest, HealthFallsBelowZero) {
    // With 1 health a diver reaching the ship gives -1; an enemy shot in the same frame takes
    // one more. The bar is drawn with the health as it stands, and the game is over.
    for (bool withShot : {false, true}) {
        UseScriptedInput();
        ClearList(*g->minions);
        ClearList(*g->bullets);
        ClearRecording();
        auto diver = addMinion(0, 0, 1);
        diver->y = 485;
        diver->bx2 = 128; // reaches the ship at (150, 490)
        g->divers = 1;
        addMinion(20, 20); // enemy shots are tested only while an enemy is left
        if (withShot) addShot(150, 487, 1);
        g->player->health = 1;
        seedWhere({nFire(1)}, [](const auto& d) { return d[0] != 1; }); // the diver holds fire
        g->run();
        const RecordedCall* bar = nullptr;
        for (const auto& call : RecordedCalls())
            if (call.kind == PrimitiveKind::Rect && call.state.g == 255) bar = &call;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->w, withShot ? -120 : -60) << "with shot " << withShot;
        EXPECT_EQ(ScriptWaitKeyCalls(), 1) << "with shot " << withShot;
    }
}

TEST_F(FrameTest, ClearedFormationBringsTheNextLevel) {
    auto last = addMinion(100, 100);
    addShot(100, 108, 0); // 5 px up: 3 from the ship
    addShot(200, 300, 0);
    g->difficulty = 0.0f;
    g->run();
    EXPECT_EQ(g->score, 1);
    EXPECT_EQ(g->difficulty, 1.0f);
    EXPECT_EQ(g->eh, 5);
    EXPECT_EQ(CountList(*g->minions), 35);
    EXPECT_EQ(CountList(*g->bullets), 0);
    EXPECT_EQ(g->pos, 0);
    (void)last;
}

TEST_F(FrameTest, GameOverWithNoEnemyLeftStartsANewGameWithoutLevelUp) {
    auto diver = addMinion(0, 0, 1);
    diver->y = 485;
    diver->bx2 = 128; // reaches the ship at (150, 490)
    g->divers = 1;
    g->player->health = 2;
    g->run();
    EXPECT_EQ(g->eh, 3);
    EXPECT_EQ(CountList(*g->minions), 21);
    EXPECT_EQ(g->difficulty, 1.0f);
}

TEST_F(FrameTest, FrameLastsAtLeastSixteenMilliseconds) {
    UseManualClock(5000, 1);
    addMinion(20, 20);
    g->run();
    EXPECT_GE(MilliSecs() - g->frameStartTime, 16);
}

TEST_F(FrameTest, TitleShowsThePictureOverBubblesUntilSpace) {
    ScriptKeyPress(32);
    g->intro();
    EXPECT_EQ(RecordedFlips(), 1);
    EXPECT_EQ(layers(), "black field bubble intro");
    const RecordedCall* intro = &RecordedCalls().back();
    EXPECT_EQ(intro->x, 150);
    EXPECT_EQ(intro->y, 250);
    EXPECT_EQ(CountList(*g->bubbles), 1);
    EXPECT_EQ(CountList(*g->minions), 0);
}

TEST_F(FrameTest, EscapeHeldOnTheTitleEndsTheProgram) {
    for (bool withSpace : {false, true}) {
        EXPECT_EXIT(
            {
                ScriptKeyDown(27);
                if (withSpace) ScriptKeyPress(32);
                g->intro();
                RuntimeError("title screen returned");
            },
            ::testing::ExitedWithCode(0), "")
            << "with space " << withSpace;
    }
}

// The same frame and title screen fed by SDL's event queue (see sdl_keys.h).
using FrameKeysTest = SdlKeysTest;

TEST_F(FrameKeysTest, GameOverWaitOutlastsEarlierAndHeldKeysAndEndsOnTheNextPress) {
    addMinion(20, 20);
    g->player->health = 1;
    addShot(150, 487, 1);      // on the ship after its move: the game ends in this frame
    pushKey(SDLK_RIGHT, true); // held from before the wait, and never let go of
    pressKey(SDLK_ESCAPE);     // pressed in the frame, before the wait
    int waitPolls = 0;
    bool pressed = false;
    onPoll = [&](int) {
        if (RecordedFlips() == 0) return; // the frame has not been shown yet
        if (++waitPolls < 20)
            pushKey(SDLK_RIGHT, true, true); // the held key repeating
        else if (!pressed) {
            pressKey(SDLK_a);
            pressed = true;
        }
    };
    g->run();
    onPoll = nullptr;
    EXPECT_TRUE(pressed) << "the wait ended after " << waitPolls << " polls";
    EXPECT_EQ(g->player->health, 5); // the new game has started
    EXPECT_EQ(KeyHit(65), 0);        // the press that ended the wait is used up
    EXPECT_EQ(KeyHit(27), 0);        // the earlier one was dropped
    pushKey(SDLK_RIGHT, false);
}

TEST_F(FrameKeysTest, TitleMakesABubbleEveryFrameAndCallsNoFrameLimiter) {
    constexpr int frames = 90; // fewer than the shortest life of a bubble, 101 moves
    UseManualClock(1000, 1);   // every read moves it on, so a frame limiter would show
    bool left = false;
    onPoll = [&](int) {
        if (!left && RecordedFlips() == frames) {
            pressKey(SDLK_SPACE);
            left = true;
        }
    };
    g->intro();
    EXPECT_EQ(RecordedFlips(), frames);
    EXPECT_EQ(CountList(*g->bubbles), frames);
    // A limiter reads the clock at least once per frame.
    EXPECT_LT(MilliSecs() - 1000, frames);
}
