// A faint grey ring rising behind the play field.
#pragma once

#include <memory>

class bubble {
  public:
    float x = 0.0f; // centre
    float y = 0.0f;
    float vx = 0.0f; // pixels per frame
    float vy = 0.0f;
    int size = 0; // diameter

    static std::shared_ptr<bubble> Create(float x, float y, float vx, float vy, int size);

    int move();
    // An outlined oval in light blend; leaves polygons filled and blend mode 3.
    int draw();
};
