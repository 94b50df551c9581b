// Shared set-up for the game's tests: recording backend, scripted input, a manual clock that
// steps on each read (so the frame limiter's busy wait ends), a pile of small stand-in
// pictures under the game's names, a fresh particle list and a fresh game object.
#pragma once

#include <gtest/gtest.h>

#include "game/bubble.h"
#include "game/bullet.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/goodguy.h"
#include "game/minion.h"
#include "particles/particle.h"
#include "platform/backends/recording.h"
#include "platform/clock.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/random.h"
#include "platform/window.h"
#include "toolkit/graphic_pile.h"

#include <functional>
#include <string>
#include <vector>

// Every picture the game draws, as 16 x 16 images centred on their position.
inline std::shared_ptr<GraphicPile> standInPile() {
    auto pile = GraphicPile::Create();
    for (const char* name : {"intro", "gameover", "banana", "greenship", "eye", "pie", "purpleship",
                             "purpleship2", "redship"}) {
        auto image = LoadImage(CreatePixmap(16, 16), -1);
        MidHandleImage(image);
        pile->names.push_back(name);
        pile->images.push_back(image);
        pile->count += 1;
    }
    return pile;
}

// The first seed whose next draws Rand(n, 1) for `ns` satisfy `wanted`; the generator is left
// seeded with it.
inline int seedWhere(const std::vector<int>& ns,
                     const std::function<bool(const std::vector<int>&)>& wanted) {
    for (int seed = 1; seed < 100000; ++seed) {
        SeedRnd(seed);
        std::vector<int> draws;
        for (int n : ns)
            draws.push_back(Rand(n, 1));
        if (wanted(draws)) {
            SeedRnd(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseRecordingBackend();
        Graphics(width, height, 0, 60, 0);
        ResetDrawState();
        SetBlend(3);
        UseScriptedInput();
        UseManualClock(100000, 1);
        particleList = CreateList<particle>();
        gfx = standInPile();
        ox = oy = dir = 0;
        SeedRnd(1234);
        zemrik = game::Create();
        g = zemrik.get();
        ClearRecording();
    }

    void TearDown() override { UseRealClock(); }

    // The list's elements in order.
    template <class T> static std::vector<std::shared_ptr<T>> items(const List<T>& list) {
        std::vector<std::shared_ptr<T>> out;
        for (auto e : list)
            out.push_back(e);
        return out;
    }

    static std::shared_ptr<minion> addMinion(int x, int y, int state = 0) {
        auto m = minion::Create(x, y, 1);
        m->state = state;
        ListAddLast(*zemrik->minions, m);
        return m;
    }

    static std::shared_ptr<bullet> addShot(float x, float y, int btype) {
        auto b = bullet::Create(x, y, 0.0f, btype == 0 ? -5.0f : 3.0f, btype);
        ListAddLast(*zemrik->bullets, b);
        if (btype == 0) zemrik->pos += 1;
        return b;
    }

    // Random numbers Rand(n, 1) gives from the current generator state, which is restored by
    // reseeding with `seed`.
    static std::vector<int> upcoming(int seed, const std::vector<int>& ns) {
        SeedRnd(seed);
        std::vector<int> out;
        for (int n : ns)
            out.push_back(Rand(n, 1));
        SeedRnd(seed);
        return out;
    }

    game* g = nullptr;
};
