// Enemy ships: odds, dives, the weave and its homing, bursts and shots.
#include "game_fixture.h"

#include "platform/maths.h"

#include <cmath>

using MinionTest = GameTest;

TEST_F(MinionTest, OddsFollowTheLevel) {
    struct Case {
        double d;
        int fire, dive;
    };
    const Case cases[] = {{1, 500, 1420}, {2, 450, 1340},  {10, 50, 700},
                          {11, 0, 620},   {12, -50, 540},  {13, -100, 460},
                          {18, -350, 60}, {19, -400, -20}, {20, -450, -100}};
    for (const auto& c : cases) {
        EXPECT_EQ(nFire(c.d), c.fire) << "level " << c.d;
        EXPECT_EQ(nDive(c.d), c.dive) << "level " << c.d;
    }
}

// Below a count of 1 the odds follow from Rand(n, 1) drawing n to 1: a chance of 1 / (2 - n).
// Counted over many moves with the real generator, each within four standard deviations.
TEST_F(MinionTest, OddsBelowACountOfOneHoldOverManyMoves) {
    struct Case {
        float d;
        int moves;
        double fire, dive; // chance per move
    };
    const Case cases[] = {
        {10, 400000, 1.0 / 50, 1.0 / 700},   // the last level with a count of 1 or more
        {11, 80000, 1.0 / 2, 1.0 / 620},     // fire count 0
        {12, 2000000, 1.0 / 52, 1.0 / 540},  // fire count -50
        {19, 900000, 1.0 / 402, 1.0 / 22},   // dive count -20
        {20, 4000000, 1.0 / 452, 1.0 / 102}, // dive count -100
    };
    for (const auto& c : cases) {
        SeedRnd(static_cast<int>(c.d));
        g->difficulty = c.d;
        ClearList(*g->bullets);
        auto m = minion::Create(23, 23, 1);
        int dives = 0;
        for (int i = 0; i < c.moves; ++i) {
            g->divers = 0;
            m->move();
            if (m->state == 1) {
                ++dives;
                m->state = 0;
            }
        }
        const int fires = CountList(*g->bullets);
        auto within = [&](int count, double chance) {
            const double mean = c.moves * chance;
            return std::abs(count - mean) <= 4 * std::sqrt(mean * (1 - chance));
        };
        EXPECT_TRUE(within(fires, c.fire)) << "level " << c.d << ": " << fires << " shots";
        EXPECT_TRUE(within(dives, c.dive)) << "level " << c.d << ": " << dives << " dives";
    }
}

TEST_F(MinionTest, FormationShipStandsOnItsSlotPlusTheOffset) {
    auto m = minion::Create(46, 69, 3);
    ox = 17;
    m->move();
    EXPECT_EQ(m->x, 63);
    EXPECT_EQ(m->y, 69);
}

TEST_F(MinionTest, DiveStartsOnlyWhileNoneDivesAndTheNumberIsDrawnAnyway) {
    // Someone already dives: the number is drawn, no dive starts.
    auto waiting = minion::Create(23, 23, 1);
    const int seed =
        seedWhere({500, 1420, 1000}, [](const auto& d) { return d[0] != 1 && d[1] == 1; });
    const auto draws = upcoming(seed, {500, 1420, 1000});
    g->divers = 1;
    waiting->move();
    EXPECT_EQ(waiting->state, 0);
    EXPECT_EQ(Rand(1000, 1), draws[2]);

    // None dives: the same draws start a dive, and the ship stays on its slot this frame.
    SeedRnd(seed);
    g->divers = 0;
    ox = 10;
    auto diver = minion::Create(23, 23, 1);
    diver->move();
    EXPECT_EQ(diver->state, 1);
    EXPECT_EQ(g->divers, 1);
    EXPECT_EQ(diver->x, 33);
    EXPECT_EQ(diver->y, 23);
    EXPECT_EQ(diver->bx2, 33);
    EXPECT_EQ(diver->by2, 23);
    EXPECT_EQ(CountList(*g->bullets), 0);

    // First dive step: 5 px down, 14 px right of the column (30 sin 28 = 14.08).
    g->player->x = 46.0f; // t = 33: the column stays
    diver->move();
    EXPECT_EQ(diver->y, 28);
    EXPECT_EQ(diver->x, 47);
    EXPECT_EQ(diver->bx2, 33);
}

TEST_F(MinionTest, DiveColumnHomesOnThirteenLeftOfThePlayer) {
    struct Case {
        float playerX;
        int column, expected;
    };
    // t = playerX - 13
    const Case cases[] = {
        {113.0f, 101, 101}, // t + 1: stays
        {113.0f, 100, 100}, // t: stays
        {113.0f, 102, 100}, // t + 2: down by 2
        {113.0f, 110, 108}, // well right of t
        {113.5f, 100, 102}, // t - 0.5: up by 2
        {113.5f, 102, 102}, // t + 1.5: stays
        {113.0f, 50, 52},   // well left of t
    };
    for (const auto& c : cases) {
        auto m = minion::Create(0, 0, 1);
        m->state = 1;
        m->bx2 = c.column;
        m->y = 0;
        g->player->x = c.playerX;
        m->move();
        EXPECT_EQ(m->bx2, c.expected) << "player " << c.playerX << " column " << c.column;
        // The weave uses the column as it was before homing: 30 sin 5 = 2.61.
        EXPECT_EQ(m->x, c.column + 2);
    }
}

