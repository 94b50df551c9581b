// Short-lived coloured dots, speckles, dashes and sprites held in one global list.
// particle::create appends a new particle; handleParticles moves, ages, drops and draws them
// once per frame.
#pragma once

#include <memory>

#include "platform/list.h"

class TImage;

class particle : public std::enable_shared_from_this<particle> {
  public:
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0; // kind 2: the column the particle sways around
    double vy = 0.0;
    double radius = 0.0; // kinds 0, 3: oval diameter; kind 2: sway phase offset
    int ptype = 0;       // 0 dot, 1 four speckles, 2 swaying dash, 3 sprite; others draw nothing
    int r = 0;
    int g = 0;
    int b = 0;
    int life = 0; // frames left
    double gravx = 0.0;
    double gravy = 0.0;
    int startLife = 0;     // life at creation, the fade's divisor
    int flicker = 0;       // above 0: white with chance 1 in flicker on each draw
    int useLightBlend = 0; // 1: drawn additively (blend 4), then blend 3 is set

    // Makes a particle from these values and appends it to particleList. Returns 0.
    static int create(double x, double y, double vx, double vy, int r, int g, int b, int life,
                      int ptype, double radius, double gravx, double gravy, int flicker,
                      int useLightBlend);

    // Draws the particle faded by life / startLife. Returns 0.
    int draw();
    // Ages and moves the particle; removes it from particleList once its life is used up.
    // Returns 0.
    int move();
};

// Live particles, oldest first. Start-up replaces it with a fresh empty list.
extern std::shared_ptr<List<particle>> particleList;
// The sprite of kind-3 particles, drawn from its top-left corner; may hold no image.
extern std::shared_ptr<TImage> p1;
// 1: kind 3 draws the sprite; otherwise it draws the kind-0 oval.
extern int niceParticles;

// Moves and then draws every particle in list order; a particle dropped by its own move is
// still drawn in that pass, at alpha 0. Returns 0.
int handleParticles();
// Draws every particle in list order without moving or ageing any. Returns 0.
int drawParticles();
