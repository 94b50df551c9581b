/*
 * Exercises the colour and shader records: how they are written to and read back from a
 * MemoryStream, how their copies behave, how a short or full stream ends the process, and how they
 * apply render state in a real OpenGL window. The saved helper turns any record into the bytes its
 * save writes, so one test can compare those bytes with another record's. Values outside the
 * drawing range stay in the record and are clamped only when a colour is used. The ShaderApply
 * tests run on GLWindowTest, which resets the drawing state before each test.
 */
#include "toolkit/color.h"

#include "gl_window.h"
#include "platform/draw2d.h"
#include "platform/stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Works for both record types because it needs only save(stream). It checks that save returns 0
// and hands back every byte written to a fresh stream.
template <class Record> Bytes saved(const Record& record) {
    MemoryStream out;
    EXPECT_EQ(record.save(out), 0);
    return out.data();
}

// The expected bytes are the whole serialised default colour, so any change to field order or
// width in save makes this fail.
TEST(ColorRecord, DefaultSavesAsTwelveBytes) {
    EXPECT_EQ(saved(color{}), (Bytes{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}));
}

TEST(ColorRecord, UnclampedComponentsSurviveARoundTrip) {
    // Components outside 0..255 are stored as given; clamping happens only in use, as
    // ColourUseSetsTheDrawingColourClamped shows.
    auto original = color::create(300, -5, 7);
    MemoryStream stream(saved(*original));
    auto loaded = color::load(stream);
    EXPECT_EQ(loaded->r, 300);
    EXPECT_EQ(loaded->g, -5);
    EXPECT_EQ(loaded->b, 7);
    // Reaching end of stream shows that load consumes exactly the bytes save wrote.
    EXPECT_TRUE(stream.eof());
}

TEST(ColorRecord, CopyIsIndependent) {
    auto original = color::create(1, 2, 3);
    // Changing r on the copy must leave the original at 1, and g still being 2 shows the other
    // fields were carried over.
    auto copy = original->copy();
    copy->r = 99;
    EXPECT_EQ(original->r, 1);
    EXPECT_EQ(copy->g, 2);
}

TEST(ShaderRecord, CreateSavesAsTwentyFourBytes) {
    // The Create arguments are r, g, b, blend mode, alpha and the antialias flag, the same order
    // the load test reads back.
    auto s = shader::Create(10, 20, 30, 3, 0.5f, 1);
    EXPECT_EQ(saved(*s), (Bytes{0x03, 0, 0, 0, 0,    0, 0, 0x3F, 0x01, 0, 0, 0,
                                0x0A, 0, 0, 0, 0x14, 0, 0, 0,    0x1E, 0, 0, 0}));
}

TEST(ShaderRecord, LoadReadsOnlyItsRecordAndKeepsOddValues) {
    auto original = shader::Create(300, -5, 0, 9, -2.5f, 7);
    Bytes bytes = saved(*original);
    bytes.push_back(0xAB); // what follows the record stays unread
    MemoryStream stream(bytes);
    auto loaded = shader::load(stream);
    // The byte appended past the record must stay unread, so load stops at 24 bytes.
    EXPECT_EQ(stream.position(), 24u);
    EXPECT_EQ(loaded->blendmode, 9);
    // A blend mode of 9, a negative alpha and a flag of 7 all come back unchanged, so load checks
    // no ranges.
    EXPECT_EQ(loaded->alphaval, -2.5f);
    EXPECT_EQ(loaded->antialiased, 7);
    ASSERT_NE(loaded->c, nullptr);
    EXPECT_EQ(loaded->c->r, 300);
    EXPECT_EQ(loaded->c->g, -5);
}

TEST(ShaderRecord, CopyHasItsOwnColour) {
    auto original = shader::Create(10, 20, 30, 4, 0.25f, 1);
    auto copy = original->copy();
    // The copy gets its own colour object, not a shared pointer. The last check compares
    // serialised bytes, so every field of the copy must match.
    ASSERT_NE(copy->c, original->c);
    copy->c->r = 200;
    copy->blendmode = 2;
    EXPECT_EQ(original->c->r, 10);
    EXPECT_EQ(original->blendmode, 4);
    EXPECT_EQ(saved(*original->copy()), saved(*original));
}

// A shader made by the constructor alone stands for the default colour everywhere.
TEST(ShaderRecord, WithoutColourSavesAndCopiesTheDefaultColour) {
    // The bare shader has a null colour, yet save writes a default colour and copy creates one
    // with r 255. The original keeps its null pointer.
    shader bare;
    EXPECT_EQ(saved(bare), (Bytes{1,    0, 0, 0, 0,    0, 0x80, 0x3F, 0,    0, 0, 0,
                                  0xFF, 0, 0, 0, 0xFF, 0, 0,    0,    0xFF, 0, 0, 0}));
    auto copy = bare.copy();
    ASSERT_NE(copy->c, nullptr);
    EXPECT_EQ(copy->c->r, 255);
    EXPECT_EQ(bare.c, nullptr);
}

