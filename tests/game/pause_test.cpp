// The pause: P holds the frame inside the controls until P is hit again. Key events come from
// SDL's own queue here, so a second thread can deliver the press that ends the pause.
#include "game_fixture.h"

#include <SDL.h>

#include <chrono>
#include <thread>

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
    }
    void TearDown() override {
        UseScriptedInput();
        GameTest::TearDown();
    }
};

} // namespace

TEST_F(PauseTest, FreezesTheFrameUntilPAndKeepsOtherPressesForLater) {
    g->populate();
    g->difficulty = 0.0f;
    g->run();
    const int flips = RecordedFlips();
    const int x = g->minions->first()->x;

    pressKey(SDLK_p);
    pressKey(SDLK_p); // two presses in one frame start the pause once
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        pressKey(SDLK_SPACE);  // made during the pause: fires in the next frame
        pressKey(SDLK_ESCAPE); // stays counted for the test after the frame
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pressKey(SDLK_p);
    });
    const auto start = std::chrono::steady_clock::now();
    g->run();
    const auto paused = std::chrono::steady_clock::now() - start;
    later.join();

    EXPECT_GE(paused, std::chrono::milliseconds(150));
    // The paused frame is one frame: one step of the sway, one picture, no shot yet.
    EXPECT_EQ(g->frame, 2);
    EXPECT_EQ(g->minions->first()->x, x + 1);
    EXPECT_EQ(RecordedFlips(), flips + 1);
    EXPECT_EQ(CountList(*g->bullets), 0);

    g->run();
    EXPECT_EQ(g->pos, 1);
    EXPECT_EQ(KeyHit(27), 1);
}
