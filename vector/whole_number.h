// Conversions of reals to whole numbers that truncate toward zero like a plain cast, but stay
// defined for values a 32-bit int cannot hold.
#pragma once

#include <climits>
#include <cmath>

// Truncates toward zero; values beyond the int range give its nearest end, NaN gives 0.
inline int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}
