// The particle sprite: a soft white glow, brightest in the middle and fading to nothing
// at its rim, so that the particle's colour tints it.
#include "tools/artgen/pictures.h"

#include "tools/artgen/shapes.h"

#include <cmath>

Canvas makeGlow() {
    Canvas canvas(40, 40);
    canvas.fill(circle(20, 20, 20), [](double x, double y) {
        double t = std::hypot(x - 20, y - 20) / 20;
        double falloff = (1 - t) * (1 - t);
        return Rgba{255, 255, 255, falloff * (0.75 + 0.25 * (1 - t))};
    });
    return canvas;
}