TEST_F(MinionTest, WeaveTruncatesTowardZero) {
    auto m = minion::Create(0, 0, 1);
    m->state = 1;
    m->bx2 = 0;
    m->y = 255;
    g->player->x = 13.0f;
    m->move(); // 30 sin 260 = -29.54
    EXPECT_EQ(m->y, 260);
    EXPECT_EQ(m->x, -29);
}

TEST_F(MinionTest, DiverFiresFromItsNewPlaceWithTheFormationOddsAndOneDraw) {
    g->difficulty = 10.0f; // fire odds 1 in 50
    const int seed = seedWhere({50, 1000}, [](const auto& d) { return d[0] == 1; });
    const auto draws = upcoming(seed, {50, 1000});
    auto m = minion::Create(0, 0, 1);
    m->state = 1;
    m->bx2 = 100;
    m->y = 100;
    g->player->x = 113.0f; // t = 100: the column stays
    m->move();
    ASSERT_EQ(CountList(*g->bullets), 1);
    auto shot = g->bullets->first();
    EXPECT_EQ(shot->x, static_cast<float>(m->x));
    EXPECT_EQ(shot->y, 105.0f);
    EXPECT_EQ(m->x, 128); // 100 + 30 sin 105 = 128.98
    // No dive number is drawn while diving.
    EXPECT_EQ(Rand(1000, 1), draws[1]);
}

TEST_F(MinionTest, OtherStatesNeitherMoveNorDraw) {
    auto m = minion::Create(5, 6, 1);
    m->state = 2;
    const int seed = 99;
    const auto draws = upcoming(seed, {1000});
    m->move();
    EXPECT_EQ(m->x, 5);
    EXPECT_EQ(m->y, 6);
    EXPECT_EQ(Rand(1000, 1), draws[0]);
}

TEST_F(MinionTest, BurstThrowsFiftyParticlesAndScoresByState) {
    auto m = minion::Create(80, 90, 2);
    const auto draws = upcoming(5, {360, 500});
    m->die();
    EXPECT_EQ(g->score, 1);
    ASSERT_EQ(CountList(*particleList), 50);
    auto p = particleList->first();
    const float s = static_cast<float>(draws[1] / 100.0);
    EXPECT_EQ(p->x, 80.0);
    EXPECT_EQ(p->y, 90.0);
    EXPECT_DOUBLE_EQ(p->vx, Cos(draws[0]) * s);
    EXPECT_DOUBLE_EQ(p->vy, Sin(draws[0]) * s);
    EXPECT_EQ(p->r, 128);
    EXPECT_EQ(p->g, 128);
    EXPECT_EQ(p->b, 255);
    EXPECT_EQ(p->life, 20);
    EXPECT_EQ(p->ptype, 0);
    EXPECT_EQ(p->radius, 3.0);
    EXPECT_EQ(p->gravx, 0.0);
    EXPECT_EQ(p->gravy, 0.10000000149011612);
    EXPECT_EQ(p->flicker, 0);
    EXPECT_EQ(p->useLightBlend, 0);

    m->state = 1;
    m->die();
    EXPECT_EQ(g->score, 6);
    EXPECT_EQ(CountList(*particleList), 100);
}

TEST_F(MinionTest, KillBurstTakesPartInTwentyPasses) {
    addMinion(100, 100);
    g->kill(g->minions->first());
    EXPECT_EQ(CountList(*g->minions), 0);
    for (int pass = 1; pass <= 20; ++pass) {
        ASSERT_EQ(CountList(*particleList), 50) << "before pass " << pass;
        ClearRecording();
        handleParticles();
        ASSERT_EQ(RecordedCalls().size(), 50u);
        const double alpha = RecordedCalls().front().state.alpha;
        EXPECT_NEAR(alpha, (20 - pass) / 20.0, 1e-6) << "pass " << pass;
        EXPECT_EQ(RecordedCalls().front().state.blend, 3);
    }
    EXPECT_EQ(CountList(*particleList), 0);
}

TEST_F(MinionTest, ShotFallsFasterWithTheLevel) {
    struct Case {
        float d, vy;
    };
    const Case cases[] = {{1, 3.0f}, {2, 3.6999998f}, {10, 9.3f}, {11, 10.0f}};
    for (const auto& c : cases) {
        ClearList(*g->bullets);
        g->difficulty = c.d;
        auto m = minion::Create(40, 60, 1);
        m->shoot();
        ASSERT_EQ(CountList(*g->bullets), 1);
        auto b = g->bullets->first();
        EXPECT_EQ(b->vy, c.vy) << "level " << c.d;
        EXPECT_EQ(b->x, 40.0f);
        EXPECT_EQ(b->y, 60.0f);
        EXPECT_EQ(b->vx, 0.0f);
        EXPECT_EQ(b->btype, 1);
    }
}

TEST_F(MinionTest, EachTypeDrawsItsPictureCentredOnTheShip) {
    const char* names[] = {"greenship", "eye", "pie", "purpleship", "purpleship2", "redship"};
    for (int type = 1; type <= 6; ++type) {
        ClearRecording();
        SetColor(1, 2, 3);
        SetAlpha(0.5);
        auto m = minion::Create(30, 40, type);
        m->draw();
        ASSERT_EQ(RecordedCalls().size(), 1u);
        const auto& call = RecordedCalls()[0];
        EXPECT_EQ(call.image, gfx->named(names[type - 1])) << type;
        EXPECT_EQ(call.x, 30);
        EXPECT_EQ(call.y, 40);
        EXPECT_EQ(call.state.r, 255);
        EXPECT_EQ(call.state.alpha, 1.0);
    }
}
