// Creation, movement, ageing and removal of particles through handleParticles.
#include "particle_fixture.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Kill burst particle as an enemy's death throws it.
void createKillParticle(double x, double y, double vx, double vy) {
    // Passes colour 128,128,255, life 20, kind 0 and radius 3. The y gravity is 0.1 rounded to
    // float and then widened, and the later expectations repeat that rounding exactly.
    particle::create(x, y, vx, vy, 128, 128, 255, 20, 0, 3.0, 0.0, static_cast<double>(0.1f), 0, 0);
}

} // namespace

TEST_F(ParticleTest, CreateAppendsWithEveryFieldAndDrawsNoRandomNumber) {
    // The arguments go in the order x, y, vx, vy, r, g, b, life, ptype, radius, gravx, gravy,
    // flicker, useLightBlend, as the field checks below confirm. startLife copies life.
    particle::create(1, 2, 3, 4, 5, 6, 7, 8, 2, 9, 10, 11, 12, 13);
    EXPECT_EQ(particle::create(-1, -2, 0.5, -0.5, 300, -4, 256, -3, 7, -1.5, 0.25, -0.25, -2, 1),
              0);
    auto ps = particles();
    ASSERT_EQ(ps.size(), 2u);
    const particle& a = *ps[0];
    EXPECT_EQ(a.x, 1);
    EXPECT_EQ(a.y, 2);
    EXPECT_EQ(a.vx, 3);
    EXPECT_EQ(a.vy, 4);
    EXPECT_EQ(a.r, 5);
    EXPECT_EQ(a.g, 6);
    EXPECT_EQ(a.b, 7);
    EXPECT_EQ(a.life, 8);
    EXPECT_EQ(a.startLife, 8);
    EXPECT_EQ(a.ptype, 2);
    EXPECT_EQ(a.radius, 9);
    EXPECT_EQ(a.gravx, 10);
    EXPECT_EQ(a.gravy, 11);
    EXPECT_EQ(a.flicker, 12);
    EXPECT_EQ(a.useLightBlend, 13);
    // Unchecked values are kept as given.
    const particle& b = *ps[1];
    EXPECT_EQ(b.r, 300);
    EXPECT_EQ(b.g, -4);
    EXPECT_EQ(b.life, -3);
    EXPECT_EQ(b.startLife, -3);
    EXPECT_EQ(b.ptype, 7);
    EXPECT_TRUE(RecordedCalls().empty());
    // The generator's next draw still matches the first expected value, so creating a particle
    // took no random number.
    EXPECT_EQ(Rand(1000000, 1), reference(1000000, 1)[0]);
}

TEST_F(ParticleTest, MoveAddsGravityToVelocityBeforeMoving) {
    // For these kinds, gravity is added to the velocity first and the particle then moves by the
    // new velocity. For example vx becomes 1 + 0.5 = 1.5 and x becomes 10 + 1.5 = 11.5. Life drops
    // by one.
    for (int kind : {0, 1, 3, 7}) {
        particle p;
        p.ptype = kind;
        p.life = 10;
        p.x = 10;
        p.y = 20;
        p.vx = 1;
        p.vy = -2;
        p.gravx = 0.5;
        p.gravy = 0.25;
        EXPECT_EQ(p.move(), 0);
        EXPECT_EQ(p.vx, 1.5) << kind;
        EXPECT_EQ(p.vy, -1.75) << kind;
        EXPECT_EQ(p.x, 11.5) << kind;
        EXPECT_EQ(p.y, 18.25) << kind;
        EXPECT_EQ(p.life, 9) << kind;
    }
}

