// What one particle's draw puts on screen and the drawing state it leaves.
#include "particle_fixture.h"

#include <tuple>

namespace {

// Life 3 out of startLife 4 gives a full draw an alpha of 3/4 = 0.75. Radius 3 puts the dot's
// corner 1.5 from the centre. Flicker and light blend are off unless given.
std::shared_ptr<particle> make(int ptype, int flicker = 0, int useLightBlend = 0) {
    auto p = std::make_shared<particle>();
    p->x = 10.1;
    p->y = 20.2;
    p->radius = 3.0;
    p->ptype = ptype;
    p->r = 1;
    p->g = 2;
    p->b = 3;
    p->life = 3;
    p->startLife = 4;
    p->flicker = flicker;
    p->useLightBlend = useLightBlend;
    return p;
}

std::tuple<int, int, int> colourOf(const RecordedCall& c) {
    return {c.state.r, c.state.g, c.state.b};
}

} // namespace

TEST_F(ParticleTest, DotIsAnOvalCentredOnThePositionInSinglePrecision) {
    auto p = make(0);
    EXPECT_EQ(p->draw(), 0);
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const auto& c = RecordedCalls()[0];
    EXPECT_EQ(c.kind, PrimitiveKind::Oval);
    // The half radius is subtracted in double and the result narrowed to float, so the expected
    // value casts the whole difference rather than its parts.
    EXPECT_EQ(c.x, static_cast<float>(10.1 - 1.5));
    EXPECT_EQ(c.y, static_cast<float>(20.2 - 1.5));
    EXPECT_EQ(c.w, 3.0);
    EXPECT_EQ(c.h, 3.0);
    EXPECT_EQ(c.state.alpha, 0.75);
    EXPECT_EQ(colourOf(c), std::make_tuple(1, 2, 3));
}

TEST_F(ParticleTest, SpecklesTakeTheirOffsetsYFirst) {
    // One draw for the flicker, then y and x offset for each of four speckles.
    auto expected = reference(4, 9);
    auto p = make(1);
    p->flicker = 4;
    p->draw();
    // A flicker of 4 gives four ovals, each 4 pixels square, instead of the single dot.
    ASSERT_EQ(RecordedCalls().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& c = RecordedCalls()[i];
        EXPECT_EQ(c.kind, PrimitiveKind::Oval);
        // Index 0 is the flicker's roll. After it, the odd indices hold the y offsets and the even
        // indices hold the x offsets, one pair for each speckle in drawing order.
        EXPECT_EQ(c.y, static_cast<float>(20.2 + expected[1 + 2 * i])) << i;
        EXPECT_EQ(c.x, static_cast<float>(10.1 + expected[2 + 2 * i])) << i;
        EXPECT_EQ(c.w, 4.0);
        EXPECT_EQ(c.h, 4.0);
    }
}

TEST_F(ParticleTest, DashIsSixPixelsWide) {
    make(2)->draw();
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const auto& c = RecordedCalls()[0];
    EXPECT_EQ(c.kind, PrimitiveKind::Line);
    // A line's w and h hold its end point, not a size. It runs from 7.1 to 13.1 on the particle's
    // own row, radius 3 to each side.
    EXPECT_EQ(c.x, static_cast<float>(10.1 - 3.0));
    EXPECT_EQ(c.y, static_cast<float>(20.2));
    EXPECT_EQ(c.w, static_cast<float>(10.1 + 3.0));
    EXPECT_EQ(c.h, static_cast<float>(20.2));
}

