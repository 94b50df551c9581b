/*
 * Builds the shared world the benchmarks run in and keeps it at a set load between measured
 * frames. UseWorld starts the platform and game data once per backend and must run before the
 * other helpers; FreshGame rebuilds the game object and resets the global drawing state. The title
 * and play helpers fill bubbles, enemies, shots and particles to a load and top them up after each
 * frame consumes some. Summarise turns the per-frame times into the reported figures.
 */
#include "bench/world.h"

#include "game/bubble.h"
#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "game/startup.h"
#include "particles/particle.h"
#include "particles/ring_burst.h"
#include "platform/backends/recording.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/input_script.h"
#include "platform/maths.h"
#include "platform/random.h"
#include "platform/window.h"
#include "toolkit/render_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <optional>

namespace {
// The backend the world is running on; left empty after a failed OpenGL start, so the next
// UseWorld call tries start-up again.
std::optional<Backend> current;
} // namespace

const char* BackendName(Backend backend) {
    return backend == Backend::OpenGL ? "opengl" : "recording";
}

bool UseWorld(Backend backend) {
    // A repeat call for the same backend keeps the world as it is; switching backends runs the
    // whole start-up again.
    if (current == backend) return true;
    current.reset();
    if (backend == Backend::Recording)
        UseRecordingBackend();
    else
        UseOpenGLBackend();
    UseScriptedInput();
    UseManualClock(100000, 16);
    SetFlipPacing(false); // Flip shows the frame without sleeping to its schedule
    startUp(ZEMRIK_SOURCE_DIR "/Data");
    // The recording backend needs no window; OpenGL counts as open only if a window with nonzero
    // width came up.
    const bool open = backend == Backend::Recording || GraphicsWidth() > 0;
    if (open) current = backend;
    FreshGame();
    return open;
}

void FreshGame() {
    particleList = CreateList<particle>();
    ox = oy = dir = 0;
    // A fixed seed, so every benchmark starts from the same random sequence.
    SeedRnd(1);
    zemrik = game::Create();
    SetBlend(3);
    SetAlpha(1.0);
    makeFilled();
    ClearRecording();
}

void SettleTitle() {
    // Bubbles live at most 701 title frames; after that spawns and drops balance.
    for (int i = 0; i < 1500; ++i)
        zemrik->handleBubbles();
}

void FillTitle(int count) {
    ClearList(*zemrik->bubbles);
    for (int i = 0; i < count; ++i) {
        const int size = Rand(50, 1);
        const float speed = static_cast<float>(Rand(6, 1));
        const float y = static_cast<float>(Rand(600, -100));
        ListAddLast(*zemrik->bubbles, bubble::Create(Rand(width, 1), y, 0.0f, -speed, size));
    }
}

void TopUpTitle(int count) {
    // New bubbles start at height + 2 * size, twice their own size past the bottom edge, and move
    // with negative vy.
    while (CountList(*zemrik->bubbles) < count) {
        const int size = Rand(50, 1);
        const float speed = static_cast<float>(Rand(6, 1));
        ListAddLast(*zemrik->bubbles,
                    bubble::Create(Rand(width, 1), height + 2 * size, 0.0f, -speed, size));
    }
}

void StartPlay(const PlayLoad& load) {
    FreshGame();
    SettleTitle(); // the bubbles of the title rise on into play
    zemrik->difficulty = static_cast<float>(load.level);
    zemrik->eh = load.rows;
    zemrik->populate();
    TopUpPlay(load);
}

void TopUpPlay(const PlayLoad& load) {
    game& g = *zemrik;
    g.player->health = 5;
    // Fewer than 7 enemies per row (35 for 5 rows) clears and repopulates the whole formation,
    // with divers reset to 0.
    if (CountList(*g.minions) < 7 * load.rows) {
        ClearList(*g.minions);
        g.eh = load.rows;
        g.populate();
        g.divers = 0;
    }
    // At difficulty 5 this is 2.3 + 3.5 = 5.8.
    const float vy = static_cast<float>(2.3f + 0.7f * static_cast<double>(g.difficulty));
    while (CountList(*g.bullets) < load.shots)
        ListAddLast(*g.bullets, bullet::Create(Rand(290, 10), Rand(480, 0), 0.0f, vy, 1));
    // Burst particles of shot-down enemies, at all ages so that some expire every frame.
    while (CountList(*particleList) < load.particles) {
        const int a = Rand(360, 1);
        const double s = Rand(500, 1) / 100.0;
        particle::create(Rand(280, 20), Rand(400, 20), Cos(a) * s, Sin(a) * s, 128, 128, 255,
                         Rand(20, 1), 0, 3.0, 0.0, 0.1f, 0, 0);
    }
    // With boomEvery 60, a burst comes on frames 0, 60, 120 and so on; 0 turns bursts off.
    if (load.boomEvery > 0 && g.frame % load.boomEvery == 0) bigBoom(150, 250);
}

void FinishDrawing() {
    // glFinish makes the timing include the rendering OpenGL has queued; the recording backend has
    // nothing queued.
    if (!UsingRecordingBackend()) glFinish();
}

FrameStats Summarise(std::vector<int64_t> nanos) {
    FrameStats s;
    if (nanos.empty()) return s;
    std::sort(nanos.begin(), nanos.end());
    auto at = [&](double q) {
        // The index is q * (n - 1) rounded down: with 600 frames the median is sorted entry 299
        // and the 99th percentile entry 593. An empty input returns a default FrameStats.
        const size_t i = std::min(nanos.size() - 1, static_cast<size_t>(q * (nanos.size() - 1)));
        return nanos[i] / 1000.0;
    };
    s.medianUs = at(0.5);
    s.p99Us = at(0.99);
    s.maxUs = nanos.back() / 1000.0;
    double sum = 0;
    for (int64_t n : nanos)
        sum += static_cast<double>(n);
    s.meanUs = sum / static_cast<double>(nanos.size()) / 1000.0;
    return s;
}
