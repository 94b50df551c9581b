// A straight segment between two integer points, with its direction in whole degrees.
#pragma once

#include <cstdint>
#include <memory>

class line {
  public:
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Direction from the second end toward the first, -179 to 180; set only by create.
    int angle = 0;

    static std::shared_ptr<line> create(int x1, int y1, int x2, int y2);

    // Draws the segment, end pixel included, and leaves the colour set.
    int draw(uint8_t r, uint8_t g, uint8_t b);
    // Twice the distance from the point to the segment, truncated toward zero.
    int distanceTo(int px, int py);

    // Has no line to work on, so it changes nothing.
    static int resetAngle();
};
