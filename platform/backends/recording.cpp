/*
 * Records instead of drawing: draw appends each primitive to one file-level list, present counts
 * frames and open keeps the size, for tests to read back. ClearRecording empties the list and the
 * count but keeps the size.
 */
#include "platform/backends/recording.h"

namespace {
std::vector<RecordedCall> calls;
int flips = 0;
int recordedWidth = 0, recordedHeight = 0;
} // namespace

const std::vector<RecordedCall>& RecordedCalls() {
    return calls;
}

void ClearRecording() {
    calls.clear();
    flips = 0;
}

int RecordedFlips() {
    return flips;
}
int RecordedWidth() {
    return recordedWidth;
}
int RecordedHeight() {
    return recordedHeight;
}

bool RecordingBackend::open(int width, int height, int, int, int) {
    recordedWidth = width;
    recordedHeight = height;
    return true;
}

void RecordingBackend::draw(const Primitive& primitive) {
    // A copy is stored, so later changes to the caller's primitive leave the record as it was
    // drawn.
    calls.push_back(primitive);
}

// Nothing is rendered, so a grab reads transparent black.
std::shared_ptr<TPixmap> RecordingBackend::grab(int, int, int w, int h) {
    return std::make_shared<TPixmap>(w, h);
}

void RecordingBackend::present() {
    ++flips;
}
