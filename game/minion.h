// An enemy ship: holds its slot in the swaying formation or dives weaving toward the player.
#pragma once

#include <memory>

class minion {
  public:
    int x = 0; // centre in this frame
    int y = 0;
    int bx = 0; // formation slot, relative to (ox, oy)
    int by = 0;
    int state = 0;      // 0 in formation, 1 diving
    int bx2 = 0;        // dive column, steered toward the player
    int by2 = 0;        // y where the dive started
    int minionType = 0; // 1 to 6, selects the picture

    static std::shared_ptr<minion> Create(int x, int y, int minionType);

    // One frame of movement, with the random fire and dive tests.
    int move();
    int draw();
    // A burst of 50 particles and the score: 1 in formation, 5 diving.
    int die();
    // Appends an enemy shot at the ship's centre to the game's shots.
    int shoot();
};

// Odds of the one-in-n tests at level d: n for firing and for starting a dive.
int nFire(double d);
int nDive(double d);
