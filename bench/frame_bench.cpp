// The cost of whole frames at the heaviest loads, on the recording and the OpenGL backend.
// Each benchmark iteration is one frame; the counters give the per-frame median, 99th
// percentile and maximum in microseconds, the median and 99th percentile as a share of the
// 16 ms frame budget, heap allocations per frame and OpenGL draw calls per frame.
#include "bench/alloc_count.h"
#include "bench/gl_calls.h"
#include "bench/world.h"

#include "game/game.h"
#include "particles/particle.h"
#include "platform/backends/recording.h"
#include "platform/input_script.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr double kBudgetUs = 16000.0;

// Times `frame` once per iteration; `between` runs outside the timing before each frame.
void timeFrames(benchmark::State& state, const std::function<void()>& between,
                const std::function<void()>& frame) {
    std::vector<int64_t> nanos;
    nanos.reserve(state.max_iterations);
    // Warm-up frames outside the figures: llvmpipe compiles code for each new drawing state on
    // first use.
    for (int i = 0; i < 10; ++i) {
        between();
        ClearRecording();
        frame();
    }
    uint64_t allocations = 0, draws = 0;
    int64_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        between();
        ClearRecording();
        objects += CountList(*zemrik->bubbles) + CountList(*zemrik->bullets) +
                   CountList(*zemrik->minions) + CountList(*particleList);
        const uint64_t a0 = AllocationCount(), d0 = GLDrawCalls();
        state.ResumeTiming();
        const auto t0 = BenchClock::now();
        frame();
        nanos.push_back(NanosSince(t0));
        state.PauseTiming();
        allocations += AllocationCount() - a0;
        draws += GLDrawCalls() - d0;
        state.ResumeTiming();
    }
    const FrameStats s = Summarise(std::move(nanos));
    const double n = static_cast<double>(state.iterations());
    state.counters["median_us"] = s.medianUs;
    state.counters["p99_us"] = s.p99Us;
    state.counters["max_us"] = s.maxUs;
    state.counters["median_%16ms"] = 100.0 * s.medianUs / kBudgetUs;
    state.counters["p99_%16ms"] = 100.0 * s.p99Us / kBudgetUs;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["draws/frame"] = static_cast<double>(draws) / n;
    state.counters["objects"] = static_cast<double>(objects) / n;
}

bool open(benchmark::State& state, Backend backend) {
    if (UseWorld(backend)) return true;
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return false;
}

// The title screen through game::intro itself, Space scripted so that it returns after one
// frame.
void titleFrame(benchmark::State& state, Backend backend, int bubbles) {
    if (!open(state, backend)) return;
    FreshGame();
    if (bubbles > 0)
        FillTitle(bubbles);
    else
        SettleTitle();
    timeFrames(
        state,
        [bubbles] {
            if (bubbles > 0) TopUpTitle(bubbles);
            ScriptKeyPress(32);
        },
        [] { zemrik->intro(); });
}

// One frame of play through game::run itself.
void playFrame(benchmark::State& state, Backend backend, PlayLoad load) {
    if (!open(state, backend)) return;
    StartPlay(load);
    timeFrames(
        state, [load] { TopUpPlay(load); }, [] { zemrik->run(); });
}

// Frames per benchmark: 50 s of play on the recorder, 10 s on OpenGL, so that the program
// stays under a minute.
int framesFor(Backend b) {
    return b == Backend::Recording ? 3000 : 600;
}

void registerAll() {
    for (Backend b : {Backend::Recording, Backend::OpenGL}) {
        const std::string name = BackendName(b);
        benchmark::RegisterBenchmark(("title_steady/" + name).c_str(),
                                     [b](benchmark::State& s) { titleFrame(s, b, 0); })
            ->Iterations(framesFor(b))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("title_701_bubbles/" + name).c_str(),
                                     [b](benchmark::State& s) { titleFrame(s, b, 701); })
            ->Iterations(framesFor(b))
            ->Unit(benchmark::kMicrosecond);
        const PlayLoad level5{5, 5, 50, 1000, 0};
        benchmark::RegisterBenchmark(("level5_35x50x1000/" + name).c_str(),
                                     [b, level5](benchmark::State& s) { playFrame(s, b, level5); })
            ->Iterations(framesFor(b))
            ->Unit(benchmark::kMicrosecond);
        PlayLoad boom = level5;
        boom.boomEvery = 60;
        benchmark::RegisterBenchmark(("level5_35x50x1000_bigBoom/" + name).c_str(),
                                     [b, boom](benchmark::State& s) { playFrame(s, b, boom); })
            ->Iterations(framesFor(b))
            ->Unit(benchmark::kMicrosecond);
        // Level 5 of the first game has 8 rows.
        PlayLoad first = boom;
        first.rows = 8;
        benchmark::RegisterBenchmark(("level5_56x50x1000_bigBoom/" + name).c_str(),
                                     [b, first](benchmark::State& s) { playFrame(s, b, first); })
            ->Iterations(framesFor(b))
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
