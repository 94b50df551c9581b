// Globals of the game shared by its actors: window size, picture pile and formation offset.
#pragma once

#include <memory>

class GraphicPile;

// The window size in pixels; actors are placed, clamped and dropped by it.
inline constexpr int width = 300;
inline constexpr int height = 500;

// Every picture of Data/ships, under its file name without extension.
extern std::shared_ptr<GraphicPile> gfx;

// Formation offset: ox sways between 0 and 126, oy stays 0.
extern int ox;
extern int oy;
// Sway direction: 0 while ox grows, 1 while it shrinks.
extern int dir;
