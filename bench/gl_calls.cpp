/*
 * Keeps a running count of OpenGL draw calls: each __wrap_ function adds one and forwards to its
 * __real_ function, which the linker's --wrap binds to the library's own entry point, so a caller
 * reads GLDrawCalls before and after a frame and subtracts.
 */
#include "bench/gl_calls.h"

#include <GL/gl.h>

namespace {
// Not atomic, unlike the allocation counter, so the count is exact only while draw calls come from
// one thread; a glBegin/glEnd pair counts once, whatever its vertex count.
uint64_t calls = 0;
} // namespace

uint64_t GLDrawCalls() {
    return calls;
}

extern "C" {
// C linkage so these names match the symbols --wrap redirects to.
void __real_glBegin(GLenum mode);
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count,
                              GLsizei drawcount);
void __real_glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                const void* indices);

void __wrap_glBegin(GLenum mode) {
    ++calls;
    __real_glBegin(mode);
}

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++calls;
    __real_glDrawArrays(mode, first, count);
}

void __wrap_glMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count,
                              GLsizei drawcount) {
    ++calls;
    __real_glMultiDrawArrays(mode, first, count, drawcount);
}

void __wrap_glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                const void* indices) {
    ++calls;
    __real_glDrawRangeElements(mode, start, end, count, type, indices);
}
}
