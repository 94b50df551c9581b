// Game state: creation, the formation grid, the next level and a new game.
#include "game_fixture.h"

#include <set>

using FormationTest = GameTest;

// A new game holds no enemies, shots or bubbles until populate runs. Its grid is 7 wide and 4
// high, at difficulty 1, with the ship at (150, 490) and 5 health.
TEST_F(FormationTest, CreatedGameIsReadyButEmpty) {
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(CountList(*g->bullets), 0);
    EXPECT_EQ(CountList(*g->bubbles), 0);
    EXPECT_EQ(g->ew, 7);
    EXPECT_EQ(g->eh, 4);
    EXPECT_EQ(g->difficulty, 1.0f);
    EXPECT_EQ(g->score, 0);
    EXPECT_EQ(g->frame, 0);
    EXPECT_EQ(g->player->health, 5);
    EXPECT_EQ(g->player->x, 150.0f);
    EXPECT_EQ(g->player->y, 490.0f);
}

// populate fills the grid row by row into one list, 7 times 4 gives 28. Each slot sits at 23 times
// its column and row, both counted from 1, and x starts on the slot. One type is drawn per row, so
// the four numbers from upcoming(77) give the rows' types in order.
TEST_F(FormationTest, PopulateBuildsRowsOfOneTypeInFillOrder) {
    const auto types = upcoming(77, {6, 6, 6, 6});
    g->populate();
    const auto all = items(*g->minions);
    ASSERT_EQ(all.size(), 28u);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 7; ++c) {
            const auto& m = all[r * 7 + c];
            EXPECT_EQ(m->bx, 23 * (c + 1));
            EXPECT_EQ(m->by, 23 * (r + 1));
            EXPECT_EQ(m->x, m->bx);
            EXPECT_EQ(m->state, 0);
            EXPECT_EQ(m->minionType, types[r]) << "row " << r;
        }
    }
}

// levelup adds a row (4 to 5, so 35 enemies) and raises the difficulty by 1. It empties the shots
// and their count pos and clears the divers. Score, health, ship x, frame, bubbles, particles and
// the sway ox and dir carry over.
TEST_F(FormationTest, LevelUpAddsARowAndKeepsScoreHealthPositionBubblesAndParticles) {
    g->populate();
    addShot(100, 100, 0);
    addShot(50, 50, 1);
    ListAddLast(*g->bubbles, bubble::Create(10, 10, 0, -1, 5));
    particle::create(1, 2, 0, 0, 0, 0, 0, 20, 0, 3, 0, 0, 0, 0);
    g->score = 17;
    g->player->health = 3;
    g->player->x = 40.5f;
    g->frame = 99;
    g->divers = 1;
    ox = 57;
    dir = 1;

    g->levelup();

    EXPECT_EQ(CountList(*g->minions), 35);
    EXPECT_EQ(g->eh, 5);
    EXPECT_EQ(g->difficulty, 2.0f);
    EXPECT_EQ(CountList(*g->bullets), 0);
    EXPECT_EQ(g->pos, 0);
    EXPECT_EQ(g->divers, 0);
    EXPECT_EQ(g->score, 17);
    EXPECT_EQ(g->player->health, 3);
    EXPECT_EQ(g->player->x, 40.5f);
    EXPECT_EQ(g->frame, 99);
    EXPECT_EQ(CountList(*g->bubbles), 1);
    EXPECT_EQ(CountList(*particleList), 1);
    EXPECT_EQ(ox, 57);
    EXPECT_EQ(dir, 1);
}

// After a level up the grid has 5 rows. newgame goes back to 3 rows (21 enemies), difficulty 1,
// score 0, health 5 and frame 0, and empties the shots. The ship's x, the bubbles, the particles
// and the sway are kept.
TEST_F(FormationTest, NewGameStartsWithThreeRowsAndResetsTheCounters) {
    g->populate();
    g->levelup();
    addShot(100, 100, 0);
    ListAddLast(*g->bubbles, bubble::Create(10, 10, 0, -1, 5));
    g->score = 40;
    g->player->health = -1;
    g->player->x = 200.0f;
    g->frame = 500;
    particle::create(1, 2, 0, 0, 0, 0, 0, 20, 0, 3, 0, 0, 0, 0);
    ox = 30;
    dir = 1;

    g->newgame();

    EXPECT_EQ(CountList(*g->minions), 21);
    EXPECT_EQ(g->eh, 3);
    EXPECT_EQ(g->difficulty, 1.0f);
    EXPECT_EQ(g->score, 0);
    EXPECT_EQ(g->player->health, 5);
    EXPECT_EQ(g->player->x, 200.0f);
    EXPECT_EQ(g->frame, 0);
    EXPECT_EQ(g->pos, 0);
    EXPECT_EQ(CountList(*g->bullets), 0);
    EXPECT_EQ(CountList(*g->bubbles), 1);
    EXPECT_EQ(CountList(*particleList), 1);
    EXPECT_EQ(ox, 30);
    EXPECT_EQ(dir, 1);

    // Each level of the new game adds a row: level n has n + 2 rows.
    g->levelup();
    EXPECT_EQ(CountList(*g->minions), 28);
    EXPECT_EQ(g->difficulty, 2.0f);
}

// Across seeds 1 to 20 every type drawn lies in 1 to 6, and all six of them occur.
TEST_F(FormationTest, RowTypesVaryAcrossSeeds) {
    std::set<int> seen;
    for (int seed = 1; seed <= 20; ++seed) {
        SeedRnd(seed);
        ClearList(*g->minions);
        g->populate();
        for (auto m : *g->minions) {
            EXPECT_GE(m->minionType, 1);
            EXPECT_LE(m->minionType, 6);
            seen.insert(m->minionType);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}
