// The game set up for measuring: the real start-up on the chosen backend, with scripted input
// and a manual clock, and the loads the benchmarks run at.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

enum class Backend { Recording, OpenGL };

// Runs the real start-up (window or recorder, pile from Data/ships, particle sprite, game
// object) on `backend` unless it is already up there. Input is scripted, the clock is manual,
// stepping 16 ms on each read, so the frame limiter's spin ends at its first check, and Flip
// does not sleep, so game::run and game::intro time the frame's own work.
// Returns false when the backend cannot open (no display for OpenGL).
bool UseWorld(Backend backend);
const char* BackendName(Backend backend);

// A fresh game object, empty lists and particles, formation at rest, a fixed random seed.
void FreshGame();

// Title screen in its steady state: runs the title's bubble handling until the bubble count
// no longer grows (the count a player sees after sitting on the title for a while).
void SettleTitle();
// The title screen with `count` bubbles spread over their whole rise; TopUpTitle spawns more
// below the window until there are `count` again.
void FillTitle(int count);
void TopUpTitle(int count);

// Play at difficulty `level` with `rows` rows of 7 enemies, `shots` enemy shots in flight and
// `particles` burst particles; TopUpPlay restores these counts (and the health) between frames
// so the load stays the same. With `boomEvery` above 0 a bigBoom of 361 particles is thrown
// every `boomEvery` frames on top.
struct PlayLoad {
    int level = 5;
    int rows = 5;
    int shots = 50;
    int particles = 1000;
    int boomEvery = 0;
};
void StartPlay(const PlayLoad& load);
void TopUpPlay(const PlayLoad& load);

// Waits until the GPU side (llvmpipe) has drawn everything sent so far.
void FinishDrawing();

// Per-frame figures from a list of durations.
struct FrameStats {
    double medianUs = 0, p99Us = 0, maxUs = 0, meanUs = 0;
};
FrameStats Summarise(std::vector<int64_t> nanos);

using BenchClock = std::chrono::steady_clock;
inline int64_t NanosSince(BenchClock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(BenchClock::now() - t0).count();
}
