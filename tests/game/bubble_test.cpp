// Background bubbles: spawning, rising, removal and the ring.
#include "game_fixture.h"

#include <set>

using BubbleTest = GameTest;

// Frames 0, 3 and 9 spawn a bubble and frames 1, 2 and 4 do not. Each case seeds the generator
// through upcoming, so draws holds the coming numbers in the order the bubble code takes them:
// size up to 50, speed up to 6, x up to 300.
TEST_F(BubbleTest, SpawnsEveryThirdFrameAndDrawsTheSizeEveryFrame) {
    struct Case {
        int frame;
        bool spawns;
    };
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {9, true}};
    for (const auto& c : cases) {
        ClearList(*g->bubbles);
        g->frame = c.frame;
        const auto draws = upcoming(40 + c.frame, {50, 6, 300, 1000});
        g->handleBubbles();
        ASSERT_EQ(CountList(*g->bubbles), c.spawns ? 1 : 0) << "frame " << c.frame;
        if (c.spawns) {
            auto b = g->bubbles->first();
            EXPECT_EQ(b->size, draws[0]);
            EXPECT_EQ(b->vy, -draws[1]);
            EXPECT_EQ(b->x, draws[2]);
            // A new bubble starts twice its size below y 500; a size of 50 starts at 600.
            EXPECT_EQ(b->y, 500 + 2 * draws[0]);
            EXPECT_EQ(b->vx, 0.0f);
        } else {
            // Only the size was drawn: the next number is the second of the sequence.
            EXPECT_EQ(Rand(6, 1), draws[1]);
        }
    }
}

TEST_F(BubbleTest, NewBubblesCoverTheirWholeRangesAndStartBelowTheWindow) {
    std::set<int> speeds;
    int minSize = 1000, maxSize = 0, minX = 1000, maxX = 0;
    for (int i = 0; i < 3000; ++i) {
        ClearList(*g->bubbles);
        g->handleBubbles(); // frame 0: one spawn per call
        auto b = g->bubbles->first();
        speeds.insert(static_cast<int>(b->vy));
        minSize = std::min(minSize, b->size);
        maxSize = std::max(maxSize, b->size);
        minX = std::min(minX, static_cast<int>(b->x));
        maxX = std::max(maxX, static_cast<int>(b->x));
        ASSERT_EQ(b->y, 500 + 2 * b->size); // 502 to 600: the whole ring below the window
    }
    // The drawn speed of 1 to 6 is stored negated, so every bubble rises.
    EXPECT_EQ(speeds, (std::set<int>{-6, -5, -4, -3, -2, -1}));
    EXPECT_EQ(minSize, 1);
    EXPECT_EQ(maxSize, 50);
    EXPECT_EQ(minX, 1);
    EXPECT_EQ(maxX, 300);
}

// At speed 1 the bubble goes from -98 to -99 and then to -100, and is kept at -100. The third call
// moves it to -101 and removes it in that same call, so only a y below -100 drops a bubble.
TEST_F(BubbleTest, RemovedOnlyOnceAboveMinusHundred) {
    g->frame = 1; // no spawning
    auto b = bubble::Create(50, -98, 0, -1, 10);
    ListAddLast(*g->bubbles, b);
    g->handleBubbles();
    g->handleBubbles();
    EXPECT_EQ(b->y, -100.0f);
    EXPECT_EQ(CountList(*g->bubbles), 1);
    g->handleBubbles();
    EXPECT_EQ(CountList(*g->bubbles), 0);
}

// Each call moves a bubble first and then removes it once it is below -100. From 502 at speed 6
// that happens at move 101 (502 - 606 = -104); from 600 at speed 1 it happens at move 701 (-101).
TEST_F(BubbleTest, LifetimeRunsFromOneHundredAndOneToSevenHundredAndOneMoves) {
    g->frame = 1;
    for (auto [y0, speed, moves] : {std::tuple{502, 6, 101}, std::tuple{600, 1, 701}}) {
        ClearList(*g->bubbles);
        ListAddLast(*g->bubbles, bubble::Create(10, y0, 0, -speed, 5));
        int calls = 0;
        while (CountList(*g->bubbles) > 0) {
            g->handleBubbles();
            ++calls;
        }
        EXPECT_EQ(calls, moves) << y0 << " at " << speed;
    }
}

// The oval's corner is the centre less half the size in whole pixels: 100 - 7/2 = 97 and 100 - 8/2
// = 96. The ring is drawn in blend 4 and grey 30, and the blend reads 3 again afterwards.
TEST_F(BubbleTest, RingIsDrawnInItsBoxInLightBlend) {
    bubble::Create(100, 200, 0, -1, 7)->draw();
    bubble::Create(100, 200, 0, -1, 8)->draw();
    const auto& calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, PrimitiveKind::Oval);
    EXPECT_EQ(calls[0].x, 97);
    EXPECT_EQ(calls[0].y, 197);
    EXPECT_EQ(calls[0].w, 7);
    EXPECT_EQ(calls[0].h, 7);
    EXPECT_EQ(calls[1].x, 96);
    EXPECT_EQ(calls[1].w, 8);
    EXPECT_EQ(calls[0].state.blend, 4);
    EXPECT_EQ(calls[0].state.r, 30);
    EXPECT_EQ(calls[0].state.g, 30);
    EXPECT_EQ(calls[0].state.b, 30);
    EXPECT_EQ(GetBlend(), 3);
}
