// OpenGL backend: SDL2 window with a legacy (fixed-function) context; collects primitives into
// batches (gl_batch.h) drawn before a grab, a swap and the end of the frame.
//   [x] rects, ovals (GL_POLYGON), lines with end pixel, points, textured images, bitmap text
//   [x] blend modes 1-5, line width, back-buffer read-back
//   [x] no window to be had (no display, or only a driver that shows nothing): a fatal error
//       with the reason, never an invisible window
//   [ ] full-screen modes (depth other than 0 only asks SDL for a full-screen window)
// Line smoothing, polygon mode, line width and blend function act on everything drawn while
// they hold: toolkit code sets them directly, after FlushDrawing, and the batch draws each
// primitive in the state it was drawn in.
#pragma once

#include "platform/backends/backend.h"

struct SDL_Window;

class OpenGLBackend : public DrawBackend {
  public:
    bool open(int width, int height, int depth, int hertz, int flags) override;
    void close() override;
    void draw(const Primitive& primitive) override;
    void applyBlend(int mode) override;
    void applyLineWidth(double width) override;
    std::shared_ptr<TPixmap> grab(int x, int y, int w, int h) override;
    void finish() override;
    void flush() override;
    void present() override;
    void hideMouse() override;
    bool paces() const override { return true; }

  private:
    void drawImmediate(const Primitive& p);
    void drawImage(const Primitive& p);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Batching on (the default) or off: off, every primitive is drawn at once with immediate-mode
// OpenGL, one draw each (the reference for tests that compare pixels). Draws what is batched.
void SetOpenGLBatching(bool on);

// Deletes an image's texture when it belongs to the live context.
void ReleaseImageTexture(unsigned texture, int context);
// Identifies the live context (0: none); textures of other contexts are stale.
int CurrentGLContextId();
