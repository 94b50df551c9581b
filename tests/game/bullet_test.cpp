// Shots and the player's ship.
#include "game_fixture.h"

using BulletTest = GameTest;

// When the player is to one side, a move sets vx to 0.15 times the difficulty toward the player,
// whatever vx was before. When the player is level with the shot, vx is left as it was. The shot
// then moves by the new vx and by its vy of 3, so y goes from 100 to 103.
TEST_F(BulletTest, EnemyShotSteersTowardThePlayer) {
    struct Case {
        float d, playerX, shotX, vx, expected;
    };
    const Case cases[] = {
        {1, 100, 150, 0, -0.15f},
        {1, 200, 150, 0, 0.15f},
        {1, 150, 150, 0, 0.0f},      // straight down while level with the player
        {5, 150, 150, 0.75f, 0.75f}, // level: keeps its last sideways speed
        {10, 200, 150, 0, 1.5f},
        // The 32-bit 0.15 times 11 rounds to 1.6500001, not the 1.65 of the 64-bit constant.
        {11, 100, 150, 0, -1.6500001f},
    };
    for (const auto& c : cases) {
        g->difficulty = c.d;
        g->player->x = c.playerX;
        auto b = bullet::Create(c.shotX, 100, c.vx, 3.0f, 1);
        b->move();
        EXPECT_EQ(b->vx, c.expected) << "level " << c.d << " player " << c.playerX;
        EXPECT_EQ(b->x, c.shotX + c.expected);
        EXPECT_EQ(b->y, 103.0f);
    }
}

// A player's shot does not follow the player at x 20: three moves at -5 take it from 490 to 475.
TEST_F(BulletTest, PlayerShotRisesStraight) {
    g->player->x = 20.0f;
    auto b = bullet::Create(150, 490, 0, -5, 0);
    for (int i = 0; i < 3; ++i)
        b->move();
    EXPECT_EQ(b->x, 150.0f);
    EXPECT_EQ(b->y, 475.0f);
}

// Each of the four 4-by-4 dots draws a y offset and then an x offset, each from 1 to 4, so every
// dot lies between 101.5 and 108.5 in x. Kind 0 is drawn with red 0 and green 80, kind 1 with red
// 50 and green 50. Blend 4 is used while drawing, and 3 is in force again after it.
TEST_F(BulletTest, ShotIsFourDotsInLightBlendWithinItsBox) {
    for (int btype : {0, 1}) {
        ClearRecording();
        SetBlend(3);
        SetAlpha(0.4); // a shot leaves the alpha alone: drawn at what was set, and kept
        const auto draws = upcoming(7 + btype, {4, 4, 4, 4, 4, 4, 4, 4});
        bullet::Create(100.5f, 200, 0, 0, btype)->draw();
        const auto& calls = RecordedCalls();
        ASSERT_EQ(calls.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const auto& dot = calls[i];
            EXPECT_EQ(dot.kind, PrimitiveKind::Oval);
            EXPECT_EQ(dot.y, 200 + draws[2 * i]);       // y offset first
            EXPECT_EQ(dot.x, 100.5 + draws[2 * i + 1]); // then x
            EXPECT_EQ(dot.w, 4);
            EXPECT_EQ(dot.h, 4);
            EXPECT_GE(dot.x, 101.5);
            EXPECT_LE(dot.x + dot.w, 108.5);
            EXPECT_EQ(dot.state.blend, 4);
            EXPECT_EQ(dot.state.r, btype == 0 ? 0 : 50);
            EXPECT_EQ(dot.state.g, btype == 0 ? 80 : 50);
            EXPECT_EQ(dot.state.alpha, 0.4);
        }
        EXPECT_EQ(GetBlend(), 3);
        EXPECT_EQ(GetAlpha(), 0.4);
    }
}

// A ship made on its own has health 0; the game's player has 5. Drawing it sets the colour to
// white and the alpha to 1, whatever was set before.
TEST_F(BulletTest, ShipStartsAtTheBottomAndDrawsItsPicture) {
    auto ship = goodguy::Create();
    EXPECT_EQ(ship->x, 150.0f);
    EXPECT_EQ(ship->y, 490.0f);
    EXPECT_EQ(ship->health, 0);

    SetColor(9, 9, 9);
    SetAlpha(0.25);
    ship->draw();
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const auto& call = RecordedCalls()[0];
    EXPECT_EQ(call.image, gfx->named("banana"));
    EXPECT_EQ(call.x, 150);
    EXPECT_EQ(call.y, 490);
    EXPECT_EQ(call.state.r, 255);
    EXPECT_EQ(call.state.alpha, 1.0);
}
