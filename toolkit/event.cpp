#include "toolkit/event.h"

List<event> liveEvents;
int eventFrame = 0;

std::shared_ptr<event> event::create(int eventType, int frameStart, int frameEnd, int x, int y) {
    auto e = std::make_shared<event>();
    e->eventType = eventType;
    e->frameStart = frameStart;
    e->frameEnd = frameEnd;
    e->x = x;
    e->y = y;
    ListAddLast(liveEvents, e);
    return e;
}

int event::go() {
    const int n = eventFrame;
    if (n >= frameStart && n <= frameEnd) {
        draw();
    } else if (n > frameEnd) {
        // The list holds shared references; find the one that is this object and keep it
        // until terminate has returned, since the list's may have been the last.
        std::shared_ptr<event> self;
        for (auto e : liveEvents) {
            if (e.get() == this) {
                self = e;
                break;
            }
        }
        if (self) ListRemove(liveEvents, self);
        terminate();
    }
    return 0;
}
