// Game tests fed by SDL's own event queue instead of the scripted source, for what only real
// key events show (a paused frame, a key held into the game-over wait, a title screen left
// after many frames). SDL marks the end of every poll of its queue with a sentinel event that
// passes its event watchers, so the watcher below counts the game's key queries and delivers
// keys at chosen queries, on the game's own thread and with no clock involved.
#pragma once

#include "game_fixture.h"

#include <SDL.h>

#include <functional>

inline void pushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

inline void pressKey(SDL_Keycode key) {
    pushKey(key, true);
    pushKey(key, false);
}

class SdlKeysTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UseSdlInput();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_AddEventWatch(&SdlKeysTest::watch, this);
    }
    void TearDown() override {
        SDL_DelEventWatch(&SdlKeysTest::watch, this);
        UseScriptedInput();
        GameTest::TearDown();
    }

    // Called once per poll of the queue; keys it pushes are taken in by that same poll.
    static int watch(void* self, SDL_Event* e) {
        auto* test = static_cast<SdlKeysTest*>(self);
        if (e->type == SDL_POLLSENTINEL) {
            ++test->polls;
            if (test->onPoll) test->onPoll(test->polls);
        }
        return 0;
    }

    int polls = 0;
    std::function<void(int)> onPoll;
};
