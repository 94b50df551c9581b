// The millisecond clock, real or manual (for tests).
#pragma once

// Milliseconds since the system started (the monotonic clock's origin); a 32-bit value that
// wraps. The manual clock gives whatever a test set.
int MilliSecs();

// Switches to a manual clock at `start`; each MilliSecs() read then advances it by `autoStep`,
// so a busy wait on the clock still ends.
void UseManualClock(int start, int autoStep = 0);
// Moves the manual clock forward by `ms` (wrapping).
void AdvanceClock(int ms);
// Back to the real clock.
void UseRealClock();
