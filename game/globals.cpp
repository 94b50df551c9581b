/*
 * Holds the shared graphics pile and the formation's sway position and direction, which game::run
 * updates.
 */
#include "game/globals.h"

#include "toolkit/graphic_pile.h"

std::shared_ptr<GraphicPile> gfx;

int ox = 0;
int oy = 0;
int dir = 0;
