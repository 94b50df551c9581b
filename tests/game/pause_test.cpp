// The pause: P holds the frame inside the controls until P is hit again. Key events come from
// SDL's own queue here. SDL marks the end of every poll of its queue with a sentinel event that
// passes its event watchers, so the watcher below counts the game's key queries and delivers
// presses at chosen queries, on the game's own thread and with no clock involved.
#include "game_fixture.h"

#include <SDL.h>

#include <functional>

namespace {

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pressKey(SDL_Keycode key) {
    pushKey(key, true);
    pushKey(key, false);
}

class PauseTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UseSdlInput();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_AddEventWatch(&PauseTest::watch, this);
    }
    void TearDown() override {
        SDL_DelEventWatch(&PauseTest::watch, this);
        UseScriptedInput();
        GameTest::TearDown();
    }

    // Called once per poll of the queue; presses it pushes are taken in by that same poll.
    static int watch(void* self, SDL_Event* e) {
        auto* test = static_cast<PauseTest*>(self);
        if (e->type == SDL_POLLSENTINEL) {
            ++test->polls;
            if (test->onPoll) test->onPoll(test->polls);
        }
        return 0;
    }

    int polls = 0;
    std::function<void(int)> onPoll;
};

} // namespace

TEST_F(PauseTest, FreezesTheFrameUntilPAndKeepsOtherPressesForLater) {
    g->populate();
    g->difficulty = 0.0f;
    g->run();
    const int flips = RecordedFlips();
    const int x = g->minions->first()->x;

    // Far more queries than one frame makes: only a paused frame gets there.
    constexpr int duringPause = 50;
    constexpr int resume = 100;
    int flipsWhilePaused = -1;
    int shotsWhilePaused = -1;
    pressKey(SDLK_p);
    pressKey(SDLK_p); // two presses in one frame start the pause once
    onPoll = [&](int poll) {
        if (poll == duringPause) {
            pressKey(SDLK_SPACE);  // made during the pause: fires in the next frame
            pressKey(SDLK_ESCAPE); // stays counted for the test after the frame
        }
        if (poll == resume) {
            flipsWhilePaused = RecordedFlips();
            shotsWhilePaused = CountList(*g->bullets);
            pressKey(SDLK_p);
        }
    };
    polls = 0;
    g->run();
    onPoll = nullptr;

    // Held until the third P: nothing was shown or fired meanwhile.
    EXPECT_GT(polls, resume);
    EXPECT_EQ(flipsWhilePaused, flips);
    EXPECT_EQ(shotsWhilePaused, 0);
    // The paused frame is one frame: one step of the sway, one picture, no shot yet.
    EXPECT_EQ(g->frame, 2);
    EXPECT_EQ(g->minions->first()->x, x + 1);
    EXPECT_EQ(RecordedFlips(), flips + 1);
    EXPECT_EQ(CountList(*g->bullets), 0);

    g->run();
    EXPECT_EQ(g->pos, 1);
    EXPECT_EQ(KeyHit(27), 1);
}
