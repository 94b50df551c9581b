// The player's ship.
#pragma once

#include <memory>

class goodguy {
  public:
    float x = 0.0f; // centre
    float y = 0.0f;
    int health = 0;

    // A ship at (150, height - 10) with health 0.
    static std::shared_ptr<goodguy> Create();

    // Draws the "banana" picture centred on the ship.
    int draw();
    int move();
    // Asked for by Down; does nothing.
    int teleport();
};
