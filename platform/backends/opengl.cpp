#include "platform/backends/opengl.h"

#include "platform/backends/gl_batch.h"
#include "platform/font.h"
#include "platform/runtime.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int liveContextId = 0; // the context in use, 0 when none
int nextContextId = 1;
bool batching = true;
// Vertices gathered before the batch is drawn without waiting for the frame's end.
constexpr size_t kEarlyDrawVertices = 2048;

Rgba colourOf(const DrawState& s) {
    return {static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b),
            static_cast<uint8_t>(std::clamp(s.alpha, 0.0, 1.0) * 255.0 + 0.5)};
}

// Points and lines are drawn through pixel centres.
Point2 pixelCentre(Point2 p) {
    return {p.x + 0.5, p.y + 0.5};
}

// An image with no pixels, or no size, draws nothing.
bool drawable(const TImage& image) {
    return image.pixmap && image.width >= 1 && image.height >= 1;
}

void setColor(const DrawState& s) {
    const Rgba c = colourOf(s);
    glColor4ub(c.r, c.g, c.b, c.a);
}

void emitQuad(const std::vector<Point2>& q) {
    for (const Point2& p : q)
        glVertex2d(p.x, p.y);
}

// Makes the image's texture in the live context when it has none there yet.
GLuint textureFor(TImage& image) {
    if (image.texture != 0 && image.textureContext == liveContextId) return image.texture;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint filter = image.filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixmap->pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    image.texture = id;
    image.textureContext = liveContextId;
    return id;
}

// Each run of set pixels in a glyph row is one quad (clockwise, like rectangles), so text
// looks the same in every blend mode and polygon mode.
template <typename QuadFn> void forEachGlyphQuad(const Primitive& p, QuadFn quad) {
    double sx = p.state.scaleX, sy = p.state.scaleY;
    double x0 = p.points[0].x, y0 = p.points[0].y;
    for (size_t i = 0; i < p.text.size(); ++i) {
        const uint8_t* rows = GlyphRows(static_cast<unsigned char>(p.text[i]));
        double gx = x0 + static_cast<double>(i) * kGlyphWidth * sx;
        for (int row = 0; row < kGlyphHeight; ++row) {
            double top = y0 + row * sy, bottom = top + sy;
            for (int col = 0; col < kGlyphWidth;) {
                if (!(rows[row] & (0x80 >> col))) {
                    ++col;
                    continue;
                }
                int start = col;
                while (col < kGlyphWidth && (rows[row] & (0x80 >> col)))
                    ++col;
                double left = gx + start * sx, right = gx + col * sx;
                const Point2 corners[4] = {
                    {left, top}, {right, top}, {right, bottom}, {left, bottom}};
                quad(corners);
            }
        }
    }
}

GLBatch& batch() {
    static GLBatch b;
    return b;
}

} // namespace

void SetOpenGLBatching(bool on) {
    batch().draw();
    batching = on;
}

void ReleaseImageTexture(unsigned texture, int context) {
    if (texture != 0 && context != 0 && context == liveContextId) {
        GLuint id = texture;
        glDeleteTextures(1, &id);
    }
}

int CurrentGLContextId() {
    return liveContextId;
}

namespace {

// The display named by the environment (X, then Wayland), or nullptr when none is set.
const char* displayName() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return nullptr;
}

// A video driver asked for by name (SDL_VIDEODRIVER, as a test may ask for "offscreen").
bool driverAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

// SDL falls back to these drivers when no display can be reached, and they show nothing.
bool showsNothing(const char* driver) {
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (driver && std::strcmp(driver, invisible) == 0) return true;
    return false;
}

// A program without its window could only run unseen: no window is a fatal error, with the
// reason on standard error.
[[noreturn]] void noWindow(const std::string& why) {
    RuntimeError("Cannot open a window: " + why + "\n");
}

} // namespace

