#include "game/minion.h"

#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "particles/particle.h"
#include "platform/draw2d.h"
#include "platform/maths.h"
#include "platform/random.h"
#include "toolkit/graphic_pile.h"

#include <array>

std::shared_ptr<minion> minion::Create(int x, int y, int minionType) {
    auto m = std::make_shared<minion>();
    m->bx = m->x = x;
    m->by = m->y = y;
    m->minionType = minionType;
    return m;
}

int nFire(double d) {
    return static_cast<int>(550.0 - 50.0 * d);
}

int nDive(double d) {
    return static_cast<int>(1500.0 - 80.0 * d);
}

int minion::move() {
    const double d = zemrik->difficulty;
    if (state == 0) {
        x = ox + bx;
        y = oy + by;
        if (Rand(nFire(d), 1) == 1) shoot();
        // The dive number is drawn every frame, even while another ship dives.
        if (Rand(nDive(d), 1) == 1 && zemrik->divers == 0) {
            state = 1;
            bx2 = x;
            by2 = y;
            zemrik->divers = 1;
        }
    } else if (state == 1) {
        y += 5;
        // Weave 30 px either side of the dive column, phase by height (degrees).
        x = static_cast<int>(bx2 + 30.0 * Sin(y));
        // Home the column on a point 13 px left of the player.
        const double t = static_cast<double>(zemrik->player->x) - 13.0;
        if (bx2 > t) bx2 -= 2;
        if (bx2 < t) bx2 += 2;
        if (Rand(nFire(d), 1) == 1) shoot();
    }
    return 0;
}

int minion::draw() {
    static const std::array<const char*, 6> pictures = {"greenship",  "eye",         "pie",
                                                        "purpleship", "purpleship2", "redship"};
    // Only types 1 to 6 are ever made; any other has no picture.
    if (minionType < 1 || minionType > 6) return 0;
    const auto image = gfx->named(pictures[minionType - 1]);
    SetColor(255, 255, 255);
    SetAlpha(1.0);
    DrawImage(image, x, y, 0);
    return 0;
}

int minion::die() {
    const double gravity = 0.1f; // single precision, pulling downward
    for (int i = 0; i < 50; ++i) {
        const int a = Rand(360, 1);
        const float s = static_cast<float>(Rand(500, 1) / 100.0);
        particle::create(x, y, Cos(a) * s, Sin(a) * s, 128, 128, 255, 20, 0, 3.0, 0.0, gravity, 0,
                         0);
    }
    zemrik->score += state == 0 ? 1 : 5;
    return 0;
}

int minion::shoot() {
    const float vy = static_cast<float>(2.3f + 0.7f * static_cast<double>(zemrik->difficulty));
    ListAddLast(*zemrik->bullets,
                bullet::Create(static_cast<float>(x), static_cast<float>(y), 0.0f, vy, 1));
    return 0;
}
