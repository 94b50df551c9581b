// Long seeded runs of the frame with scripted keys: the counters that tie the rules together.
#include "game_fixture.h"

#include <random>

using PlayTest = GameTest;

namespace {

// Counts the bullets whose btype is 0. The loop below requires this to equal g->pos on every
// frame, so pos must rise and fall exactly with these bullets.
int playerShots(const game& g) {
    int n = 0;
    for (auto b : *g.bullets)
        if (b->btype == 0) ++n;
    return n;
}

// Counts the minions in state 1. Each frame g->divers must equal this count, so the counter has to
// follow every start and end of that state.
int diving(const game& g) {
    int n = 0;
    for (auto m : *g.minions)
        if (m->state == 1) ++n;
    return n;
}

} // namespace

TEST_F(PlayTest, ShotAndDiverCountsHoldOverALongRun) {
    for (float start : {1.0f, 9.0f, 17.0f}) {
        // Each start level seeds the game's generator from its own value, so every run of the test
        // replays the same frames.
        SeedRnd(static_cast<int>(start * 1000));
        ClearList(*g->minions);
        g->newgame();
        g->difficulty = start; // higher levels dive and fire far more often
        // The keys come from a separate generator, so scripting them takes no numbers from the
        // game's Rand sequence.
        std::mt19937 keys(static_cast<unsigned>(start));
        int levels = 0, gamesOver = 0, maxDivers = 0;
        for (int f = 0; f < 6000; ++f) {
            UseScriptedInput();
            // Rolls 0 to 2 hold key 37, rolls 3 to 5 hold key 39, and rolls 6 and 7 hold neither.
            const unsigned roll = keys() % 8;
            if (roll < 3)
                ScriptKeyDown(37);
            else if (roll < 6)
                ScriptKeyDown(39);
            if (keys() % 3 == 0) ScriptKeyPress(32);
            ClearRecording();
            const float level = g->difficulty;
            g->run();
            if (g->difficulty > level) ++levels;
            // A frame counter back at 0 is counted as the end of a game.
            if (g->frame == 0) ++gamesOver;
            ASSERT_EQ(g->pos, playerShots(*g)) << "frame " << f;
            ASSERT_GE(g->pos, 0);
            ASSERT_LE(g->pos, 2);
            ASSERT_EQ(g->divers, diving(*g)) << "frame " << f;
            ASSERT_LE(g->divers, 1);
            maxDivers = std::max(maxDivers, g->divers);
            // The player's x must stay within 12 to 288 and its y must stay at 490 whatever keys
            // are held.
            ASSERT_GE(g->player->x, 12.0f);
            ASSERT_LE(g->player->x, 288.0f);
            ASSERT_EQ(g->player->y, 490.0f);
        }
        EXPECT_EQ(maxDivers, 1) << "start level " << start;
        // Each start level must gain a level or end a game within its 6000 frames, so the counters
        // above are checked across those changes too.
        EXPECT_GT(levels + gamesOver, 0) << "start level " << start;
    }
}
