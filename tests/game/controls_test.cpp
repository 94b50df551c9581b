// Controls, hit tests and what they cost or score.
#include "game_fixture.h"

using ControlsTest = GameTest;

namespace {

struct MoveCase {
    bool left, right;
    float startX, expectedX;
};

} // namespace

TEST_F(ControlsTest, ArrowsMoveTheShipWithinTheClampRange) {
    const MoveCase cases[] = {
        {false, false, 150.0f, 150.0f}, {true, false, 150.0f, 148.5f},
        {false, true, 150.0f, 151.5f},  {true, true, 150.0f, 150.0f},
        {true, false, 12.0f, 12.0f},    {false, true, 288.0f, 288.0f},
        {true, false, 13.0f, 12.0f},    {false, true, 287.5f, 288.0f},
    };
    for (const auto& c : cases) {
        UseScriptedInput();
        if (c.left) ScriptKeyDown(37);
        if (c.right) ScriptKeyDown(39);
        g->player->x = c.startX;
        g->handleControls();
        EXPECT_EQ(g->player->x, c.expectedX)
            << "left " << c.left << " right " << c.right << " from " << c.startX;
    }
}

TEST_F(ControlsTest, ShotFiredAgainstAnEdgeStartsBeyondTheClamp) {
    g->player->x = 12.0f;
    ScriptKeyDown(37);
    ScriptKeyPress(32);
    g->handleControls();
    ASSERT_EQ(CountList(*g->bullets), 1);
    EXPECT_EQ(g->bullets->first()->x, 10.5f);
    EXPECT_EQ(g->player->x, 12.0f);

    UseScriptedInput();
    ClearList(*g->bullets);
    g->pos = 0;
    g->player->x = 288.0f;
    ScriptKeyDown(39);
    ScriptKeyPress(32);
    g->handleControls();
    ASSERT_EQ(CountList(*g->bullets), 1);
    EXPECT_EQ(g->bullets->first()->x, 289.5f);
}

TEST_F(ControlsTest, OneShotPerFrameAndAtMostTwoInFlight) {
    for (int i = 0; i < 3; ++i)
        ScriptKeyPress(32);
    g->handleControls();
    EXPECT_EQ(CountList(*g->bullets), 1);
    EXPECT_EQ(g->pos, 1);
    auto shot = g->bullets->first();
    EXPECT_EQ(shot->btype, 0);
    EXPECT_EQ(shot->x, 150.0f);
    EXPECT_EQ(shot->y, 490.0f);
    EXPECT_EQ(shot->vy, -5.0f);

    // The extra presses of that frame are used up, and a held Space fires once.
    ScriptKeyDown(32);
    g->handleControls();
    g->handleControls();
    EXPECT_EQ(g->pos, 2);
    ScriptKeyUp(32);

    // While two are in flight a press fires nothing and is not remembered.
    ScriptKeyPress(32);
    g->handleControls();
    EXPECT_EQ(CountList(*g->bullets), 2);
    ClearList(*g->bullets);
    g->pos = 0;
    g->handleControls();
    EXPECT_EQ(CountList(*g->bullets), 0);
}

TEST_F(ControlsTest, HitDistanceIsTenPixelsEdgeIncluded) {
    struct Case {
        float dx, dy;
        bool hit;
    };
    const Case cases[] = {{6, 8, true}, {-6, -8, true},    {10, 0, true},      {0, -10, true},
                          {0, 0, true}, {6, 8.01f, false}, {10.01f, 0, false}, {8, 8, false}};
    for (const auto& c : cases) {
        ClearList(*g->minions);
        ClearList(*g->bullets);
        g->pos = 0;
        g->score = 0;
        auto m = addMinion(100, 100);
        addShot(100 + c.dx, 100 + c.dy, 0);
        g->renderMinions();
        EXPECT_EQ(CountList(*g->minions), c.hit ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(CountList(*g->bullets), c.hit ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(g->pos, c.hit ? 0 : 1);
        EXPECT_EQ(g->score, c.hit ? 1 : 0);

        // The same rule holds for an enemy shot against the ship (tested while any enemy is
        // left).
        ClearList(*g->minions);
        ClearList(*g->bullets);
        addMinion(20, 20);
        g->player->health = 5;
        addShot(g->player->x + c.dx, g->player->y + c.dy, 1);
        g->renderMinions();
        EXPECT_EQ(g->player->health, c.hit ? 4 : 5) << c.dx << "," << c.dy;
    }
}

TEST_F(ControlsTest, PlayerShotIsFirstTestedAt485AndLeavesAtMinusFive) {
    ScriptKeyPress(32);
    g->handleControls();
    auto shot = g->bullets->first();
    g->handleBullets();
    EXPECT_EQ(shot->y, 485.0f);

    int moves = 1;
    while (true) {
        g->renderBullets();
        if (CountList(*g->bullets) == 0) break;
        EXPECT_GE(shot->y, 0.0f);
        g->handleBullets();
        ++moves;
        ASSERT_LT(moves, 200);
    }
    EXPECT_EQ(moves, 99);
    EXPECT_EQ(shot->y, -5.0f);
    EXPECT_EQ(g->pos, 0);
    // It was drawn once more at -5 before it left.
    int dotsAtTop = 0;
    for (const auto& call : RecordedCalls())
        if (call.kind == PrimitiveKind::Oval && call.y < 0) ++dotsAtTop;
    EXPECT_GT(dotsAtTop, 0);
}

TEST_F(ControlsTest, ShotsAboveTheTopAreDroppedWhateverTheirKind) {
    for (int btype : {0, 1}) {
        ClearList(*g->bullets);
        g->pos = 1;
        auto gone = bullet::Create(100, -0.5f, 0, 0, btype);
        auto stays = bullet::Create(100, 0.0f, 0, 0, btype);
        ListAddLast(*g->bullets, gone);
        ListAddLast(*g->bullets, stays);
        g->renderBullets();
        EXPECT_EQ(items(*g->bullets), (std::vector{stays})) << "kind " << btype;
        EXPECT_EQ(g->pos, 0) << "kind " << btype; // the count falls whatever the kind
    }
}

TEST_F(ControlsTest, EnemyShotsLeaveOnlyBeyondTheBottomEdge) {
    auto stays = addShot(150, 497, 1); // 500.0 after its move
    auto goes = addShot(150, 497.5f, 1);
    g->player->x = 150.0f;
    g->handleBullets();
    EXPECT_EQ(stays->y, 500.0f);
    const auto left = items(*g->bullets);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], stays);
    (void)goes;
}

