#include "platform/backends/gl_batch.h"

#define GL_GLEXT_PROTOTYPES 1 // Required for: glMultiDrawArrays (OpenGL 1.4)
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Vertices per draw call (see gl_batch.h).
constexpr int kChunkVertices = 384;

bool enabled(GLenum cap) {
    return glIsEnabled(cap) == GL_TRUE;
}

void setEnabled(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

// Makes the calls that take OpenGL from `from` to `to`.
void change(const GLDrawState& from, const GLDrawState& to) {
    if (from.blend != to.blend) setEnabled(GL_BLEND, to.blend);
    if (from.blendSrc != to.blendSrc || from.blendDst != to.blendDst)
        glBlendFunc(static_cast<GLenum>(to.blendSrc), static_cast<GLenum>(to.blendDst));
    if (from.alphaTest != to.alphaTest) setEnabled(GL_ALPHA_TEST, to.alphaTest);
    if (from.alphaFunc != to.alphaFunc || from.alphaRef != to.alphaRef)
        glAlphaFunc(static_cast<GLenum>(to.alphaFunc), to.alphaRef);
    if (from.lineSmooth != to.lineSmooth) setEnabled(GL_LINE_SMOOTH, to.lineSmooth);
    if (from.smoothHint != to.smoothHint)
        glHint(GL_LINE_SMOOTH_HINT, static_cast<GLenum>(to.smoothHint));
    if (from.lineWidth != to.lineWidth) glLineWidth(to.lineWidth);
    if (from.polygonFront != to.polygonFront)
        glPolygonMode(GL_FRONT, static_cast<GLenum>(to.polygonFront));
    if (from.polygonBack != to.polygonBack)
        glPolygonMode(GL_BACK, static_cast<GLenum>(to.polygonBack));
}

// Whether line smoothing changes how the run comes out: for lines, and for polygons drawn as
// outlines. Filled polygons and points are the same without it, and faster in llvmpipe.
bool smoothingShows(GLenum kind, const GLDrawState& s) {
    if (kind == GL_LINES) return true;
    return kind != GL_POINTS && (s.polygonFront == GL_LINE || s.polygonBack == GL_LINE);
}

// Whether an opaque colour in this state replaces what is there, as with no blending: alpha
// blending of filled shapes with no smoothing (which would make edge alphas). Drawn without
// blending, llvmpipe fills whole tiles without reading them back and drops what lay beneath.
bool coversWhatIsThere(const GLDrawState& s) {
    return s.blend && s.blendSrc == GL_SRC_ALPHA && s.blendDst == GL_ONE_MINUS_SRC_ALPHA &&
           !s.lineSmooth && s.polygonFront == GL_FILL && s.polygonBack == GL_FILL;
}

// The vertex and colour arrays on or off; off around immediate-mode draws, which Mesa would
// otherwise slow down by copying the arrays.
void setArrays(bool on) {
    if (on) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}

} // namespace

// Which face of a polygon OpenGL sees: 1 front, -1 back, 0 when that cannot be told
// beforehand. OpenGL cuts a polygon into the triangles (v[j+1], v[j+2], v[0]) and decides each
// one's face from the sign of its area, worked out in single precision on window coordinates
// that the projection has rounded; a triangle of no area there draws nothing, even as an
// outline. So a triangle counts only when its area is clear of those roundings: each window
// coordinate is off by at most `slack` (a few units in the last place of the coordinate and the
// window's size), which moves twice the area by at most twice the slack times the triangle's
// edges, and the product itself is rounded too. On screen (y down) front runs
// counter-clockwise.
int GLBatch::facing(const Vertex* v, size_t n) const {
    constexpr double eps = std::numeric_limits<float>::epsilon();
    int sign = 0;
    for (size_t j = 0; j + 2 < n; ++j) {
        const Vertex &a = v[j + 1], &b = v[j + 2], &c = v[0];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        const double fx = double(c.x) - a.x, fy = double(c.y) - a.y;
        const double cross = ex * fy - ey * fx;
        const double reach = std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y),
                                       std::abs(c.x), std::abs(c.y)});
        const double slack = 8 * eps * (reach + windowSize_);
        const double edges = std::abs(ex) + std::abs(ey) + std::abs(fx) + std::abs(fy) +
                             std::abs(fx - ex) + std::abs(fy - ey);
        const double margin = 4 * slack * edges + 8 * eps * (std::abs(ex * fy) + std::abs(ey * fx));
        const int s = cross < -margin ? 1 : cross > margin ? -1 : 0;
        if (s == 0 || (sign != 0 && s != sign)) return 0;
        sign = s;
    }
    return sign;
}

GLDrawState ReadGLDrawState() {
    GLDrawState s;
    s.blend = enabled(GL_BLEND);
    s.alphaTest = enabled(GL_ALPHA_TEST);
    s.lineSmooth = enabled(GL_LINE_SMOOTH);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alphaFunc);
    glGetIntegerv(GL_LINE_SMOOTH_HINT, &s.smoothHint);
    glGetFloatv(GL_ALPHA_TEST_REF, &s.alphaRef);
    glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
    GLint modes[2] = {GL_FILL, GL_FILL};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    s.polygonFront = modes[0];
    s.polygonBack = modes[1];
    return s;
}

