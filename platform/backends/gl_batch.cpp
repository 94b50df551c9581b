#include "platform/backends/gl_batch.h"

#define GL_GLEXT_PROTOTYPES 1 // Required for: glMultiDrawArrays (OpenGL 1.4)
#include <SDL_opengl.h>

#include <algorithm>

namespace {

// Vertices per draw call: enough to make the call's fixed cost small, few enough that
// llvmpipe's vertex cache never fills.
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

// Blending that adds to what is there (light): each fragment adds an amount that does not
// depend on the pixel, and saturating sums of such amounts come out the same in any order.
bool additive(const GLDrawState& s) {
    return s.blend && s.blendDst == GL_ONE && (s.blendSrc == GL_SRC_ALPHA || s.blendSrc == GL_ONE);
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

// Which face of a polygon OpenGL sees: 1 front, -1 back, 0 when a triangle of it is too thin
// for its facing to be certain. OpenGL decides per triangle of the polygon, which on screen
// (y down) is front when it runs counter-clockwise.
int GLBatch::facing(const Vertex* v, size_t n) {
    // Well above the rounding of single-precision coordinates within the window.
    constexpr double kThin = 1e-4;
    int sign = 0;
    for (size_t j = 0; j + 2 < n; ++j) {
        const Vertex &a = v[j + 1], &b = v[j + 2], &c = v[0];
        const double cross =
            (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        const int s = cross < -kThin ? 1 : cross > kThin ? -1 : 0;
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
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point2& p : points) {
        push(p, colour);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Not inside, and near enough to leave pixels inside (a smoothed outline reaches a pixel
    // further).
    constexpr double margin = 2;
    const bool inside = left >= 0 && top >= 0 && right <= width_ && bottom <= height_;
    const bool away =
        right < -margin || bottom < -margin || left > width_ + margin || top > height_ + margin;
    polygonCut_.push_back(!inside && !away);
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
    width_ = width;
    height_ = height;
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

// llvmpipe draws a smoothed outline that the window's edge cuts differently from an array than
// between glBegin and glEnd; such a polygon is drawn the immediate way. Mesa gathers consecutive
// glBegin/glEnd polygons into one draw until something flushes it, and llvmpipe's cost per draw
// grows with the square of its size: a glFlush every chunk of vertices hands what is gathered to
// the driver.
void GLBatch::drawPolygonImmediate(size_t polygon) {
    if (immediateVertices_ >= kChunkVertices) {
        glFlush();
        immediateVertices_ = 0;
    }
    immediateVertices_ += polygonCount_[polygon];
    const Vertex* v = &vertices_[static_cast<size_t>(polygonFirst_[polygon])];
    glColor4ub(v->colour.r, v->colour.g, v->colour.b, v->colour.a);
    glBegin(GL_POLYGON);
    for (int i = 0; i < polygonCount_[polygon]; ++i)
        glVertex2f(v[i].x, v[i].y);
    glEnd();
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

// A polygon's vertices as the triangles OpenGL cuts a polygon into, or as its edges, in the
// order and direction OpenGL draws them.
void GLBatch::addShape(size_t polygon, Shape shape) {
    const GLuint base = static_cast<GLuint>(polygonFirst_[polygon]);
    const GLuint n = static_cast<GLuint>(polygonCount_[polygon]);
    std::vector<GLuint>& idx = shapeIndices_;
    if (shape == Shape::Triangles) {
        for (GLuint j = 0; j + 2 < n; ++j) {
            idx.push_back(base + j + 1);
            idx.push_back(base + j + 2);
            idx.push_back(base);
        }
    } else {
        for (GLuint j = 0; j < n; ++j) {
            idx.push_back(base + j);
            idx.push_back(base + (j + 1) % n);
        }
    }
}

// Whole polygons per call, as many as fit in a chunk (a larger one goes alone). A polygon whose
// facing is certain is sent as the triangles or the edges its polygon mode makes of it, in one
// indexed draw: llvmpipe's own path for polygons costs more per vertex. Others stay polygons.
void GLBatch::drawPolygons(const Run& run, const GLDrawState& state) {
    // Smoothing is on here only for outlines.
    auto alone = [&](size_t i) { return state.lineSmooth && polygonCut_[i]; };
    const bool anyOrder = additive(state);
    // Where both faces are drawn alike, the facing does not matter.
    auto shapeOf = [&](size_t i) {
        int mode = state.polygonFront;
        if (state.polygonFront != state.polygonBack) {
            const int face = facing(&vertices_[static_cast<size_t>(polygonFirst_[i])],
                                    static_cast<size_t>(polygonCount_[i]));
            mode = face > 0 ? state.polygonFront : face < 0 ? state.polygonBack : 0;
        }
        return mode == GL_FILL ? Shape::Triangles : mode == GL_LINE ? Shape::Edges : Shape::Polygon;
    };
    std::vector<GLint>& firsts = groupFirst_;
    std::vector<GLsizei>& counts = groupCount_;
    Shape groupShape = Shape::Polygon;
    int vertices = 0;
    auto send = [&] {
        if (firsts.empty()) return;
        if (groupShape == Shape::Polygon) {
            glMultiDrawArrays(GL_POLYGON, firsts.data(), counts.data(),
                              static_cast<GLsizei>(firsts.size()));
        } else {
            const GLuint lo = static_cast<GLuint>(firsts.front());
            const GLuint hi = static_cast<GLuint>(firsts.back() + counts.back() - 1);
            glDrawRangeElements(groupShape == Shape::Triangles ? GL_TRIANGLES : GL_LINES, lo, hi,
                                static_cast<GLsizei>(shapeIndices_.size()), GL_UNSIGNED_INT,
                                shapeIndices_.data());
        }
        immediateVertices_ = 0;
        firsts.clear();
        counts.clear();
        shapeIndices_.clear();
        vertices = 0;
    };
    const size_t end = run.firstPolygon + run.polygonCount;
    for (size_t i = run.firstPolygon; i < end; ++i) {
        if (alone(i)) {
            if (!anyOrder) {
                send();
                setArrays(false);
                drawPolygonImmediate(i);
                setArrays(true);
            }
            continue;
        }
        const Shape shape = shapeOf(i);
        if (!firsts.empty() &&
            (shape != groupShape || vertices + polygonCount_[i] > kChunkVertices))
            send();
        groupShape = shape;
        firsts.push_back(polygonFirst_[i]);
        counts.push_back(polygonCount_[i]);
        vertices += polygonCount_[i];
        if (shape != Shape::Polygon) addShape(i, shape);
    }
    send();
    // Added light, any order gives the same sums: those drawn alone can come last.
    if (!anyOrder) return;
    setArrays(false);
    for (size_t i = run.firstPolygon; i < end; ++i)
        if (alone(i)) drawPolygonImmediate(i);
    setArrays(true);
}

void GLBatch::clear() {
    vertices_.clear();
    polygonFirst_.clear();
    polygonCount_.clear();
    polygonCut_.clear();
    runs_.clear();
    openFrom_ = 0;
    states_.clear();
    images_.clear();
}
