// The real program with a trace of its shown frames, for frame pacing and start-up figures.
// It is game/main.cpp linked with the linker's --wrap for a few calls, so nothing in the game
// or the platform changes: SDL_GL_SwapWindow (the moment a frame is handed to the X server:
// "shown"), game::run (start of each frame of play), Flip (end of the frame's own work),
// glFinish (rendering the frame before Flip's sleep, counted as work) and WaitKey (the
// game-over wait, excluded from the pacing figures).
//
// ZEMRIK_TRACE_FIRST_FRAME=1: print the CLOCK_MONOTONIC times (ns) at which main was entered
// and the first title frame was shown, then those of the steps between (SDL's video started,
// window, OpenGL context, first Flip, its rendering started and ended, its swap started), and
// exit at once (used by startup_time). Otherwise the pacing report is printed to stdout when
// the program ends; ZEMRIK_TRACE_DUMP=file also writes each frame of play to the file.
#include "game/startup.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

class game;

extern "C" {
void __real_SDL_GL_SwapWindow(SDL_Window* window);
int __real_SDL_InitSubSystem(Uint32 flags);
SDL_Window* __real_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
SDL_GLContext __real_SDL_GL_CreateContext(SDL_Window* window);
void __real_glFinish();
int __real__ZN4game3runEv(game* self);
void __real__Z4Flipi(int sync);
int __real__Z7WaitKeyv();
}

namespace {

int64_t nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Shown {
    int64_t at;     // swap returned
    bool playing;   // shown by a frame of play (not the title)
    bool afterWait; // a game-over wait came between this frame and the one before
};

struct Work {
    int64_t untilFlip; // from the start of game::run to its Flip
    int64_t finish;    // rendering inside that Flip, before its sleep
    int64_t swap;      // the swap inside that Flip
    int64_t swapStart; // when that swap began (the end of Flip's sleep)
};

struct Trace {
    std::vector<Shown> shown;
    std::vector<Work> work;
    bool playing = false;
    bool waited = false;
    int waits = 0;
    int64_t runStart = 0, flipStart = 0, finishTime = 0, swapTime = 0, swapStart = 0;
    bool firstFrameOnly = false;
    // Start-up: main entered, SDL's video started, the window made, the OpenGL context made,
    // the first frame's Flip entered (pictures loaded and the frame built), its rendering
    // started and ended, its swap started.
    int64_t mainEntry = 0, videoUp = 0, windowUp = 0, contextUp = 0, firstFlip = 0,
            firstFinishStart = 0, firstFinishEnd = 0;
};

Trace& trace() {
    static Trace t;
    return t;
}

double ms(int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

double percentile(std::vector<int64_t> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return ms(v[std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1)))]);
}

void reportLine(const char* what, const std::vector<int64_t>& v) {
    if (v.empty()) {
        std::printf("%-28s none\n", what);
        return;
    }
    double sum = 0;
    int over20 = 0;
    for (int64_t x : v) {
        sum += ms(x);
        if (x > 20000000) ++over20;
    }
    std::printf("%-28s n=%zu mean=%.3f median=%.3f p99=%.3f max=%.3f over20ms=%d (ms)\n", what,
                v.size(), sum / static_cast<double>(v.size()), percentile(v, 0.5),
                percentile(v, 0.99), percentile(v, 1.0), over20);
}