TEST_F(ControlsTest, EnemyShotCostsHealthOnceWhateverTheNumberOfEnemies) {
    for (int i = 0; i < 5; ++i)
        addMinion(30 + 20 * i, 50);
    addShot(g->player->x, g->player->y, 1);
    g->renderMinions();
    EXPECT_EQ(g->player->health, 4);
    EXPECT_EQ(CountList(*g->bullets), 0);

    addShot(g->player->x + 3, g->player->y, 1);
    addShot(g->player->x - 3, g->player->y, 1);
    g->renderMinions();
    EXPECT_EQ(g->player->health, 2);
}

TEST_F(ControlsTest, NoShotIsTestedWhileTheFormationIsEmpty) {
    addShot(g->player->x, g->player->y, 1);
    g->renderMinions();
    EXPECT_EQ(g->player->health, 5);
    EXPECT_EQ(CountList(*g->bullets), 1);
}

TEST_F(ControlsTest, OfTwoShotsInRangeTheEarlierKillsAndTheLaterFliesOn) {
    // A lone enemy: the earlier shot kills it and goes, the later one stays in flight.
    addMinion(100, 100);
    addShot(100, 105, 0);
    auto later = addShot(100, 108, 0);
    g->renderMinions();
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(items(*g->bullets), (std::vector{later}));
    EXPECT_EQ(g->pos, 1);
    EXPECT_EQ(g->score, 1);

    // A diver dies once (one burst, 5 points, divers back to 0), and the later shot hits the
    // ship below it, which the earlier one could not reach.
    ClearList(*g->bullets);
    g->pos = 0;
    g->score = 0;
    ClearList(*particleList);
    ClearRecording();
    addMinion(100, 100, 1);
    addMinion(100, 116);
    g->divers = 1;
    addShot(100, 105, 0); // 5 from the diver, 11 from the ship below
    addShot(100, 108, 0); // 8 from the diver, 8 from the ship below
    g->renderMinions();
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(g->score, 5 + 1);
    EXPECT_EQ(g->divers, 0);
    EXPECT_EQ(g->pos, 0);
    EXPECT_EQ(CountList(*particleList), 100);
    // Each ship was drawn before its tests.
    int drawn = 0;
    for (const auto& call : RecordedCalls())
        if (call.kind == PrimitiveKind::Image) ++drawn;
    EXPECT_EQ(drawn, 2);
}

TEST_F(ControlsTest, KilledEnemyKeepsItsWalkSoLaterEnemyShotsAreStillTested) {
    // The last enemy dies to the first shot; its walk goes on, and only it tests the enemy shot
    // behind, since no enemy follows.
    addMinion(100, 100);
    addShot(100, 105, 0);
    addShot(g->player->x, g->player->y, 1);
    g->renderMinions();
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(g->player->health, 4);
    EXPECT_EQ(CountList(*g->bullets), 0);
    EXPECT_EQ(g->pos, 0);
}

TEST_F(ControlsTest, ShotInRangeOfTwoEnemiesKillsOnlyTheFirst) {
    auto a = addMinion(100, 100);
    auto b = addMinion(104, 100);
    addShot(102, 100, 0);
    g->renderMinions();
    const auto left = items(*g->minions);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], b);
    EXPECT_EQ(g->score, 1);
    (void)a;
}

