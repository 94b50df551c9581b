// OpenGL backend: SDL2 window with a legacy (fixed-function) context; draws each primitive
// with immediate-mode OpenGL.
//   [x] rects, ovals (GL_POLYGON), lines with end pixel, points, textured images, bitmap text
//   [x] blend modes 1-5, line width, back-buffer read-back
//   [ ] full-screen modes (depth other than 0 only asks SDL for a full-screen window)
// It never resets line smoothing, polygon mode, line width or blend function per primitive:
// toolkit code sets those directly and they must act on everything drawn.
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
    void present() override;
    void hideMouse() override;
    bool paces() const override { return true; }

  private:
    void drawImage(const Primitive& p);
    void drawText(const Primitive& p);
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Deletes an image's texture when it belongs to the live context.
void ReleaseImageTexture(unsigned texture, int context);
// Identifies the live context (0: none); textures of other contexts are stale.
int CurrentGLContextId();
