#include "toolkit/color_picker.h"

#include "platform/draw2d.h"
#include "platform/input.h"

#include <cmath>
#include <cstdint>

namespace {

// Width of one bar, held in single precision.
float barWidth(int size) {
    return static_cast<float>(size) / 3.0f;
}

// A position as it reaches the drawing layer: a single-precision real.
double pos(double v) {
    return static_cast<float>(v);
}

// Row of value v: 255 at the top row y, 0 at row y + h. The product is taken before the
// division so that whole-number results stay whole.
double markerRow(int y, int h, float v) {
    return std::trunc(y + (255.0 - v) * h / 255.0);
}

// The value under the mouse for bar k, or current when the mouse is elsewhere.
int select(int k, int x, int y, int size, int h, int current) {
    const double w = barWidth(size);
    const int mx = MouseX();
    const int my = MouseY();
    const bool across = x + k * w < mx && mx <= x + (k + 1) * w;
    const bool down = y <= static_cast<int64_t>(my) && my <= static_cast<int64_t>(y) + h;
    if (!across || !down) return current;
    const double dy = static_cast<double>(my) - y;
    // A bar of height 0 has only its top row, which stands for 255.
    if (h == 0) return 255;
    return static_cast<int>(std::trunc(255.0 - dy * 255.0 / h));
}

} // namespace

int DrawColorPicker(int x, int y, int size, int h, float r, float g, float b) {
    const double w = barWidth(size);
    SetColor(255, 0, 0);
    DrawRect(pos(x), pos(y), pos(w), pos(h));
    SetColor(0, 255, 0);
    DrawRect(pos(x + w), pos(y), pos(w), pos(h));
    SetColor(0, 0, 255);
    DrawRect(pos(x + 2 * w), pos(y), pos(w), pos(h));

    const double rowR = markerRow(y, h, r);
    const double rowG = markerRow(y, h, g);
    const double rowB = markerRow(y, h, b);
    SetColor(0, 0, 0);
    SetLineWidth(2.0);
    DrawLine(pos(x), pos(rowR), pos(x + w), pos(rowR));
    DrawLine(pos(x + w), pos(rowG), pos(x + 2 * w - 1), pos(rowG));
    DrawLine(pos(x + 2 * w), pos(rowB), pos(x + 3 * w - 1), pos(rowB));
    return 0;
}

int ColorPickerSelectRed(int x, int y, int size, int h, int current) {
    return select(0, x, y, size, h, current);
}

int ColorPickerSelectGreen(int x, int y, int size, int h, int current) {
    return select(1, x, y, size, h, current);
}

int ColorPickerSelectBlue(int x, int y, int size, int h, int current) {
    return select(2, x, y, size, h, current);
}
