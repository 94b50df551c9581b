/*
 * Implements the file and memory streams and the 32-bit little-endian helpers that work on any
 * TStream. FileStream keeps `lastWasWrite_` so that it can insert a zero-distance seek whenever
 * the direction changes. MemoryStream reads and writes at one shared position that never passes
 * the end of its buffer. ReadInt, WriteInt, ReadFloat and WriteFloat end the program through
 * RuntimeError when all four bytes cannot be transferred.
 */
#include "platform/stream.h"

#include "platform/runtime.h"

#include <algorithm>
#include <bit>
#include <cstring>

size_t FileStream::read(void* buf, size_t n) {
    if (!file_) return 0;
    // C requires a positioning call between a write and a following read; seeking 0 from the
    // current spot meets that without moving.
    if (lastWasWrite_) std::fseek(file_, 0, SEEK_CUR);
    lastWasWrite_ = false;
    return std::fread(buf, 1, n, file_);
}

size_t FileStream::write(const void* buf, size_t n) {
    if (!file_) return 0;
    if (!lastWasWrite_) std::fseek(file_, 0, SEEK_CUR);
    lastWasWrite_ = true;
    return std::fwrite(buf, 1, n, file_);
}

bool FileStream::flush() {
    return file_ && std::fflush(file_) == 0;
}

bool FileStream::eof() {
    if (!file_) return true;
    // Peeks one byte and pushes it back, so end is reported before a read fails, not only after
    // one.
    int c = std::fgetc(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

void FileStream::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

size_t MemoryStream::read(void* buf, size_t n) {
    // pos_ never passes the buffer's end (seek clamps it, reads and writes stop there), so this
    // subtraction cannot wrap.
    size_t count = std::min(n, data_.size() - pos_);
    if (count) std::memcpy(buf, data_.data() + pos_, count);
    pos_ += count;
    return count;
}

size_t MemoryStream::write(const void* buf, size_t n) {
    // Example: growable, 3 bytes, position 2, writing 4 bytes resizes to 6 and copies all 4.
    if (growable_ && pos_ + n > data_.size()) data_.resize(pos_ + n);
    size_t count = std::min(n, data_.size() - pos_);
    if (count) std::memcpy(data_.data() + pos_, buf, count);
    pos_ += count;
    return count;
}

namespace {
uint32_t readWord(TStream& s) {
    uint8_t b[4];
    if (s.read(b, 4) != 4) RuntimeError("Error reading from stream");
    // Byte 0 is the least significant: 01 00 00 00 reads as 1.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void writeWord(TStream& s, uint32_t w) {
    const uint8_t b[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
    // Flushed at once, so a file that cannot take the bytes fails here, not later unseen.
    if (s.write(b, 4) != 4 || !s.flush()) RuntimeError("Error writing to stream");
}
} // namespace

int ReadInt(TStream& s) {
    return static_cast<int>(readWord(s));
}
void WriteInt(TStream& s, int value) {
    writeWord(s, static_cast<uint32_t>(value));
}
float ReadFloat(TStream& s) {
    // The 32 bits are reinterpreted, not converted, so a float written by WriteFloat reads back
    // with the same bit pattern.
    return std::bit_cast<float>(readWord(s));
}
void WriteFloat(TStream& s, float value) {
    writeWord(s, std::bit_cast<uint32_t>(value));
}
