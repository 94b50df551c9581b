// A shot: the player's rises straight up, an enemy's falls and drifts toward the player.
#pragma once

#include <memory>

class bullet {
  public:
    float x = 0.0f; // reference point; the dots are drawn 1 to 4 px right of and below it
    float y = 0.0f;
    float vx = 0.0f; // pixels per frame
    float vy = 0.0f;
    int btype = 0; // 0 the player's, 1 an enemy's

    static std::shared_ptr<bullet> Create(float x, float y, float vx, float vy, int btype);

    // Steers an enemy shot toward the player, then moves by the velocity.
    int move();
    // Four random dots in light blend; leaves blend mode 3.
    int draw();
};
