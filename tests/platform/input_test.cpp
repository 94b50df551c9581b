// Polled input: SDL events pushed into SDL's own queue, and the scripted source.
#include "platform/input.h"
#include "platform/input_script.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void pushKey(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// Pushes the events from another thread, again and again until `done`: whatever arrives before
// WaitKey has started waiting is discarded by it, so no guess at that moment is needed.
template <class F> std::thread untilDone(const std::atomic<bool>& done, F f) {
    return std::thread([&done, f] {
        while (!done) {
            f();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        UseSdlInput();
        FlushKeys();
    }
};

TEST_F(SdlInputTest, HeldKeyCountsOneHitAndRepeatsAddNone) {
    pushKey(SDLK_SPACE, true);
    pushKey(SDLK_SPACE, true, true);
    pushKey(SDLK_SPACE, true, true);
    EXPECT_TRUE(KeyDown(32));
    EXPECT_EQ(KeyHit(32), 1);
    EXPECT_EQ(KeyHit(32), 0); // the query reset it
    pushKey(SDLK_SPACE, true, true);
    EXPECT_EQ(KeyHit(32), 0);
    pushKey(SDLK_SPACE, false);
    EXPECT_FALSE(KeyDown(32));
    // Three presses between queries count three.
    for (int i = 0; i < 3; ++i) {
        pushKey(SDLK_SPACE, true);
        pushKey(SDLK_SPACE, false);
    }
    EXPECT_EQ(KeyHit(32), 3);
}

TEST_F(SdlInputTest, KeysMapToVirtualKeyCodes) {
    struct Case {
        SDL_Keycode key;
        int code;
    } cases[] = {{SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},      {SDLK_LEFT, 37},  {SDLK_UP, 38},
                 {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},       {SDLK_0, 48},     {SDLK_9, 57},
                 {SDLK_a, 65},          {SDLK_p, 80},          {SDLK_z, 90},     {SDLK_RETURN, 13},
                 {SDLK_F1, 112},        {SDLK_F12, 123},       {SDLK_KP_0, 96},  {SDLK_KP_9, 105},
                 {SDLK_LSHIFT, 160},    {SDLK_LSHIFT, 16},     {SDLK_RCTRL, 17}, {SDLK_SLASH, 191},
                 {SDLK_BACKSLASH, 226}, {SDLK_BACKQUOTE, 192}, {SDLK_DELETE, 46}};
    for (const Case& c : cases) {
        pushKey(c.key, true);
        EXPECT_EQ(KeyHit(c.code), 1) << SDL_GetKeyName(c.key);
        pushKey(c.key, false);
        EXPECT_FALSE(KeyDown(c.code));
        FlushKeys();
    }
    EXPECT_EQ(KeyHit(0), 0);
    EXPECT_EQ(KeyHit(-3), 0);
    EXPECT_EQ(KeyHit(100000), 0);
}

TEST_F(SdlInputTest, FocusLossAndGainClearCountsAndHeldKeys) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        pushKey(SDLK_LEFT, true);
        pushKey(SDLK_p, true);
        pushKey(SDLK_p, false);
        pushWindowEvent(event);
        EXPECT_FALSE(KeyDown(37));
        EXPECT_EQ(KeyHit(37), 0);
        EXPECT_EQ(KeyHit(80), 0);
        // The key still held gives no new hit until it is pressed again.
        pushKey(SDLK_LEFT, true, true);
        EXPECT_EQ(KeyHit(37), 0);
        pushKey(SDLK_LEFT, false);
    }
}

TEST_F(SdlInputTest, QuitAndCloseChangeNothing) {
    pushKey(SDLK_RIGHT, true);
    pushQuit();
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(KeyDown(39));
    EXPECT_EQ(KeyHit(39), 1);
    pushKey(SDLK_RIGHT, false);
}

TEST_F(SdlInputTest, WaitKeyIgnoresEarlierPressesAndHeldKeysAndUsesUpItsOwn) {
    pushKey(SDLK_a, true); // held from before, and an earlier press of B
    pushKey(SDLK_b, true);
    pushKey(SDLK_b, false);
    std::atomic<bool> done = false;
    // Escape is never released here, so the presses pushed after the wait ends add no hit.
    std::thread t = untilDone(done, [] {
        pushKey(SDLK_a, true, true); // the held key repeating does not end the wait
        pushQuit();
        pushKey(SDLK_ESCAPE, true);
    });
    int code = WaitKey();
    done = true;
    t.join();
    EXPECT_EQ(code, 27);
    EXPECT_EQ(KeyHit(27), 0); // used up by the wait
    EXPECT_EQ(KeyHit(66), 0); // discarded
    EXPECT_EQ(KeyHit(65), 0);
    EXPECT_FALSE(KeyDown(65));
    EXPECT_TRUE(KeyDown(27));
    pushKey(SDLK_ESCAPE, false);
    pushKey(SDLK_a, false);
}

TEST_F(SdlInputTest, MouseMotionMovesThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 42;
    e.motion.y = 17;
    SDL_PushEvent(&e);
    EXPECT_EQ(MouseX(), 42);
    EXPECT_EQ(MouseY(), 17);
}

class ScriptedInputTest : public ::testing::Test {
  protected:
    void SetUp() override { UseScriptedInput(); }
    void TearDown() override { UseSdlInput(); }
};

TEST_F(ScriptedInputTest, FollowsTheSameRules) {
    ScriptKeyDown(37);
    ScriptKeyDown(37);
    EXPECT_TRUE(KeyDown(37));
    EXPECT_EQ(KeyHit(37), 1);
    ScriptKeyUp(37);
    ScriptKeyPress(80);
    ScriptKeyPress(80);
    EXPECT_EQ(KeyHit(80), 2);
    // Either Shift holds the side-less Shift, and a second one adds no hit.
    ScriptKeyDown(160);
    ScriptKeyDown(161);
    ScriptKeyUp(160);
    EXPECT_TRUE(KeyDown(16));
    EXPECT_EQ(KeyHit(16), 1);
    ScriptKeyUp(161);
    EXPECT_FALSE(KeyDown(16));
    ScriptKeyDown(39);
    ScriptFocusLost();
    EXPECT_FALSE(KeyDown(39));
    ScriptMouse(3, 4);
    EXPECT_EQ(MouseX(), 3);
    EXPECT_EQ(MouseY(), 4);
}

TEST_F(ScriptedInputTest, WaitKeyTakesQueuedPressesOnly) {
    ScriptKeyPress(32); // before the wait: discarded
    ScriptQueueWaitKey(27);
    ScriptQueueWaitKey(65);
    EXPECT_EQ(WaitKey(), 27);
    EXPECT_EQ(KeyHit(27), 0);
    EXPECT_EQ(KeyHit(32), 0);
    EXPECT_EQ(WaitKey(), 65);
    EXPECT_EQ(WaitKey(), 0); // nothing queued: no blocking
    EXPECT_EQ(ScriptWaitKeyCalls(), 3);
}

} // namespace
