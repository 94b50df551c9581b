/*
 * Thin wrappers over cmath that take and give angles in degrees, converting through pi / 180; Sqr
 * is a square root, not a square.
 */
#include "platform/maths.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

double Sin(double deg) {
    return std::sin(deg * kDegToRad);
}
double Cos(double deg) {
    return std::cos(deg * kDegToRad);
}
double ATan2(double y, double x) {
    return std::atan2(y, x) / kDegToRad;
}
double Sqr(double x) {
    return std::sqrt(x);
}
double Pow(double x, double y) {
    return std::pow(x, y);
}
