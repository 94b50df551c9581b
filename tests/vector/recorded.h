// Shared by the vector drawing tests: draws go to the recording backend, and the recorded
// primitives read back as short lines of text that compare and print well.
#pragma once

#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/window.h"

#include <sstream>
#include <string>
#include <vector>

inline void startRecording() {
    static const bool opened = [] {
        UseRecordingBackend();
        return Graphics(300, 500) == 1;
    }();
    (void)opened;
    ResetDrawState();
    ClearRecording();
}

// "line x1,y1 x2,y2 r,g,b", "oval x,y wxh r,g,b", "plot x,y r,g,b".
inline std::vector<std::string> recorded() {
    std::vector<std::string> out;
    for (const RecordedCall& call : RecordedCalls()) {
        std::ostringstream text;
        text.precision(17);
        switch (call.kind) {
        case PrimitiveKind::Line:
            text << "line " << call.x << ',' << call.y << ' ' << call.w << ',' << call.h;
            break;
        case PrimitiveKind::Oval:
            text << "oval " << call.x << ',' << call.y << ' ' << call.w << 'x' << call.h;
            break;
        case PrimitiveKind::Plot:
            text << "plot " << call.x << ',' << call.y;
            break;
        default:
            text << "other";
        }
        text << ' ' << call.state.r << ',' << call.state.g << ',' << call.state.b;
        out.push_back(text.str());
    }
    return out;
}

inline std::vector<int> currentColor() {
    int r, g, b;
    GetColor(r, g, b);
    return {r, g, b};
}
