#include "toolkit/render_state.h"

#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/pixmap.h"
#include "platform/window.h"

#include <GL/gl.h>

#include <array>
#include <cstdint>

int enableLineSmoothing(double width) {
    FlushDrawing();
    glEnable(GL_LINE_SMOOTH);
    // The same blend state as the drawing layer's alpha mode, which is current when this runs.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(static_cast<float>(width));
    // Called under another blend mode, the drawing layer would still believe in that mode and
    // skip a later SetBlend to it; bring it up to date with the alpha state just set.
    if (GetBlend() != ALPHABLEND) SetBlend(ALPHABLEND);
    return 0;
}

int makeEmpty() {
    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_LINE);
    return 0;
}

int makeFilled() {
    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_FILL);
    return 0;
}

int makeDashed() {
    FlushDrawing();
    glPolygonMode(GL_FRONT, GL_POINT);
    return 0;
}

namespace {
// Alpha, red, green, blue of the last pixel read.
std::array<uint8_t, 4> lastPixel{};
} // namespace

int GetPixel(int x, int y, int channel) {
    uint32_t argb = 0;
    // Outside the window the back buffer holds nothing defined: read as all zeros.
    if (x >= 0 && y >= 0 && x < GraphicsWidth() && y < GraphicsHeight()) {
        if (auto map = GrabPixmap(x, y, 1, 1)) argb = ReadPixel(*map, 0, 0);
    }
    lastPixel = {static_cast<uint8_t>(argb >> 24), static_cast<uint8_t>(argb >> 16),
                 static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb)};
    if (channel < 0 || channel > 3) return 0;
    return lastPixel[channel];
}

int limitFPS(int start, int rate) {
    // A rate of 0 would divide by zero; it gets no budget, like rates above 1000.
    const int budget = rate == 0 ? 0 : 1000 / rate;
    // The difference wraps in 32 bits and is compared signed, so a clock wrap is harmless.
    auto elapsed = [start] {
        return static_cast<int32_t>(static_cast<uint32_t>(MilliSecs()) -
                                    static_cast<uint32_t>(start));
    };
    while (elapsed() < budget) {
    }
    return 0;
}