TEST_F(ParticleTest, KindTwoSwaysAroundItsColumnFromTheOldHeight) {
    particle p;
    p.ptype = 2;
    p.life = 10;
    p.x = 99;
    p.y = 3;
    p.vx = 100;
    p.vy = 1.5;
    p.radius = 1.5;
    p.gravx = 7;
    p.gravy = 7;
    // Kind 2 sets x instead of moving it: vx plus 5 times the sine of 20 degrees per unit of y.
    // With vx 100 the sway spans 95 to 105. y advances by vy alone, velocity and gravity stay
    // unchanged, and life falls by 2 on each move.
    p.move();
    // Phase (3 + 1.5) * 20 = 90 degrees: the far right of the sway.
    EXPECT_DOUBLE_EQ(p.x, 105.0);
    EXPECT_EQ(p.y, 4.5);
    EXPECT_EQ(p.life, 8);
    EXPECT_EQ(p.vx, 100);
    EXPECT_EQ(p.vy, 1.5);
    EXPECT_EQ(p.gravx, 7);
    EXPECT_EQ(p.gravy, 7);
    p.move(); // phase 120 degrees
    EXPECT_DOUBLE_EQ(p.x, 100.0 + 5.0 * std::sin(120.0 * M_PI / 180.0));
    EXPECT_EQ(p.y, 6.0);
}

// How many passes of handleParticles a particle takes part in, with the alpha of each draw and
// the life after each move.
struct LifeCase {
    int ptype;
    int life;
    std::vector<double> alphas; // one per pass
    // The life after each pass's move, one entry per pass.
    std::vector<int> lives;
};

void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << "kind " << c.ptype << " life " << c.life;
}

class LifecycleTest : public ParticleTest, public ::testing::WithParamInterface<LifeCase> {};

