#include "platform/clock.h"

#include <chrono>
#include <cstdint>

namespace {
struct ClockState {
    bool manual = false;
    uint32_t now = 0; // unsigned so that stepping past the top wraps without overflow
    uint32_t step = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// Counts from the monotonic clock's own origin (on Linux, the system's start), not from the
// process's: the first read differs from one run to the next, so a seed taken from it does too.
uint32_t realMillis() {
    auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceOrigin).count());
}
} // namespace

int MilliSecs() {
    ClockState& s = state();
    if (!s.manual) return static_cast<int>(realMillis());
    uint32_t t = s.now;
    s.now += s.step;
    return static_cast<int>(t);
}

void UseManualClock(int start, int autoStep) {
    state() = {true, static_cast<uint32_t>(start), static_cast<uint32_t>(autoStep)};
}

void AdvanceClock(int ms) {
    state().now += static_cast<uint32_t>(ms);
}

void UseRealClock() {
    state() = {};
}
