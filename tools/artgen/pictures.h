// Every picture of the game's data directory and the routines that draw them.
#pragma once

#include "tools/artgen/canvas.h"

#include <functional>
#include <string>
#include <vector>

// Sprite drawings in their own design coordinates (the picture's pixels at scale 1), so a
// caller may also place them larger with Canvas::setTransform.
void drawBanana(Canvas& canvas);      // 22 x 14
void drawGreenship(Canvas& canvas);   // 20 x 20
void drawEye(Canvas& canvas);         // 20 x 20
void drawPie(Canvas& canvas);         // 20 x 20
void drawPurpleship(Canvas& canvas);  // 20 x 20
void drawPurpleship2(Canvas& canvas); // 20 x 20
void drawRedship(Canvas& canvas);     // 20 x 20

Canvas makeIntro();
Canvas makeGameover();
Canvas makeGlow();

struct Picture {
    std::string path; // relative to the data directory
    std::function<Canvas()> make;
};

// The full set, in the order they are written.
const std::vector<Picture>& pictures();