bool OpenGLBackend::open(int width, int height, int depth, int, int) {
    // Unless a driver is asked for, only a display the environment names will do: without one,
    // SDL would settle on a driver that shows nothing.
    if (!driverAsked() && !displayName()) noWindow("no display is set (DISPLAY is empty)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) noWindow(SDL_GetError());
    if (!driverAsked() && showsNothing(SDL_GetCurrentVideoDriver()))
        noWindow(std::string("the display ") + displayName() + " cannot be reached");
    // A legacy context: 2.1 with no profile mask gives fixed-function OpenGL.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 windowFlags = SDL_WINDOW_OPENGL | (depth != 0 ? SDL_WINDOW_FULLSCREEN : 0);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowFlags);
    if (!window_) noWindow(SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) noWindow(SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0); // Flip paces frames itself
    liveContextId = nextContextId++;
    width_ = width;
    height_ = height;
    batch().setViewport(width, height);

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // (0, 0) is the top-left corner of the top-left pixel, y down.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void OpenGLBackend::close() {
    if (!window_) return;
    batch().clear();
    liveContextId = 0; // textures of this context are gone with it
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OpenGLBackend::applyBlend(int mode) {
    if (!window_) return;
    batch().seal();
    glDisable(GL_ALPHA_TEST);
    switch (mode) {
    case 1: // mask: pixels with alpha below one half are left out
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
    case 3: // alpha
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case 4: // light: additive
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case 5: // shade: multiplies what is there
        glEnable(GL_BLEND);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
    default: // solid
        glDisable(GL_BLEND);
        break;
    }
}

void OpenGLBackend::applyLineWidth(double width) {
    if (!window_) return;
    batch().seal();
    glLineWidth(static_cast<GLfloat>(width));
}

void OpenGLBackend::flush() {
    if (window_) batch().seal();
}

void OpenGLBackend::draw(const Primitive& p) {
    if (!window_) return;
    if (!batching) {
        drawImmediate(p);
        return;
    }
    const Rgba colour = colourOf(p.state);
    GLBatch& b = batch();
    // A large batch is drawn and handed to llvmpipe's rasteriser threads now, so that they
    // work on it while the rest of the frame is built.
    if (b.pendingVertices() >= kEarlyDrawVertices) {
        b.draw();
        glFlush();
    }
    switch (p.kind) {
    case PrimitiveKind::Rect:
        b.addQuad(p.points.data(), colour);
        break;
    case PrimitiveKind::Oval:
        b.addPolygon(p.points, colour);
        break;
    case PrimitiveKind::Line:
        b.addLine(pixelCentre(p.points[0]), pixelCentre(p.points[1]), colour);
        break;
    case PrimitiveKind::Plot:
        b.addPoint(pixelCentre(p.points[0]), colour);
        break;
    case PrimitiveKind::Image:
        if (!drawable(*p.image)) return;
        b.addImage(p.image, textureFor(*p.image), p.points.data(), colour);
        break;
    case PrimitiveKind::Text:
        forEachGlyphQuad(p, [&b, colour](const Point2* corners) { b.addQuad(corners, colour); });
        break;
    }
}

// One immediate-mode draw per primitive: the reference the batched path matches pixel for pixel.
void OpenGLBackend::drawImmediate(const Primitive& p) {
    setColor(p.state);
    switch (p.kind) {
    case PrimitiveKind::Rect:
        glBegin(GL_QUADS);
        emitQuad(p.points);
        glEnd();
        break;
    case PrimitiveKind::Oval:
        // One polygon, so an outline polygon mode gives a ring.
        glBegin(GL_POLYGON);
        emitQuad(p.points);
        glEnd();
        break;
    case PrimitiveKind::Line: {
        // The end pixel is set as a point, since lines leave it out.
        const Point2 from = pixelCentre(p.points[0]), to = pixelCentre(p.points[1]);
        glBegin(GL_LINES);
        glVertex2d(from.x, from.y);
        glVertex2d(to.x, to.y);
        glEnd();
        glBegin(GL_POINTS);
        glVertex2d(to.x, to.y);
        glEnd();
        break;
    }
    case PrimitiveKind::Plot: {
        const Point2 at = pixelCentre(p.points[0]);
        glBegin(GL_POINTS);
        glVertex2d(at.x, at.y);
        glEnd();
        break;
    }
    case PrimitiveKind::Image:
        drawImage(p);
        break;
    case PrimitiveKind::Text:
        glBegin(GL_QUADS);
        forEachGlyphQuad(p, [](const Point2* corners) {
            for (int i = 0; i < 4; ++i)
                glVertex2d(corners[i].x, corners[i].y);
        });
        glEnd();
        break;
    }
}

void OpenGLBackend::drawImage(const Primitive& p) {
    TImage& image = *p.image;
    if (!drawable(image)) return;
    const GLuint texture = textureFor(image);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE); // colour and alpha tint
    static const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2d(uv[i][0], uv[i][1]);
        glVertex2d(p.points[i].x, p.points[i].y);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

// Reads the back buffer (the frame being drawn); rows come bottom-up and are turned over.
// Pixels outside the window are left transparent black.
std::shared_ptr<TPixmap> OpenGLBackend::grab(int x, int y, int w, int h) {
    auto pixmap = std::make_shared<TPixmap>(w, h);
    if (!window_) return pixmap;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min<long long>(static_cast<long long>(x) + w, width_);
    int y1 = std::min<long long>(static_cast<long long>(y) + h, height_);
    if (x0 >= x1 || y0 >= y1) return pixmap;
    int cw = x1 - x0, ch = y1 - y0;
    std::vector<uint8_t> rows(static_cast<size_t>(cw) * ch * 4);
    batch().draw();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, height_ - y1, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int r = 0; r < ch; ++r) {
        const uint8_t* src = &rows[static_cast<size_t>(ch - 1 - r) * cw * 4];
        std::copy(src, src + static_cast<size_t>(cw) * 4, pixmap->pixel(x0 - x, y0 - y + r));
    }
    return pixmap;
}

void OpenGLBackend::finish() {
    if (!window_) return;
    batch().draw();
    glFinish();
}

void OpenGLBackend::present() {
    if (!window_) return;
    batch().draw();
    SDL_GL_SwapWindow(window_);
}

void OpenGLBackend::hideMouse() {
    SDL_ShowCursor(SDL_DISABLE);
}
