#include "particles/ring_burst.h"

#include "particles/particle.h"
#include "platform/maths.h"
#include "platform/random.h"

int bigBoom(int x, int y) {
    // Both 0 and 360 are included, so two particles leave along angle 0.
    for (int a = 0; a <= 360; ++a) {
        const double speed = Rnd(1.0, 3.0);
        const int green = Rand(255, 1);
        particle::create(x, y, Cos(a) * speed, Sin(a) * speed, 255, green, 0, 60, 0, 0.0, 0.0,
                         static_cast<double>(0.1f), 0, 1);
    }
    return 0;
}
