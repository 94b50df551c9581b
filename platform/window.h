// The one window with its OpenGL context, and frame pacing.
#pragma once

#include <chrono>
#include <functional>

// Opens the window (depth 0: windowed, centred, not resizable, no title) and sets up a 2D view
// with (0, 0) at the top-left pixel corner and y down. Returns 1 on success, 0 for a size
// below 1. A window that cannot be opened ends the program with a fatal error (the reason on
// standard error).
// With the recording backend it opens nothing and only records the size.
int Graphics(int width, int height, int depth = 0, int hertz = 60, int flags = 0);

// Shows the back buffer. With sync -1 (or any value but 0) it first sleeps until the frame is
// due on a steady schedule at the hertz given to Graphics, so shown frames are one period
// apart whenever the drawing fits. It never clears the back buffer.
void Flip(int sync = -1);

// Measurement seam for benchmarks, like the recording backend: with pacing off, Flip shows the
// frame and returns at once whatever its sync, so a benchmark can time the game's own frame on
// the OpenGL backend. On by default; the game never turns it off.
void SetFlipPacing(bool on);

// Test seam for the order of Flip's steps. While `wait` is set, Flip hands it the moment the
// frame is due instead of sleeping until then; `shown` is called right after each swap. Empty
// functions restore the sleep and drop the call.
void SetFlipHooks(std::function<void(std::chrono::steady_clock::time_point due)> wait,
                  std::function<void()> shown);

void HideMouse();
void EndGraphics();

int GraphicsWidth();
int GraphicsHeight();

// Backend choice, made before Graphics: the recording backend (tests) or OpenGL (default).
void UseRecordingBackend();
void UseOpenGLBackend();
bool UsingRecordingBackend();
