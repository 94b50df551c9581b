// Something that happens during a window of frames, with draw and terminate hooks.
#pragma once

#include "platform/list.h"

#include <array>
#include <memory>

class event {
  public:
    int frameStart = 0;
    int frameEnd = 0; // included
    int eventType = 0;
    std::array<int, 10> data{};
    int x = 0;
    int y = 0;

    virtual ~event() = default;

    // A new event, appended to liveEvents.
    static std::shared_ptr<event> create(int eventType, int frameStart, int frameEnd, int x, int y);
    virtual int draw() { return 0; }
    // Per-frame step at frame eventFrame: draws inside the window; once it has passed, leaves
    // liveEvents and terminates.
    int go();
    virtual int terminate() { return 0; }
};

// The live events: create appends to it, go removes from it.
extern List<event> liveEvents;
// The frame number go compares with; kept by whoever drives the events.
extern int eventFrame;