TEST_F(ControlsTest, DiverReachingTheShipCostsTwoAndScoresFive) {
    // After its dive step: y 490, x = trunc(128 + 30 sin 490) = 150, on the ship.
    auto diver = addMinion(0, 0, 1);
    diver->y = 485;
    diver->bx2 = 128;
    g->divers = 1;
    g->difficulty = 1.0f;
    g->handleMinions();
    EXPECT_EQ(diver->x, 150);
    EXPECT_EQ(diver->y, 490);
    EXPECT_EQ(g->player->health, 3);
    EXPECT_EQ(g->score, 5);
    EXPECT_EQ(g->divers, 0);
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(CountList(*particleList), 50);
}

TEST_F(ControlsTest, DiverHitsTheShipWithinTenPixelsEdgeIncluded) {
    // Dive columns and heights chosen so that the dive step lands the diver where given; the
    // ship stands at (150, 490).
    struct Case {
        int column, startY;
        int x, y; // after the dive step
        bool hit;
    };
    const Case cases[] = {
        {125, 475, 150, 480, true},  // 10 straight above
        {119, 477, 144, 482, true},  // offsets 6 and 8
        {118, 485, 140, 490, true},  // 10 to the left
        {132, 477, 157, 482, false}, // offsets 7 and 8: 10.6
        {124, 474, 150, 479, false}, // 11 above
    };
    for (const auto& c : cases) {
        ClearList(*g->minions);
        g->player->health = 5;
        g->divers = 1;
        g->difficulty = 0.0f; // fire odds 1 in 550: a shot would not matter here
        auto diver = addMinion(0, 0, 1);
        diver->bx2 = c.column;
        diver->y = c.startY;
        g->handleMinions();
        ASSERT_EQ(diver->x, c.x);
        ASSERT_EQ(diver->y, c.y);
        EXPECT_EQ(g->player->health, c.hit ? 3 : 5) << c.x << "," << c.y;
        EXPECT_EQ(CountList(*g->minions), c.hit ? 0 : 1) << c.x << "," << c.y;
        EXPECT_EQ(g->divers, c.hit ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(ControlsTest, DiveThatStartsOnTheShipHitsItInTheSameVisit) {
    auto m = addMinion(150, 490); // its slot lies on the ship
    seedWhere({nFire(1), nDive(1)}, [](const auto& d) { return d[0] != 1 && d[1] == 1; });
    g->handleMinions();
    EXPECT_EQ(g->player->health, 3);
    EXPECT_EQ(g->score, 5);
    EXPECT_EQ(g->divers, 0);
    EXPECT_EQ(CountList(*g->minions), 0);
    EXPECT_EQ(m->state, 1);
}

TEST_F(ControlsTest, DiverPastTheBottomRejoinsTheFormation) {
    g->player->x = 250.0f;
    auto diver = addMinion(23, 23, 1);
    diver->y = 490;
    diver->bx2 = 20;
    g->divers = 1;
    g->handleMinions(); // y 495
    g->handleMinions(); // y 500: still diving
    EXPECT_EQ(diver->y, 500);
    EXPECT_EQ(diver->state, 1);
    EXPECT_EQ(g->divers, 1);
    g->handleMinions(); // y 505: back in formation
    EXPECT_EQ(diver->state, 0);
    EXPECT_EQ(g->divers, 0);
    EXPECT_EQ(CountList(*g->minions), 1);
    g->handleMinions();
    EXPECT_EQ(diver->x, ox + 23);
    EXPECT_EQ(diver->y, oy + 23);
}

TEST_F(ControlsTest, ShipWhoseSlotIsBelowTheWindowEndsEveryDiveAtOnce) {
    // From the 22nd row on the slot lies at y 506 or more: no shot reaches it and a dive it
    // starts ends in the same visit, so such a level cannot be cleared.
    auto low = addMinion(23, 23 * 22);
    auto next = addMinion(46, 23);
    // Fire misses and the dive number hits for the low ship, then the same for the next one.
    g->difficulty = 18.0f; // dive odds 1 in 60
    seedWhere({nFire(18), nDive(18), nFire(18), nDive(18)},
              [](const auto& d) { return d[0] != 1 && d[1] == 1 && d[2] != 1 && d[3] == 1; });
    g->handleMinions();
    EXPECT_EQ(low->y, 506);
    EXPECT_EQ(low->state, 0);
    // The ship visited after it may already start the next dive.
    EXPECT_EQ(next->state, 1);
    EXPECT_EQ(g->divers, 1);

    addShot(low->x, 485, 0); // a player shot is first tested at y 485
    g->renderMinions();
    EXPECT_EQ(CountList(*g->minions), 2);
}
