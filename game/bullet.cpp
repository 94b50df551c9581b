#include "game/bullet.h"

#include "game/game.h"
#include "game/goodguy.h"
#include "platform/draw2d.h"
#include "platform/random.h"

std::shared_ptr<bullet> bullet::Create(float x, float y, float vx, float vy, int btype) {
    auto b = std::make_shared<bullet>();
    b->x = x;
    b->y = y;
    b->vx = vx;
    b->vy = vy;
    b->btype = btype;
    return b;
}

int bullet::move() {
    if (btype == 1) {
        // Sideways speed grows with the level: 0.15 px per frame per level, flipping at once
        // when the player crosses the shot's column.
        const double d = zemrik->difficulty;
        const float px = zemrik->player->x;
        if (px < x)
            vx = static_cast<float>(-0.15f * d);
        else if (px > x)
            vx = static_cast<float>(0.15f * d);
    }
    x += vx;
    y += vy;
    return 0;
}

int bullet::draw() {
    SetBlend(4);
    if (btype == 0)
        SetColor(0, 80, 0);
    else
        SetColor(50, 50, 50);
    for (int i = 0; i < 4; ++i) {
        const int dy = Rand(4, 1);
        const int dx = Rand(4, 1);
        DrawOval(static_cast<float>(x + dx), static_cast<float>(y + dy), 4, 4);
    }
    SetBlend(3);
    return 0;
}