GLBatch::Run& GLBatch::runFor(Kind kind, unsigned texture) {
    if (runs_.size() > openFrom_ && runs_.back().kind == kind && runs_.back().texture == texture)
        return runs_.back();
    Run run{kind, texture};
    run.opaque = kind == Kind::Quads || kind == Kind::Polygons; // until a colour is not
    run.firstVertex = vertices_.size();
    run.firstPolygon = polygonFirst_.size();
    return runs_.emplace_back(run);
}

void GLBatch::push(Point2 p, Rgba colour, float u, float v) {
    // As glVertex2d does: the coordinates reach OpenGL in single precision.
    vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), u, v, colour});
}

void GLBatch::addQuad(const Point2* corners, Rgba colour) {
    Run& run = runFor(Kind::Quads);
    for (int i = 0; i < 4; ++i)
        push(corners[i], colour);
    run.vertexCount += 4;
    run.opaque = run.opaque && colour.a == 255;
}

void GLBatch::addPolygon(const std::vector<Point2>& points, Rgba colour) {
    if (points.empty()) return;
    Run& run = runFor(Kind::Polygons);
    run.opaque = run.opaque && colour.a == 255;
    polygonFirst_.push_back(static_cast<int>(vertices_.size()));
    polygonCount_.push_back(static_cast<int>(points.size()));
    for (const Point2& p : points)
        push(p, colour);
    run.vertexCount += points.size();
    ++run.polygonCount;
}

void GLBatch::addLine(Point2 from, Point2 to, Rgba colour) {
    Run& run = runFor(Kind::Lines);
    push(from, colour);
    push(to, colour);
    run.vertexCount += 2;
}

void GLBatch::addPoint(Point2 at, Rgba colour) {
    Run& run = runFor(Kind::Points);
    push(at, colour);
    run.vertexCount += 1;
}

void GLBatch::addImage(const std::shared_ptr<TImage>& image, unsigned texture,
                       const Point2* corners, Rgba colour) {
    Run& run = runFor(Kind::Images, texture);
    static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        push(corners[i], colour, uv[i][0], uv[i][1]);
    run.vertexCount += 4;
    if (images_.empty() || images_.back() != image) images_.push_back(image);
}

void GLBatch::setViewport(int width, int height) {
    windowSize_ = std::max(width, height);
}

void GLBatch::seal() {
    if (runs_.size() > openFrom_) sealWith(ReadGLDrawState());
}

void GLBatch::sealWith(const GLDrawState& state) {
    if (runs_.size() == openFrom_) return;
    if (states_.empty() || !(states_.back() == state)) states_.push_back(state);
    const size_t id = states_.size() - 1;
    for (size_t i = openFrom_; i < runs_.size(); ++i)
        runs_[i].state = id;
    // Nothing was drawn between the last sealed run and the first new one: when they share
    // state and kind, they are one run.
    if (openFrom_ > 0) {
        Run& last = runs_[openFrom_ - 1];
        const Run& next = runs_[openFrom_];
        if (last.state == id && last.kind == next.kind && last.texture == next.texture) {
            last.vertexCount += next.vertexCount;
            last.polygonCount += next.polygonCount;
            last.opaque = last.opaque && next.opaque;
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(openFrom_));
        }
    }
    openFrom_ = runs_.size();
}

void GLBatch::draw() {
    if (vertices_.empty()) {
        clear();
        return;
    }
    const GLDrawState live = ReadGLDrawState();
    sealWith(live);
    GLDrawState current = live;

    setArrays(true);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices_[0].colour);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    for (const Run& run : runs_) {
        GLDrawState wanted = states_[run.state];
        const GLenum kind = run.kind == Kind::Lines    ? GL_LINES
                            : run.kind == Kind::Points ? GL_POINTS
                                                       : GL_POLYGON;
        wanted.lineSmooth = wanted.lineSmooth && smoothingShows(kind, wanted);
        if (run.opaque && coversWhatIsThere(wanted)) wanted.blend = false;
        change(current, wanted);
        current = wanted;
        drawRun(run, wanted);
    }
    change(current, live);
    setArrays(false);
    clear();
}

void GLBatch::drawRun(const Run& run, const GLDrawState& state) {
    const GLint first = static_cast<GLint>(run.firstVertex);
    const GLint count = static_cast<GLint>(run.vertexCount);
    // Quads and points in chunks (a multiple of 4 vertices).
    auto chunks = [first, count](GLenum mode) {
        for (GLint done = 0; done < count; done += kChunkVertices)
            glDrawArrays(mode, first + done, std::min(kChunkVertices, count - done));
    };
    switch (run.kind) {
    case Kind::Quads:
        chunks(GL_QUADS);
        break;
    case Kind::Points:
        chunks(GL_POINTS);
        break;
    case Kind::Images:
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); // colour and alpha tint
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        chunks(GL_QUADS);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        break;
    case Kind::Lines:
        // Each line, then its end pixel as a point (lines leave it out), in the order drawn.
        for (GLint i = 0; i < count; i += 2) {
            glDrawArrays(GL_LINES, first + i, 2);
            glDrawArrays(GL_POINTS, first + i + 1, 1);
        }
        break;
    case Kind::Polygons:
        drawPolygons(run, state);
        break;
    }
}

