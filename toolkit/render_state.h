// OpenGL state the 2D drawing layer does not offer, a pixel reader and a frame limiter.
// All of these need the window's OpenGL context to be current (the frame limiter excepted).
#pragma once

// Antialiased lines at the given width, with alpha blending switched on; the drawing layer's
// blend mode is alpha afterwards.
int enableLineSmoothing(double width);
// Front-facing polygons drawn as outlines.
int makeEmpty();
// Front-facing polygons drawn filled (OpenGL's default).
int makeFilled();
// Front-facing polygons drawn as a dot at each vertex.
int makeDashed();

// One channel of the back-buffer pixel at (x, y), window pixels with y down: 0 alpha, 1 red,
// 2 green, 3 blue; any other channel gives 0. Every call reads the pixel and keeps its bytes.
// A position outside the window reads as a pixel of all zeros.
int GetPixel(int x, int y, int channel);

// Spins on the millisecond clock until 1000 / rate ms (integer division) have passed since
// `start`. A rate of 0 gives a budget of 0.
int limitFPS(int start, int rate);
