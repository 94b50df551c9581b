// Recording backend: opens no window and keeps every primitive with the state it was drawn in,
// for tests that check what was drawn and in which order.
#pragma once

#include "platform/backends/backend.h"

#include <vector>

// A recorded primitive (kind, arguments, final points, colour, alpha, blend, scale, line
// width, image, text).
using RecordedCall = Primitive;

const std::vector<RecordedCall>& RecordedCalls();
void ClearRecording();
// Frames shown with Flip since the last ClearRecording.
int RecordedFlips();
// The size last given to Graphics.
int RecordedWidth();
int RecordedHeight();

class RecordingBackend : public DrawBackend {
  public:
    bool open(int width, int height, int depth, int hertz, int flags) override;
    void close() override {}
    void draw(const Primitive& primitive) override;
    void applyBlend(int) override {}
    void applyLineWidth(double) override {}
    std::shared_ptr<TPixmap> grab(int x, int y, int w, int h) override;
    void flush() override {}
    void finish() override {}
    void present() override;
    void hideMouse() override {}
    bool paces() const override { return false; }
};
