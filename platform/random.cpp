#include "platform/random.h"

#include <algorithm>
#include <cmath>
#include <random> // Required for: std::mt19937 and the distributions

namespace {
std::mt19937& generator() {
    static std::mt19937 gen(0x5eed);
    return gen;
}
} // namespace

void SeedRnd(int seed) {
    generator().seed(static_cast<std::mt19937::result_type>(seed));
}

int Rand(int a, int b) {
    std::uniform_int_distribution<int> dist(std::min(a, b), std::max(a, b));
    return dist(generator());
}

double Rnd(double a, double b) {
    double lo = std::min(a, b), hi = std::max(a, b);
    if (!(lo < hi)) return lo; // an empty range (or NaN) has only its bound
    // Scale a [0, 1) draw; rounding may land on hi, which the range excludes.
    double r = lo + (hi - lo) * std::generate_canonical<double, 53>(generator());
    return r < hi ? r : std::nextafter(hi, lo);
}
