// A small hand-made 5 x 7 pixel font for the captions, drawn crisp at whole-pixel sizes.
#pragma once

#include "tools/artgen/canvas.h"

#include <string>

// Glyph codes beyond the printable letters.
inline constexpr char kArrowLeft = '<';
inline constexpr char kArrowRight = '>';

// Width in pixels of the text at the given pixel size (one font pixel = `scale` pixels).
int pixelTextWidth(const std::string& text, int scale);
// Draws the text with its top-left corner at (x, y). Letters A-Z, space and the two arrows;
// any other character throws std::invalid_argument.
void drawPixelText(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour);
