/*
 * Checks the number helpers on both stream kinds. Writes put four little-endian bytes at the
 * current position, and reads take them back. A MemoryStream may grow unless told not to, and a
 * short read or a failed write ends the process with code 255 and a one-line message.
 */
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {
using Bytes = std::vector<uint8_t>;

TEST(Stream, IntsAndFloatsAreFourBytesLittleEndian) {
    MemoryStream s;
    WriteInt(s, 255);
    WriteInt(s, -2);
    WriteInt(s, 0x12345678);
    WriteFloat(s, 0.5f);
    WriteFloat(s, -1.0f);
    // -2 is FE FF FF FF in two's complement. The IEEE floats 0.5 and -1.0 are 0x3F000000 and
    // 0xBF800000, stored low byte first.
    EXPECT_EQ(s.data(), (Bytes{0xFF, 0,    0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56,
                               0x34, 0x12, 0, 0, 0,    0x3F, 0,    0,    0x80, 0xBF}));
    s.seek(0);
    EXPECT_EQ(ReadInt(s), 255);
    EXPECT_EQ(ReadInt(s), -2);
    EXPECT_EQ(ReadInt(s), 0x12345678);
    EXPECT_EQ(ReadFloat(s), 0.5f);
    EXPECT_EQ(ReadFloat(s), -1.0f);
    EXPECT_TRUE(s.eof());
}

TEST(Stream, WritesOverwriteAtThePositionAndGrowTheEnd) {
    MemoryStream s(Bytes{1, 2, 3, 4, 5, 6});
    s.seek(4);
    WriteInt(s, 0);
    // The write at position 4 replaces bytes 5 and 6 and adds two more to the end.
    EXPECT_EQ(s.data(), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST(Stream, FileStreamRoundTrip) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    FileStream s(f);
    WriteInt(s, -123456);
    WriteFloat(s, 3.25f);
    // The stream reads from wherever the FILE stands, so rewinding the FILE itself goes back to
    // the start.
    std::rewind(f);
    EXPECT_EQ(ReadInt(s), -123456);
    EXPECT_EQ(ReadFloat(s), 3.25f);
    EXPECT_TRUE(s.eof());
}

TEST(StreamDeathTest, AShortReadIsFatal) {
    MemoryStream three(Bytes{1, 2, 3});
    EXPECT_EXIT(ReadInt(three), ::testing::ExitedWithCode(255), "^Error reading from stream\n$");
    MemoryStream empty;
    EXPECT_EXIT(ReadFloat(empty), ::testing::ExitedWithCode(255), "^Error reading from stream\n$");
}

TEST(StreamDeathTest, AWriteThatDoesNotFitIsFatal) {
    // Six bytes that cannot grow: the first four-byte write fits, and the second would need bytes
    // 4-7.
    MemoryStream full(Bytes{0, 0, 0, 0, 0, 0}, /*growable=*/false);
    WriteInt(full, 1);
    EXPECT_EXIT(WriteInt(full, 2), ::testing::ExitedWithCode(255), "^Error writing to stream\n$");
}

TEST(StreamDeathTest, AFileWriteThatFailsIsFatal) {
    // The device takes no bytes: the failure only shows once the buffer is pushed out.
    std::FILE* f = std::fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    FileStream s(f);
    EXPECT_EXIT(WriteFloat(s, 1.0f), ::testing::ExitedWithCode(255), "^Error writing to stream\n$");
}
} // namespace