TEST(ShaderRecordDeath, ShortReadIsFatal) {
    Bytes bytes = saved(*shader::Create(1, 2, 3, 3, 1.0f, 0));
    // Cutting 2 bytes off the 24-byte record makes load run out of data. It prints the message and
    // exits with 255, and EXPECT_EXIT checks this in a child process.
    bytes.resize(22);
    EXPECT_EXIT(
        {
            MemoryStream stream(bytes);
            shader::load(stream);
        },
        ::testing::ExitedWithCode(255), ::testing::StrEq("Error reading from stream\n"));
}

TEST(ShaderRecordDeath, FullStreamIsFatal) {
    // The expected write error shows that the 24-byte record does not fit this 20-byte stream.
    EXPECT_EXIT(
        {
            MemoryStream stream(Bytes(20), false);
            shader::Create(1, 2, 3, 3, 1.0f, 0)->save(stream);
        },
        ::testing::ExitedWithCode(255), ::testing::StrEq("Error writing to stream\n"));
}

// Applying render states, against the real context.
class ShaderApply : public GLWindowTest {
  protected:
    // Reads the current drawing colour through out-parameters and compares each component.
    static void expectColor(int r, int g, int b) {
        int cr, cg, cb;
        GetColor(cr, cg, cb);
        EXPECT_EQ(cr, r);
        EXPECT_EQ(cg, g);
        EXPECT_EQ(cb, b);
    }
};

TEST_F(ShaderApply, SolidBlendChangesOnlyBlendAndColour) {
    // Alpha and line smoothing are set first so the test can show that blend mode 2 changes only
    // the blend and the colour.
    SetAlpha(0.3);
    glEnable(GL_LINE_SMOOTH);
    EXPECT_EQ(shader::quickShader(1, 2, 3, 2, 0.9f, 0), 0);
    EXPECT_EQ(GetBlend(), 2);
    EXPECT_DOUBLE_EQ(GetAlpha(), 0.3);
    EXPECT_TRUE(isEnabled(GL_LINE_SMOOTH));
    expectColor(1, 2, 3);
}

// A flag of 2 turns smoothing off; only 1 turns it on. Alpha is applied here because the mode is
// 4.
TEST_F(ShaderApply, OnlyFlagOneEnablesSmoothing) {
    glEnable(GL_LINE_SMOOTH);
    shader::quickShader(5, 6, 7, 4, 0.5f, 2);
    EXPECT_EQ(GetBlend(), 4);
    EXPECT_DOUBLE_EQ(GetAlpha(), 0.5);
    EXPECT_FALSE(isEnabled(GL_LINE_SMOOTH));
    shader::quickShader(5, 6, 7, 3, 0.5f, 1);
    EXPECT_TRUE(isEnabled(GL_LINE_SMOOTH));
}

TEST_F(ShaderApply, UseAppliesTheRecord) {
    auto s = shader::Create(10, 20, 30, 3, 0.25f, 1);
    EXPECT_EQ(s->use(), 0);
    EXPECT_TRUE(isEnabled(GL_LINE_SMOOTH));
    EXPECT_DOUBLE_EQ(GetAlpha(), 0.25);
    EXPECT_EQ(GetBlend(), 3);
    expectColor(10, 20, 30);

    // Calling use again applies the changed flag, so use always reads the record's current fields.
    s->antialiased = 0;
    s->use();
    EXPECT_FALSE(isEnabled(GL_LINE_SMOOTH));

    glEnable(GL_LINE_SMOOTH);
    // With mode 1 the smoothing enabled just before stays on and alpha stays 0.25, so for this
    // mode only the blend and the colour are set.
    auto mask = shader::Create(40, 50, 60, 1, 0.75f, 0);
    mask->use();
    EXPECT_EQ(GetBlend(), 1);
    EXPECT_TRUE(isEnabled(GL_LINE_SMOOTH));
    EXPECT_DOUBLE_EQ(GetAlpha(), 0.25);
    expectColor(40, 50, 60);
}

TEST_F(ShaderApply, ColourUseSetsTheDrawingColourClamped) {
    // Clamping happens in use: 300 becomes 255 and -5 becomes 0, while 128 passes through.
    color::create(300, -5, 128)->use();
    expectColor(255, 0, 128);
    shader bare;
    // A shader with no colour object draws in white.
    bare.use();
    expectColor(255, 255, 255);
}

} // namespace
