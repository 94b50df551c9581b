/*
 * Creates bubbles, moves them by their own velocity and draws them as outlines. Each frame the
 * game's bubble handler advances the list, drops any bubble that has risen above -100 and, every
 * third frame, adds a new one below the window. The renderer then draws the list. Drawing switches
 * to blend 4 and outline mode, and puts back filled mode and blend 3 before it returns.
 */
#include "game/bubble.h"

#include "game/game.h"
#include "game/globals.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "toolkit/render_state.h"

std::shared_ptr<bubble> bubble::Create(float x, float y, float vx, float vy, int size) {
    auto b = std::make_shared<bubble>();
    b->x = x;
    b->y = y;
    b->vx = vx;
    b->vy = vy;
    b->size = size;
    return b;
}

int bubble::move() {
    x += vx;
    y += vy;
    return 0;
}

int bubble::draw() {
    SetBlend(4);
    SetColor(30, 30, 30);
    makeEmpty();
    const int h = size / 2;
    DrawOval(static_cast<float>(x - h), static_cast<float>(y - h), size, size);
    makeFilled();
    SetBlend(3);
    return 0;
}

// Moves the bubbles, drops those above -100 and spawns one below the window every third frame.
int game::handleBubbles() {
    for (auto b : *bubbles) {
        b->move();
        if (b->y < -100.0f) ListRemove(*bubbles, b);
    }
    const int size = Rand(50, 1); // drawn whether or not a bubble is spawned
    if (frame % 3 == 0) {
        const int r = Rand(6, 1);
        // A bubble starts 2*size below the bottom edge, so its top (y minus half the size) is
        // 1.5*size below the window and it is out of sight when spawned.
        const int y = height + 2 * size;
        const int x = Rand(width, 1);
        ListAddLast(*bubbles, bubble::Create(x, y, 0.0f, -r, size));
    }
    return 0;
}

int game::renderbubbles() {
    for (auto b : *bubbles)
        b->draw();
    return 0;
}
