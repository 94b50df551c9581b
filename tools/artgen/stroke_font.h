// Hand-made vector letters for the large titles: each letter is a few polylines on a
// 4 x 6 grid, drawn as strokes with round ends.
#pragma once

#include "tools/artgen/shapes.h"

#include <string>

struct StrokeStyle {
    double unit;  // pixels per grid step; a letter is 4 units wide and 6 high
    double width; // stroke width in pixels
    double slant; // horizontal shift per pixel of height, upward to the right when positive
    double gap;   // space between letters, in units
};

// Width of the text's grid boxes in pixels (strokes reach half a stroke width beyond).
double strokeTextWidth(const std::string& text, const StrokeStyle& style);
// The region covered by the text with the top-left of its first grid box at (x, y).
// Letters A-Z that the titles use and space; any other character throws
// std::invalid_argument.
Shape strokeText(const std::string& text, double x, double y, const StrokeStyle& style);
