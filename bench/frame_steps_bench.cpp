// The pieces of a frame, each timed alone so that a regression can be traced to one of them.
// Drawing pieces run on the recording backend (the game's own work and the drawing layer) and
// on OpenGL under Xvfb, where each iteration ends with glFinish so that llvmpipe's rendering
// is counted too. Counters give heap allocations per call.
#include "bench/alloc_count.h"
#include "bench/world.h"

#include "game/bubble.h"
#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "game/minion.h"
#include "particles/particle.h"
#include "particles/ring_burst.h"
#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/maths.h"
#include "platform/random.h"
#include "toolkit/graphic_pile.h"
#include "toolkit/render_state.h"

#include <benchmark/benchmark.h>

namespace {

bool open(benchmark::State& state, Backend backend) {
    if (UseWorld(backend)) return true;
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return false;
}

// Runs `body` once per iteration, with `prepare` outside the timing before it; reports the
// allocations made by `body`.
template <class Prepare, class Body>
void timeCalls(benchmark::State& state, Prepare prepare, Body body) {
    // Warm-up outside the figures: llvmpipe compiles code for each new drawing state on first use.
    for (int i = 0; i < 3; ++i) {
        prepare();
        ClearRecording();
        body();
        FinishDrawing();
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        ClearRecording();
        const uint64_t a0 = AllocationCount();
        state.ResumeTiming();
        body();
        FinishDrawing();
        state.PauseTiming();
        allocations += AllocationCount() - a0;
        state.ResumeTiming();
    }
    state.counters["allocs/call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Burst particles as shot-down enemies throw them (life 20, so a twentieth expire per call),
// topped up to `count` between calls.
void topUpBurstParticles(int count) {
    while (CountList(*particleList) < count) {
        const int a = Rand(360, 1);
        const double s = Rand(500, 1) / 100.0;
        particle::create(Rand(280, 20), Rand(400, 20), Cos(a) * s, Sin(a) * s, 128, 128, 255,
                         Rand(20, 1), 0, 3.0, 0.0, 0.1f, 0, 0);
    }
}

void BM_handleParticles(benchmark::State& state, Backend backend) {
    if (!open(state, backend)) return;
    FreshGame();
    const int count = static_cast<int>(state.range(0));
    topUpBurstParticles(count);
    timeCalls(
        state, [count] { topUpBurstParticles(count); }, [] { handleParticles(); });
    state.counters["particles"] = count;
}

// 361 ring particles that all expire in the same call, behind `older` long-lived particles:
// each removal walks the list from its head to find the particle.
void BM_handleParticlesRingExpiry(benchmark::State& state, Backend backend) {
    if (!open(state, backend)) return;
    FreshGame();
    const int older = static_cast<int>(state.range(0));
    timeCalls(
        state,
        [older] {
            particleList = CreateList<particle>();
            for (int i = 0; i < older; ++i)
                particle::create(150, 250, 0, 0, 128, 128, 255, 1000, 0, 3.0, 0, 0, 0, 0);
            bigBoom(150, 250);
            for (auto p : *particleList)
                if (p->useLightBlend == 1) p->life = 1;
        },
        [] { handleParticles(); });
}

// 35 enemies and 100 shots (2 of the player's, 98 of the enemies') placed so that nothing
// hits: every enemy is tested against every shot, as in every frame.
void BM_renderMinions(benchmark::State& state, Backend backend) {
    if (!open(state, backend)) return;
    FreshGame();
    zemrik->difficulty = 5.0f;
    zemrik->eh = 5;
    zemrik->populate();
    for (int i = 0; i < 100; ++i) {
        const int btype = i < 2 ? 0 : 1;
        const float x = static_cast<float>(10 + (i * 37) % 280);
        const float y = btype == 0 ? 300.0f : 200.0f + static_cast<float>(i % 20) * 10.0f;
        ListAddLast(*zemrik->bullets, bullet::Create(x, y, 0.0f, btype == 0 ? -5.0f : 5.8f, btype));
    }
    zemrik->player->x = 20.0f; // away from every enemy shot
    for (auto m : *zemrik->minions) {
        m->x = m->bx;
        m->y = m->by;
    }
    timeCalls(
        state, [] {}, [] { zemrik->renderMinions(); });
    state.counters["tests"] = CountList(*zemrik->minions) * CountList(*zemrik->bullets);
}

// 700 bubbles in the window, standing still (speed 0), on a frame that spawns none: the walk
// and move of every bubble plus the size draw. Spawning and dropping are one bubble each.
void BM_handleBubbles(benchmark::State& state) {
    if (!open(state, Backend::Recording)) return;
    FreshGame();
    FillTitle(700);
    for (auto b : *zemrik->bubbles)
        b->vy = 0.0f;
    zemrik->frame = 1;
    timeCalls(
        state, [] {}, [] { zemrik->handleBubbles(); });
}

// 700 rings of sizes 1 to 50 spread over the window.
void BM_renderbubbles(benchmark::State& state, Backend backend) {
    if (!open(state, backend)) return;
    FreshGame();
    SeedRnd(7);
    for (int i = 0; i < 700; ++i)
        ListAddLast(*zemrik->bubbles,
                    bubble::Create(Rand(width, 1), Rand(height, 1), 0.0f, -1.0f, Rand(50, 1)));
    timeCalls(
        state, [] {}, [] { zemrik->renderbubbles(); });
}

// One lookup on the game's pile (Data/ships), by a name given as text as the game does.
void BM_named(benchmark::State& state) {
    if (!open(state, Backend::Recording)) return;
    if (state.range(0) >= gfx->count) {
        state.SkipWithError("the pile has fewer entries");
        return;
    }
    const std::string name = gfx->names.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(name + " (entry " + std::to_string(state.range(0) + 1) + " of " +
                   std::to_string(gfx->count) + ")");
    const char* text = name.c_str();
    uint64_t a0 = AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(gfx->named(text));
    state.counters["allocs/call"] =
        static_cast<double>(AllocationCount() - a0) / static_cast<double>(state.iterations());
}

// 100 rings of one size in the bubbles' state (light blend, grey, outline mode), lines
// smoothed as start-up sets them; and the same ovals filled, for comparison.
void BM_DrawOvalRings(benchmark::State& state, Backend backend, bool outline) {
    if (!open(state, backend)) return;
    const double size = static_cast<double>(state.range(0));
    timeCalls(
        state, [] {},
        [size, outline] {
            SetBlend(4);
            SetColor(30, 30, 30);
            if (outline) makeEmpty();
            for (int i = 0; i < 100; ++i)
                DrawOval((i * 29) % 250, (i * 53) % 450, size, size);
            makeFilled();
            SetBlend(3);
        });
}

// 2000 filled dots of diameter 3 as burst particles draw them, with one alpha for all or a
// different alpha (fade) for each, to show what a per-particle colour change costs.
void BM_Dots(benchmark::State& state, Backend backend, bool fade) {
    if (!open(state, backend)) return;
    timeCalls(
        state, [] {},
        [fade] {
            SetColor(128, 128, 255);
            for (int i = 0; i < 2000; ++i) {
                if (fade) SetAlpha((i % 20 + 1) / 20.0);
                DrawOval(20 + (i * 29) % 260, 20 + (i * 53) % 380, 3.0, 3.0);
            }
            SetAlpha(1.0);
        });
}

void registerAll() {
    for (Backend b : {Backend::Recording, Backend::OpenGL}) {
        const std::string n = BackendName(b);
        for (bool fade : {false, true})
            benchmark::RegisterBenchmark(
                ("dots_x2000/" + n + (fade ? "/fading" : "/same_alpha")).c_str(),
                [b, fade](benchmark::State& s) { BM_Dots(s, b, fade); })
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("handleParticles/" + n).c_str(),
                                     [b](benchmark::State& s) { BM_handleParticles(s, b); })
            ->Arg(2000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("handleParticles_ringExpiry/" + n).c_str(),
            [b](benchmark::State& s) { BM_handleParticlesRingExpiry(s, b); })
            ->Arg(0)
            ->Arg(1000)
            ->Arg(2000)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("renderMinions_35x100/" + n).c_str(),
                                     [b](benchmark::State& s) { BM_renderMinions(s, b); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("renderbubbles_700/" + n).c_str(), [b](benchmark::State& s) {
            BM_renderbubbles(s, b);
        })->Unit(benchmark::kMicrosecond);
        for (bool outline : {true, false})
            benchmark::RegisterBenchmark(
                ("DrawOval_x100/" + n + (outline ? "/outline" : "/filled")).c_str(),
                [b, outline](benchmark::State& s) { BM_DrawOvalRings(s, b, outline); })
                ->Arg(4)
                ->Arg(16)
                ->Arg(50)
                ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("handleBubbles_700", BM_handleBubbles)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GraphicPile_named", BM_named)->DenseRange(0, 8);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