TEST_F(ParticleTest, SpriteIsScaledFromItsTopLeftAtHalfAlpha) {
    p1 = LoadImage(CreatePixmap(16, 8));
    auto p = make(3);
    p->radius = 20.0;
    p->draw();
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const auto& c = RecordedCalls()[0];
    EXPECT_EQ(c.kind, PrimitiveKind::Image);
    EXPECT_EQ(c.image, p1);
    EXPECT_EQ(c.x, static_cast<float>(10.1));
    EXPECT_EQ(c.y, static_cast<float>(20.2));
    // Alpha 0.375 is half of the dot's 0.75. The scale read back afterwards must be 1 again, so
    // the draw undoes its own scaling.
    EXPECT_EQ(c.state.scaleX, 0.5);
    EXPECT_EQ(c.state.scaleY, 0.5);
    EXPECT_EQ(c.state.alpha, 0.375);
    double sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0);
    EXPECT_EQ(sy, 1.0);
}

TEST_F(ParticleTest, SpriteKindWithoutSpriteOrNiceParticles) {
    // No sprite loaded: nothing is drawn.
    make(3)->draw();
    EXPECT_TRUE(RecordedCalls().empty());
    // niceParticles off: the dot's oval at half alpha.
    niceParticles = 0;
    make(3)->draw();
    ASSERT_EQ(RecordedCalls().size(), 1u);
    EXPECT_EQ(RecordedCalls()[0].kind, PrimitiveKind::Oval);
    EXPECT_EQ(RecordedCalls()[0].x, static_cast<float>(10.1 - 1.5));
    EXPECT_EQ(RecordedCalls()[0].state.alpha, 0.375);
}

TEST_F(ParticleTest, FlickerWhitensOneInNAndAlwaysTakesARandomNumber) {
    const auto white = std::make_tuple(255, 255, 255);
    const auto own = std::make_tuple(1, 2, 3);
    // With flicker 1 every draw must be white. With flicker 0 or -3, no draw may be white.
    for (auto [flicker, isWhite] : {std::pair{1, true}, {0, false}, {-3, false}}) {
        ClearRecording();
        auto p = make(0, flicker);
        for (int i = 0; i < 20; ++i)
            p->draw();
        for (const auto& c : RecordedCalls())
            EXPECT_EQ(colourOf(c), isWhite ? white : own) << flicker;
    }
    // With flicker N the particle is white exactly when Rand(N, 1) gives 1.
    auto expected = reference(3, 30);
    ClearRecording();
    auto p = make(0, 3);
    for (int i = 0; i < 30; ++i)
        p->draw();
    ASSERT_EQ(RecordedCalls().size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(colourOf(RecordedCalls()[i]), expected[i] == 1 ? white : own) << i;
    // Never-white particles still take their number from the sequence.
    SeedRnd(77);
    Rand(0, 1);
    Rand(-3, 1);
    const int next = Rand(1000000, 1);
    SeedRnd(77);
    make(0, 0)->draw();
    make(0, -3)->draw();
    EXPECT_EQ(Rand(1000000, 1), next);
}

TEST_F(ParticleTest, LightBlendDrawsAdditivelyAndLeavesAlphaBlend) {
    struct Case {
        int useLightBlend;
        int before;
        int drawn;
        int after;
    };
    // useLightBlend 1 draws in blend 4 and then leaves blend 3, whatever blend came before. Values
    // 2 and 0 leave the blend untouched.
    for (Case k : {Case{1, 5, 4, 3}, Case{1, 3, 4, 3}, Case{2, 5, 5, 5}, Case{0, 1, 1, 1}}) {
        SetBlend(k.before);
        // Scale 2,3 and alpha 0.5 are set beforehand so the checks show that the draw itself
        // resets them to 1.
        SetScale(2, 3);
        SetAlpha(0.5);
        ClearRecording();
        make(0, 0, k.useLightBlend)->draw();
        ASSERT_EQ(RecordedCalls().size(), 1u);
        EXPECT_EQ(RecordedCalls()[0].state.blend, k.drawn) << k.useLightBlend;
        EXPECT_EQ(RecordedCalls()[0].state.scaleX, 1.0);
        EXPECT_EQ(GetBlend(), k.after) << k.useLightBlend;
        EXPECT_EQ(GetAlpha(), 1.0);
    }
}
