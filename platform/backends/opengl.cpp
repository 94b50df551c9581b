#include "platform/backends/opengl.h"

bool OpenGLBackend::open(int, int, int, int, int) {
    return false;
}
void OpenGLBackend::close() {}
void OpenGLBackend::draw(const Primitive&) {}
void OpenGLBackend::applyBlend(int) {}
void OpenGLBackend::applyLineWidth(double) {}
std::shared_ptr<TPixmap> OpenGLBackend::grab(int, int, int w, int h) {
    return std::make_shared<TPixmap>(w, h);
}
void OpenGLBackend::present() {}
void OpenGLBackend::hideMouse() {}
void ReleaseImageTexture(unsigned, int) {}
int CurrentGLContextId() {
    return 0;
}
