// The ring-shaped burst: 361 additive particles, one per whole degree, speed then green drawn.
#include "particle_fixture.h"

#include "particles/ring_burst.h"
#include "platform/maths.h"

// The ring's random draws are taken by hand from seed 99 in the order bigBoom must make them, a
// speed then a green for each angle from 0 to 360. The seed is then reset so bigBoom starts from
// the same state.
TEST_F(ParticleTest, BigBoomAppendsARingOf361Particles) {
    // A particle made before the burst must stay first: bigBoom adds to the list and does not
    // clear it.
    particle::create(1, 1, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0);
    auto first = particleList->first();
    SeedRnd(99);
    std::vector<double> speeds;
    std::vector<int> greens;
    for (int a = 0; a <= 360; ++a) {
        speeds.push_back(Rnd(1.0, 3.0));
        greens.push_back(Rand(255, 1));
    }
    const int after = Rand(1000000, 1);
    SeedRnd(99);

    EXPECT_EQ(bigBoom(150, 250), 0);
    // The draw after bigBoom matches the draw after the 361 pairs, so bigBoom uses the generator
    // exactly that far.
    EXPECT_EQ(Rand(1000000, 1), after);
    auto ps = particles();
    ASSERT_EQ(ps.size(), 362u);
    EXPECT_EQ(ps[0], first);
    for (int a = 0; a <= 360; ++a) {
        // Index a + 1 skips the particle made before the burst.
        const particle& p = *ps[a + 1];
        EXPECT_EQ(p.x, 150.0);
        EXPECT_EQ(p.y, 250.0);
        EXPECT_EQ(p.vx, Cos(a) * speeds[a]) << a;
        EXPECT_EQ(p.vy, Sin(a) * speeds[a]) << a;
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, greens[a]);
        EXPECT_EQ(p.b, 0);
        EXPECT_EQ(p.life, 60);
        EXPECT_EQ(p.startLife, 60);
        EXPECT_EQ(p.ptype, 0);
        EXPECT_EQ(p.radius, 0.0);
        EXPECT_EQ(p.gravx, 0.0);
        // This is 0.1 held as a single-precision float and read back as a double.
        EXPECT_EQ(p.gravy, 0.10000000149011612);
        EXPECT_EQ(p.flicker, 0);
        EXPECT_EQ(p.useLightBlend, 1);
    }
    // Angles 0 and 360 both leave to the right.
    EXPECT_GT(ps[1]->vx, 0.0);
    // Sin(360) need not come out as exactly zero, hence the tolerance.
    EXPECT_NEAR(ps[361]->vy, 0.0, 1e-12);
    EXPECT_GT(ps[361]->vx, 0.0);
}

TEST_F(ParticleTest, BigBoomParticlesDrawAdditivelyAsZeroSizeDots) {
    bigBoom(10, 20);
    SetBlend(5);
    // Each particle draws with blend 4 whatever blend is set. Afterwards the blend is 3, the
    // fixture's resting one, not the 5 set just before.
    drawParticles();
    ASSERT_EQ(RecordedCalls().size(), 361u);
    for (const auto& c : RecordedCalls()) {
        EXPECT_EQ(c.kind, PrimitiveKind::Oval);
        EXPECT_EQ(c.state.blend, 4);
        EXPECT_EQ(c.w, 0.0);
        EXPECT_EQ(c.x, 10.0);
    }
    EXPECT_EQ(GetBlend(), 3);
}
