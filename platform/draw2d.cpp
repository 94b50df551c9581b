#include "platform/draw2d.h"

#include "platform/backends/backend.h"
#include "platform/font.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Ovals of up to about 8,000 pixels across keep one vertex per pixel pair.
constexpr int kMaxOvalVertices = 8192;

DrawState state;

// Every primitive is built in this one, so its points and text keep their capacity and
// drawing allocates nothing once they have grown.
Primitive scratch;

Primitive& makePrimitive(PrimitiveKind kind, double x, double y, double w, double h) {
    Primitive& p = scratch;
    p.kind = kind;
    p.state = state;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.points.clear();
    p.frame = 0;
    return p;
}

// Hands the primitive to the backend, then lets go of its image (the scratch must not keep it
// alive) and empties its text.
void submit(Primitive& p) {
    ActiveBackend().draw(p);
    p.image.reset();
    p.text.clear();
}

// Clockwise on screen from the top left: a back face under the default front face.
void addQuad(Primitive& p, double x, double y, double w, double h) {
    p.points.assign({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

} // namespace

void SetColor(int r, int g, int b) {
    state.r = std::clamp(r, 0, 255);
    state.g = std::clamp(g, 0, 255);
    state.b = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g, int& b) {
    r = state.r;
    g = state.g;
    b = state.b;
}

void SetAlpha(double alpha) {
    // Anything not 0 or more (negative, NaN) is 0.
    if (!(alpha >= 0.0)) alpha = 0.0;
    state.alpha = std::min(alpha, 1.0);
}

double GetAlpha() {
    return state.alpha;
}

void SetBlend(int mode) {
    if (mode == state.blend) return;
    state.blend = mode;
    ActiveBackend().applyBlend(mode);
}

int GetBlend() {
    return state.blend;
}

void SetScale(double sx, double sy) {
    state.scaleX = sx;
    state.scaleY = sy;
}

void GetScale(double& sx, double& sy) {
    sx = state.scaleX;
    sy = state.scaleY;
}

void SetLineWidth(double width) {
    state.lineWidth = width;
    ActiveBackend().applyLineWidth(width);
}

double GetLineWidth() {
    return state.lineWidth;
}

void ResetDrawState() {
    state = DrawState{};
    ActiveBackend().applyBlend(state.blend);
    ActiveBackend().applyLineWidth(state.lineWidth);
}

// Filled rectangle, its size scaled.
void DrawRect(double x, double y, double w, double h) {
    Primitive& p = makePrimitive(PrimitiveKind::Rect, x, y, w, h);
    addQuad(p, x, y, w * state.scaleX, h * state.scaleY);
    submit(p);
}

namespace {

// Cosine and sine of the n angles of an oval with n vertices, worked out once per count: a
// frame draws thousands of small ovals of a few counts.
const std::vector<Point2>& unitCircle(int n) {
    static std::vector<std::vector<Point2>> tables(kMaxOvalVertices + 1);
    std::vector<Point2>& table = tables[static_cast<size_t>(n)];
    if (table.empty()) {
        table.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double t = 2 * std::numbers::pi * i / n;
            table.push_back({std::cos(t), std::sin(t)});
        }
    }
    return table;
}

} // namespace

// The oval inscribed in the box, as one polygon running counter-clockwise on screen.
void DrawOval(double x, double y, double w, double h) {
    // The vertex count follows the size asked for, not the scaled one; a size that is not a
    // number draws nothing, and a vast one is held to a count far beyond any window's needs.
    double half = std::abs(w) / 2 + std::abs(h) / 2;
    if (!std::isfinite(half)) return;
    int n = static_cast<int>(std::min(half, double(kMaxOvalVertices)));
    n = std::max(12, n - n % 4);
    Primitive& p = makePrimitive(PrimitiveKind::Oval, x, y, w, h);
    double sw = w * state.scaleX, sh = h * state.scaleY;
    double rx = sw / 2, ry = sh / 2, cx = x + rx, cy = y + ry;
    // Filled through a local vector that takes over the scratch's storage (no allocation):
    // on the shared vector GCC packs sine and cosine into one load that stalls on the two
    // stores just made, a fifth slower per oval.
    std::vector<Point2> points = std::move(p.points);
    for (const Point2& unit : unitCircle(n))
        // y grows downward, so subtracting the sine turns counter-clockwise on screen.
        points.push_back({cx + rx * unit.x, cy - ry * unit.y});
    p.points = std::move(points);
    submit(p);
}

// Line between pixel centres, its end pixel included.
void DrawLine(double x1, double y1, double x2, double y2) {
    Primitive& p = makePrimitive(PrimitiveKind::Line, x1, y1, x2, y2);
    p.points.assign({{x1, y1}, {x2, y2}});
    submit(p);
}

void Plot(double x, double y) {
    Primitive& p = makePrimitive(PrimitiveKind::Plot, x, y, 0, 0);
    p.points.assign({{x, y}});
    submit(p);
}

// The image with its handle on (x, y), at the current scale. Images have one frame, 0.
void DrawImage(const std::shared_ptr<TImage>& image, double x, double y, int frame) {
    if (!image || frame != 0) return;
    Primitive& p = makePrimitive(PrimitiveKind::Image, x, y, image->width, image->height);
    p.image = image;
    p.frame = frame;
    double left = x - image->handleX * state.scaleX;
    double top = y - image->handleY * state.scaleY;
    addQuad(p, left, top, image->width * state.scaleX, image->height * state.scaleY);
    submit(p);
}

// Text in the built-in font with its top-left corner on (x, y), at the current scale.
void DrawText(const std::string& text, double x, double y) {
    if (text.empty()) return;
    Primitive& p = makePrimitive(PrimitiveKind::Text, x, y, TextWidth(text), kGlyphHeight);
    p.text = text;
    p.points.assign({{x, y}});
    submit(p);
}

int TextWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kGlyphWidth;
}

int TextHeight(const std::string&) {
    return kGlyphHeight;
}

void FlushDrawing() {
    ActiveBackend().flush();
}

std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int w, int h) {
    if (w < 1 || h < 1 || static_cast<long long>(w) * h > kMaxPixmapPixels) return nullptr;
    return ActiveBackend().grab(x, y, w, h);
}
