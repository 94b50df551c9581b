#include "vector/line.h"

#include "platform/draw2d.h"
#include "platform/maths.h"
#include "vector/whole_number.h"

#include <cmath>

std::shared_ptr<line> line::create(int x1, int y1, int x2, int y2) {
    auto l = std::make_shared<line>();
    l->x1 = x1;
    l->y1 = y1;
    l->x2 = x2;
    l->y2 = y2;
    // Differences in 64 bits so that no pair of ends overflows; +0.0 for a zero y difference
    // keeps a first end straight to the left at 180, not -180.
    double dy = static_cast<double>(static_cast<long long>(y1) - y2);
    double dx = static_cast<double>(static_cast<long long>(x1) - x2);
    l->angle = truncateToInt(ATan2(dy, dx));
    return l;
}

int line::draw(uint8_t r, uint8_t g, uint8_t b) {
    SetColor(r, g, b);
    DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
             static_cast<float>(y2));
    return 0;
}

int line::distanceTo(int px, int py) {
    const float dx = static_cast<float>(static_cast<long long>(x2) - x1);
    const float dy = static_cast<float>(static_cast<long long>(y2) - y1);
    const double lengthSquared = std::pow(dx, 2.0) + std::pow(dy, 2.0);
    // The dot product in doubles: exact while coordinate differences stay below 2^26, and
    // defined for any int coordinates, where 32-bit products would overflow.
    const double dot = (static_cast<double>(px) - x1) * (static_cast<double>(x2) - x1) +
                       (static_cast<double>(py) - y1) * (static_cast<double>(y2) - y1);
    float t = static_cast<float>(dot / lengthSquared);
    if (t > 1) t = 1;
    if (t < 0 || std::isnan(t)) t = 0; // a zero-length segment gives 0 / 0
    const float cx = static_cast<float>(x1) + t * dx;
    const float cy = static_cast<float>(y1) + t * dy;
    const double distanceSquared =
        std::pow(static_cast<double>(cx) - px, 2.0) + std::pow(static_cast<double>(cy) - py, 2.0);
    return truncateToInt(2.0 * Sqr(distanceSquared));
}

int line::resetAngle() {
    return 0;
}
