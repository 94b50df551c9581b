// Rules of play: the keyboard, moving what moves, and the hit tests with what they cost.
#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "game/minion.h"
#include "platform/input.h"
#include "platform/maths.h"

namespace {

// Every hit test: within 10 px, the edge included.
bool inRange(double x1, double y1, double x2, double y2) {
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return Sqr(dx * dx + dy * dy) <= 10.0;
}

} // namespace

int game::handleControls() {
    if (KeyDown(37)) player->x -= 1.5f;
    if (KeyDown(39)) player->x += 1.5f;
    if (KeyHit(40)) player->teleport();
    // Space is asked every frame, so presses made while two shots fly are used up.
    if (KeyHit(32) > 0 && pos < 2) {
        ListAddLast(*bullets, bullet::Create(player->x, player->y, 0.0f, -5.0f, 0));
        pos += 1;
    }
    if (KeyHit(80)) {
        // Paused: nothing moves or is drawn until P is hit again.
        while (!KeyHit(80)) {
        }
    }
    if (player->x < 12.0f) player->x = 12.0f;
    if (player->x > width - 12) player->x = static_cast<float>(width - 12);
    return 0;
}

int game::handleMinions() {
    for (auto m : *minions) {
        m->move();
        if (m->state == 1 && inRange(m->x, m->y, player->x, player->y)) {
            // A diver that reaches the ship bursts on it.
            player->health -= 2;
            m->die();
            ListRemove(*minions, m);
            divers -= 1;
        }
        if (m->y > height && m->state == 1) {
            // Past the bottom edge: back to the formation.
            m->state = 0;
            divers -= 1;
        }
    }
    return 0;
}

int game::handleBullets() {
    for (auto b : *bullets) {
        b->move();
        if (b->y > height) ListRemove(*bullets, b);
    }
    return 0;
}

int game::kill(const std::shared_ptr<minion>& m) {
    m->die();
    ListRemove(*minions, m);
    return 0;
}

int game::renderMinions() {
    for (auto m : *minions) {
        m->draw();
        bool killed = false;
        for (auto b : *bullets) {
            if (b->btype == 0 && !killed && inRange(m->x, m->y, b->x, b->y)) {
                kill(m);
                killed = true;
                if (m->state == 1) divers -= 1;
                ListRemove(*bullets, b);
                pos -= 1;
            }
            if (b->btype == 1 && inRange(b->x, b->y, player->x, player->y)) {
                player->health -= 1;
                ListRemove(*bullets, b);
            }
        }
    }
    return 0;
}

int game::renderBullets() {
    for (auto b : *bullets) {
        b->draw();
        if (b->y < 0.0f) {
            ListRemove(*bullets, b);
            pos -= 1;
        }
    }
    return 0;
}