// Smoothed outlines go the way the one-at-a-time path sends them, one glBegin/glEnd polygon
// each in the order drawn: llvmpipe smooths an outline that the window's edge cuts in a way
// that depends on how the outlines before it reached it (as arrays or not), so only the same
// calls give the same pixels. Mesa gathers consecutive glBegin/glEnd polygons into one draw
// until something flushes it; a glFlush every chunk of vertices hands what is gathered to the
// driver.
void GLBatch::drawPolygonsImmediate(const Run& run) {
    setArrays(false);
    int gathered = 0;
    for (size_t i = run.firstPolygon; i < run.firstPolygon + run.polygonCount; ++i) {
        if (gathered >= kChunkVertices) {
            glFlush();
            gathered = 0;
        }
        gathered += polygonCount_[i];
        const Vertex* v = &vertices_[static_cast<size_t>(polygonFirst_[i])];
        glColor4ub(v->colour.r, v->colour.g, v->colour.b, v->colour.a);
        glBegin(GL_POLYGON);
        for (int k = 0; k < polygonCount_[i]; ++k)
            glVertex2f(v[k].x, v[k].y);
        glEnd();
    }
    setArrays(true);
}

// What OpenGL makes of the polygon in this state: filled triangles, edges, or (points, or a
// face that cannot be told beforehand where the two faces differ or an outline might lose a
// triangle of no area) a polygon left to OpenGL.
GLBatch::Shape GLBatch::shapeOf(size_t polygon, const GLDrawState& state) const {
    int mode = state.polygonFront;
    if (state.polygonFront != state.polygonBack || mode != GL_FILL) {
        const int face = facing(&vertices_[static_cast<size_t>(polygonFirst_[polygon])],
                                static_cast<size_t>(polygonCount_[polygon]));
        mode = face > 0 ? state.polygonFront : face < 0 ? state.polygonBack : 0;
    }
    return mode == GL_FILL ? Shape::Triangles : mode == GL_LINE ? Shape::Edges : Shape::Polygon;
}

// Adds the polygon to the group: as the triangles OpenGL cuts it into, or as its edges, in the
// order and direction OpenGL draws them, or whole.
void GLBatch::addToGroup(size_t polygon, Shape shape) {
    const GLuint base = static_cast<GLuint>(polygonFirst_[polygon]);
    const GLuint n = static_cast<GLuint>(polygonCount_[polygon]);
    group_.shape = shape;
    group_.vertices += static_cast<int>(n);
    group_.first.push_back(polygonFirst_[polygon]);
    group_.count.push_back(polygonCount_[polygon]);
    std::vector<GLuint>& idx = group_.indices;
    if (shape == Shape::Triangles) {
        for (GLuint j = 0; j + 2 < n; ++j) {
            idx.push_back(base + j + 1);
            idx.push_back(base + j + 2);
            idx.push_back(base);
        }
    } else if (shape == Shape::Edges) {
        for (GLuint j = 0; j < n; ++j) {
            idx.push_back(base + j);
            idx.push_back(base + (j + 1) % n);
        }
    }
}

// Draws the group in one call and empties it.
void GLBatch::drawGroup() {
    Group& g = group_;
    if (g.first.empty()) return;
    if (g.shape == Shape::Polygon) {
        glMultiDrawArrays(GL_POLYGON, g.first.data(), g.count.data(),
                          static_cast<GLsizei>(g.first.size()));
    } else {
        const GLuint lo = static_cast<GLuint>(g.first.front());
        const GLuint hi = static_cast<GLuint>(g.first.back() + g.count.back() - 1);
        glDrawRangeElements(g.shape == Shape::Triangles ? GL_TRIANGLES : GL_LINES, lo, hi,
                            static_cast<GLsizei>(g.indices.size()), GL_UNSIGNED_INT,
                            g.indices.data());
    }
    g.first.clear();
    g.count.clear();
    g.indices.clear();
    g.vertices = 0;
}

// Polygons in the order drawn, in groups of one shape of at most a chunk of vertices (a larger
// polygon goes alone), one draw call per group. llvmpipe's own path for polygons costs more
// per vertex than triangles and edges, so polygons go as those where their face is certain.
void GLBatch::drawPolygons(const Run& run, const GLDrawState& state) {
    if (state.lineSmooth) { // on here only for outlines
        drawPolygonsImmediate(run);
        return;
    }
    for (size_t i = run.firstPolygon; i < run.firstPolygon + run.polygonCount; ++i) {
        const Shape shape = shapeOf(i, state);
        if (shape != group_.shape || group_.vertices + polygonCount_[i] > kChunkVertices)
            drawGroup();
        addToGroup(i, shape);
    }
    drawGroup();
}

void GLBatch::clear() {
    vertices_.clear();
    polygonFirst_.clear();
    polygonCount_.clear();
    runs_.clear();
    openFrom_ = 0;
    states_.clear();
    images_.clear();
}
