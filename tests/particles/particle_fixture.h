// Shared set-up for particle tests: a fresh particle list, the recording backend and the
// game's resting drawing state.
#pragma once

#include <gtest/gtest.h>

#include "particles/particle.h"
#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/random.h"
#include "platform/window.h"

#include <vector>

class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseRecordingBackend();
        Graphics(300, 500);
        ResetDrawState();
        SetBlend(3);
        particleList = CreateList<particle>();
        p1.reset();
        niceParticles = 1;
        SeedRnd(1234);
        ClearRecording();
    }

    // The particles in list order.
    static std::vector<std::shared_ptr<particle>> particles() {
        std::vector<std::shared_ptr<particle>> out;
        for (auto p : *particleList)
            out.push_back(p);
        return out;
    }

    static std::shared_ptr<particle> only() {
        EXPECT_EQ(CountList(*particleList), 1);
        return particleList->first();
    }

    // Random integers a fresh generator with the fixture's seed gives for Rand(n, 1).
    static std::vector<int> reference(int n, int count) {
        SeedRnd(1234);
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Rand(n, 1));
        SeedRnd(1234);
        return out;
    }
};
