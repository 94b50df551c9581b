/*
 * Creates the player's ship and draws its picture; moving and teleporting change nothing.
 */
#include "game/goodguy.h"

#include "game/globals.h"
#include "platform/draw2d.h"
#include "toolkit/graphic_pile.h"

std::shared_ptr<goodguy> goodguy::Create() {
    auto g = std::make_shared<goodguy>();
    g->x = 150.0f;
    // With height 500 this puts the ship at y = 490, near the bottom edge.
    g->y = static_cast<float>(height - 10);
    return g;
}

int goodguy::draw() {
    SetColor(255, 255, 255);
    SetAlpha(1.0);
    DrawImage(gfx->named("banana"), x, y, 0);
    return 0;
}

int goodguy::move() {
    return 0;
}

int goodguy::teleport() {
    return 0;
}