void report() {
    const Trace& t = trace();
    std::vector<int64_t> title, play;
    int64_t playStart = 0, playEnd = 0;
    for (size_t i = 1; i < t.shown.size(); ++i) {
        const Shown& s = t.shown[i];
        const int64_t gap = s.at - t.shown[i - 1].at;
        if (!s.playing)
            title.push_back(gap);
        else if (t.shown[i - 1].playing && !s.afterWait)
            play.push_back(gap);
        if (s.playing && playStart == 0) playStart = s.at;
        if (s.playing) playEnd = s.at;
    }
    std::vector<int64_t> work, finish, swap;
    for (const Work& w : t.work) {
        work.push_back(w.untilFlip + w.finish + w.swap);
        finish.push_back(w.finish);
        swap.push_back(w.swap);
    }
    std::printf("frame pacing (intervals between shown frames; 60 Hz is 16.667 ms)\n");
    reportLine("title", title);
    reportLine("play", play);
    std::printf("%-28s %.1f s, %d game-over waits left out\n", "play time",
                ms(playEnd - playStart) / 1000.0, t.waits);
    std::printf("frame work in play (game::run start to end of its swap, no sleep or spin)\n");
    reportLine("work", work);
    reportLine("finish", finish);
    reportLine("swap", swap);
    std::fflush(stdout);
    // ZEMRIK_TRACE_DUMP=file: every frame of play, for looking at single late frames.
    if (const char* path = std::getenv("ZEMRIK_TRACE_DUMP")) {
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "swap_start_ns swap_ns finish_ns until_flip_ns\n");
            for (const Work& w : t.work)
                std::fprintf(f, "%lld %lld %lld %lld\n", static_cast<long long>(w.swapStart),
                             static_cast<long long>(w.swap), static_cast<long long>(w.finish),
                             static_cast<long long>(w.untilFlip));
            std::fclose(f);
        }
    }
}

} // namespace

extern "C" {

void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    Trace& t = trace();
    const int64_t before = nowNs();
    __real_SDL_GL_SwapWindow(window);
    const int64_t after = nowNs();
    if (t.firstFrameOnly) {
        std::printf("%lld %lld %lld %lld %lld %lld %lld %lld %lld\n",
                    static_cast<long long>(t.mainEntry), static_cast<long long>(after),
                    static_cast<long long>(t.videoUp), static_cast<long long>(t.windowUp),
                    static_cast<long long>(t.contextUp), static_cast<long long>(t.firstFlip),
                    static_cast<long long>(t.firstFinishStart),
                    static_cast<long long>(t.firstFinishEnd), static_cast<long long>(before));
        std::fflush(stdout);
        _exit(0);
    }
    t.swapTime = after - before;
    t.swapStart = before;
    t.shown.push_back({after, t.playing, t.waited});
    t.waited = false;
}

int __wrap_SDL_InitSubSystem(Uint32 flags) {
    const int result = __real_SDL_InitSubSystem(flags);
    if (flags & SDL_INIT_VIDEO) trace().videoUp = nowNs();
    return result;
}

SDL_Window* __wrap_SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SDL_Window* window = __real_SDL_CreateWindow(title, x, y, w, h, flags);
    trace().windowUp = nowNs();
    return window;
}

SDL_GLContext __wrap_SDL_GL_CreateContext(SDL_Window* window) {
    SDL_GLContext context = __real_SDL_GL_CreateContext(window);
    trace().contextUp = nowNs();
    return context;
}

void __wrap_glFinish() {
    Trace& t = trace();
    const int64_t before = nowNs();
    __real_glFinish();
    const int64_t after = nowNs();
    t.finishTime += after - before;
    if (t.firstFinishStart == 0) {
        t.firstFinishStart = before;
        t.firstFinishEnd = after;
    }
}

int __wrap__ZN4game3runEv(game* self) {
    Trace& t = trace();
    t.playing = true;
    t.runStart = nowNs();
    return __real__ZN4game3runEv(self);
}

void __wrap__Z4Flipi(int sync) {
    Trace& t = trace();
    t.flipStart = nowNs();
    if (t.firstFlip == 0) t.firstFlip = t.flipStart;
    t.finishTime = t.swapTime = 0;
    __real__Z4Flipi(sync);
    if (t.playing && t.runStart != 0)
        t.work.push_back({t.flipStart - t.runStart, t.finishTime, t.swapTime, t.swapStart});
    t.runStart = 0;
}

int __wrap__Z7WaitKeyv() {
    Trace& t = trace();
    t.waited = true;
    ++t.waits;
    return __real__Z7WaitKeyv();
}
}

int main() {
    Trace& t = trace();
    t.mainEntry = nowNs();
    if (const char* first = std::getenv("ZEMRIK_TRACE_FIRST_FRAME"))
        t.firstFrameOnly = first[0] == '1';
    t.shown.reserve(1 << 16);
    t.work.reserve(1 << 16);
    std::atexit(report);
    // As the game's main: run from the program's folder, where Data/ is copied.
    if (char* base = SDL_GetBasePath()) {
        [[maybe_unused]] const int changed = chdir(base);
        SDL_free(base);
    }
    return zemrikMain();
}
