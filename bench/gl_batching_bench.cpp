// What batching buys under llvmpipe, measured on raw OpenGL in the window start-up opens:
// 2000 dots (12-vertex polygons, as DrawOval makes them for a diameter of 3) and 700 rings
// (outline mode, diameters 1 to 50) sent one glBegin/glEnd per polygon, as the one-at-a-time
// path and the batch's smoothed outlines do, or in one glMultiDrawArrays over vertex and colour
// arrays, which keeps every polygon separate (so the outline mode still gives rings). The
// batch itself sends filled polygons as triangles and unsmoothed outlines as edges
// (platform/backends/gl_batch.h). Each iteration ends with glFinish.
#define GL_GLEXT_PROTOTYPES 1
#include "bench/world.h"

#include "platform/random.h"
#include "toolkit/render_state.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Polygons {
    std::vector<GLfloat> xy;
    std::vector<GLubyte> rgba;
    std::vector<GLint> first;
    std::vector<GLsizei> count;
};

// Polygons with the vertex count DrawOval uses for a box of `size`.
Polygons makeOvals(int n, bool rings) {
    Polygons p;
    SeedRnd(11);
    for (int i = 0; i < n; ++i) {
        const double size = rings ? Rand(50, 1) : 3.0;
        const double x = Rand(280, 10), y = Rand(480, 10);
        int v = static_cast<int>(size / 2 + size / 2);
        v = std::max(12, v - v % 4);
        p.first.push_back(static_cast<GLint>(p.xy.size() / 2));
        p.count.push_back(v);
        for (int k = 0; k < v; ++k) {
            const double t = 2 * std::numbers::pi * k / v;
            p.xy.push_back(static_cast<GLfloat>(x + size / 2 * std::cos(t)));
            p.xy.push_back(static_cast<GLfloat>(y - size / 2 * std::sin(t)));
            const GLubyte c[4] = {128, 128, 255, static_cast<GLubyte>(12 * (i % 20 + 1))};
            p.rgba.insert(p.rgba.end(), c, c + 4);
        }
    }
    return p;
}

void drawImmediate(const Polygons& p) {
    for (size_t i = 0; i < p.first.size(); ++i) {
        const GLubyte* c = &p.rgba[4 * p.first[i]];
        glColor4ub(c[0], c[1], c[2], c[3]);
        glBegin(GL_POLYGON);
        for (GLsizei k = 0; k < p.count[i]; ++k)
            glVertex2d(p.xy[2 * (p.first[i] + k)], p.xy[2 * (p.first[i] + k) + 1]);
        glEnd();
    }
}

void drawBatched(const Polygons& p) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, p.xy.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, p.rgba.data());
    glMultiDrawArrays(GL_POLYGON, p.first.data(), p.count.data(),
                      static_cast<GLsizei>(p.first.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void BM_polygons(benchmark::State& state, bool rings, bool batched) {
    if (!UseWorld(Backend::OpenGL)) {
        state.SkipWithError("no OpenGL window (run under xvfb-run)");
        return;
    }
    const Polygons p = makeOvals(rings ? 700 : 2000, rings);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, rings ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (rings) makeEmpty();
    auto draw = [&] {
        if (batched)
            drawBatched(p);
        else
            drawImmediate(p);
        glFinish();
    };
    for (int i = 0; i < 3; ++i)
        draw(); // warm-up: llvmpipe compiles code for each new state on first use
    for (auto _ : state)
        draw();
    makeFilled();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    state.counters["polygons"] = static_cast<double>(p.first.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_polygons, dots_2000_immediate, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_polygons, dots_2000_batched, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_polygons, rings_700_immediate, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_polygons, rings_700_batched, true, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
