// The pause: P holds the frame inside the controls until P is hit again.
#include "sdl_keys.h"

using PauseTest = SdlKeysTest;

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

// The pause waits inside handleControls, so what a paused frame shows is the order of its
// updates: the sway has run, the enemies, shots and bubbles have not moved yet.
TEST_F(PauseTest, SwayComesBeforeTheControlsAndTheControlsBeforeEveryOtherUpdate) {
    auto m = addMinion(50, 50);
    auto shot = addShot(100, 100, 1);
    auto b = bubble::Create(40, 300, 0, -2, 10);
    ListAddLast(*g->bubbles, b);
    g->difficulty = 0.0f;
    g->frame = 1; // the next frame spawns no bubble
    struct Seen {
        int ox = -1, enemyX = -1;
        float shotY = -1, bubbleY = -1;
    } paused;
    pressKey(SDLK_p);
    onPoll = [&](int poll) {
        if (poll == 20) {
            paused = {ox, m->x, shot->y, b->y};
            pressKey(SDLK_p);
        }
    };
    g->run();
    onPoll = nullptr;
    EXPECT_EQ(paused.ox, 1);
    EXPECT_EQ(paused.enemyX, 50);
    EXPECT_EQ(paused.shotY, 100.0f);
    EXPECT_EQ(paused.bubbleY, 300.0f);
    // Then all of them moved in that frame.
    EXPECT_EQ(m->x, 51);
    EXPECT_EQ(shot->y, 103.0f);
    EXPECT_EQ(b->y, 298.0f);
}
