#include "particles/particle.h"

#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/maths.h"
#include "platform/random.h"

std::shared_ptr<List<particle>> particleList = CreateList<particle>();
std::shared_ptr<TImage> p1;
int niceParticles = 1;

namespace {

// Positions, sizes and the fade reach the drawing layer in single precision.
double single(double v) {
    return static_cast<float>(v);
}

void drawDot(const particle& p) {
    DrawOval(single(p.x - p.radius / 2.0), single(p.y - p.radius / 2.0), single(p.radius),
             single(p.radius));
}

} // namespace

int particle::create(double x, double y, double vx, double vy, int r, int g, int b, int life,
                     int ptype, double radius, double gravx, double gravy, int flicker,
                     int useLightBlend) {
    auto p = std::make_shared<particle>();
    p->x = x;
    p->y = y;
    p->vx = vx;
    p->vy = vy;
    p->r = r;
    p->g = g;
    p->b = b;
    p->life = life;
    p->startLife = life;
    p->ptype = ptype;
    p->radius = radius;
    p->gravx = gravx;
    p->gravy = gravy;
    p->flicker = flicker;
    p->useLightBlend = useLightBlend;
    ListAddLast(*particleList, std::move(p));
    return 0;
}

int particle::move() {
    life -= 1;
    if (ptype == 2) {
        // Sways up to 5 pixels around column vx, one full sway per 18 pixels of fall; ages
        // twice as fast.
        life -= 1;
        x = vx + 5.0 * Sin((y + radius) * 20.0);
        y += vy;
    } else {
        vx += gravx;
        vy += gravy;
        x += vx;
        y += vy;
    }
    if (life <= 0) {
        // A particle not owned by a shared_ptr cannot be in the list.
        if (auto self = weak_from_this().lock()) ListRemove(*particleList, self);
    }
    return 0;
}

int particle::draw() {
    if (useLightBlend == 1) SetBlend(4);
    SetColor(r, g, b);
    // The draw is taken whatever flicker holds, so every draw uses one random number.
    if (Rand(flicker, 1) == 1 && flicker > 0) SetColor(255, 255, 255);
    SetScale(1.0, 1.0);
    // A life of 0 at creation divides by zero; SetAlpha turns the NaN or -inf into 0.
    const double fade = static_cast<double>(life) / static_cast<double>(startLife);
    SetAlpha(single(fade));
    switch (ptype) {
    case 0:
        drawDot(*this);
        break;
    case 1:
        for (int i = 0; i < 4; ++i) {
            const int dy = Rand(4, 1);
            const int dx = Rand(4, 1);
            DrawOval(single(x + dx), single(y + dy), 4.0, 4.0);
        }
        break;
    case 2:
        DrawLine(single(x - 3.0), single(y), single(x + 3.0), single(y));
        break;
    case 3:
        SetAlpha(single(fade * 0.5));
        if (niceParticles == 1) {
            SetScale(single(radius / 40.0), single(radius / 40.0));
            // Without a sprite there is nothing to draw.
            if (p1) DrawImage(p1, single(x), single(y), 0);
            SetScale(1.0, 1.0);
        } else {
            drawDot(*this);
        }
        break;
    default:
        break;
    }
    SetAlpha(1.0);
    if (useLightBlend == 1) SetBlend(3);
    return 0;
}

int handleParticles() {
    // The walk holds each particle until its draw is done, so one that its move removed is
    // still drawn, at alpha 0.
    for (auto p : *particleList) {
        p->move();
        p->draw();
    }
    return 0;
}

int drawParticles() {
    for (auto p : *particleList)
        p->draw();
    return 0;
}