// Each pass must draw the particle exactly once, including the pass that removes it. After that,
// one more pass must draw nothing.
TEST_P(LifecycleTest, PassesAlphasAndRemoval) {
    const LifeCase& c = GetParam();
    // The sprite is loaded so that kind 3 draws an image instead of nothing.
    p1 = LoadImage(CreatePixmap(8, 8));
    particle::create(50, 60, 0, 0, 10, 20, 30, c.life, c.ptype, 3.0, 0, 0, 0, 0);
    auto p = only();
    std::vector<double> alphas;
    std::vector<int> lives;
    // The cap of 100 passes ends the loop if the particle is never removed.
    for (int pass = 0; pass < 100 && CountList(*particleList) > 0; ++pass) {
        ClearRecording();
        handleParticles();
        ASSERT_EQ(RecordedCalls().size(), 1u);
        alphas.push_back(RecordedCalls()[0].state.alpha);
        lives.push_back(p->life);
    }
    ASSERT_EQ(alphas.size(), c.alphas.size());
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_FLOAT_EQ(alphas[i], c.alphas[i]) << "pass " << i;
    EXPECT_EQ(lives, c.lives);
    ClearRecording();
    handleParticles();
    EXPECT_TRUE(RecordedCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LifecycleTest,
    ::testing::Values(LifeCase{0, 3, {2.0 / 3, 1.0 / 3, 0.0}, {2, 1, 0}},
                      LifeCase{2, 5, {3.0 / 5, 1.0 / 5, 0.0}, {3, 1, -1}},
                      LifeCase{2, 4, {2.0 / 4, 0.0}, {2, 0}},
                      LifeCase{3, 4, {3.0 / 8, 2.0 / 8, 1.0 / 8, 0.0}, {3, 2, 1, 0}},
                      // Life 0 divides by zero: -inf, drawn transparent, removed at once.
                      LifeCase{0, 0, {0.0}, {-1}},
                      // Negative life: -6 / -5 clamps to full alpha, removed at once.
                      LifeCase{0, -5, {1.0}, {-6}}),
    [](const auto& info) {
        // A negative life is spelled with Minus because a test name cannot contain a minus sign.
        const int life = info.param.life;
        return "Kind" + std::to_string(info.param.ptype) + "_Life" +
               (life < 0 ? "Minus" + std::to_string(-life) : std::to_string(life));
    });

// Fifty particles at life 20 lose one life before each draw. Pass n therefore shows (20 - n)/20 in
// the blend set beforehand, and all are gone at pass 20.
TEST_F(ParticleTest, KillBurstLastsTwentyPassesInTheCurrentBlend) {
    SetBlend(5);
    for (int i = 0; i < 50; ++i)
        createKillParticle(100 + i, 200, 1, -1);
    for (int pass = 1; pass <= 20; ++pass) {
        ClearRecording();
        handleParticles();
        const auto& calls = RecordedCalls();
        ASSERT_EQ(calls.size(), 50u) << pass;
        for (const auto& c : calls) {
            EXPECT_EQ(c.kind, PrimitiveKind::Oval);
            EXPECT_EQ(c.state.blend, 5);
            EXPECT_FLOAT_EQ(c.state.alpha, (20 - pass) / 20.0) << pass;
        }
        // Oldest first, so the newest is drawn last.
        EXPECT_FLOAT_EQ(calls.back().x, 149 + pass - 1.5);
    }
    EXPECT_EQ(CountList(*particleList), 0);
    EXPECT_EQ(GetBlend(), 5);
    EXPECT_EQ(GetAlpha(), 1.0);
}

TEST_F(ParticleTest, FirstDrawIsOneMoveFromTheStart) {
    createKillParticle(100, 200, 2, -1);
    handleParticles();
    const auto& c = RecordedCalls().at(0);
    // Velocity (2, -0.9) after gravity; the 3-pixel dot is centred on the new position.
    EXPECT_FLOAT_EQ(c.x, 100 + 2 - 1.5);
    // vy -1 plus gravity 0.1f makes -0.9, so y becomes 199.1 and the oval's top is 1.5 above that.
    EXPECT_FLOAT_EQ(c.y, static_cast<float>(200 - 1 + static_cast<double>(0.1f) - 1.5));
    EXPECT_FLOAT_EQ(c.w, 3);
    // The fade reaches SetAlpha as a 32-bit float.
    EXPECT_EQ(c.state.alpha, static_cast<double>(19.0f / 20.0f));
}

TEST_F(ParticleTest, UnknownKindMovesAgesAndIsRemovedButDrawsNothing) {
    // Kind 7 has life 3 and y gravity 1, so it must vanish after three passes. Its y after three
    // passes is 1 + 2 + 3 = 6.
    particle::create(0, 0, 1, 0, 1, 2, 3, 3, 7, 3, 0, 1, 0, 0);
    auto p = only();
    SetScale(2, 2);
    SetAlpha(0.5);
    handleParticles();
    EXPECT_TRUE(RecordedCalls().empty());
    EXPECT_EQ(p->x, 1);
    EXPECT_EQ(p->y, 1);
    int r, g, b;
    GetColor(r, g, b);
    // Although nothing is drawn, the particle's colour is still set, and the scale and alpha are
    // reset to 1.
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
    double sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    EXPECT_EQ(GetAlpha(), 1.0);
    handleParticles();
    handleParticles();
    EXPECT_EQ(CountList(*particleList), 0);
    EXPECT_EQ(p->y, 6);
}

TEST_F(ParticleTest, RemovalDuringTheWalkKeepsTheOtherParticles) {
    // Lives 2, 1 and 3: the middle one is removed on the first pass but is still drawn, and the
    // walk then carries on to the third.
    particle::create(0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0);
    particle::create(0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0);
    particle::create(0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0);
    auto before = particles();
    handleParticles();
    EXPECT_EQ(RecordedCalls().size(), 3u);
    EXPECT_EQ(particles(), (std::vector{before[0], before[2]}));
    handleParticles();
    EXPECT_EQ(particles(), (std::vector{before[2]}));
}

TEST_F(ParticleTest, DrawParticlesChangesNoParticle) {
    // Lives 4 and 0 with the same start. Drawing alone must move and age neither particle, and
    // three calls give six draws.
    particle::create(5, 6, 1, 1, 9, 9, 9, 4, 0, 2, 1, 1, 0, 0);
    particle::create(5, 6, 1, 1, 9, 9, 9, 0, 0, 2, 1, 1, 0, 0);
    for (int i = 0; i < 3; ++i)
        drawParticles();
    auto ps = particles();
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(ps[0]->x, 5);
    EXPECT_EQ(ps[0]->vx, 1);
    EXPECT_EQ(ps[0]->life, 4);
    EXPECT_EQ(ps[1]->life, 0);
    ASSERT_EQ(RecordedCalls().size(), 6u);
    // Life 4 of startLife 4 draws at full alpha.
    EXPECT_EQ(RecordedCalls()[0].state.alpha, 1.0);
    // 0 / 0 is not a number: drawn transparent.
    EXPECT_EQ(RecordedCalls()[1].state.alpha, 0.0);
}
