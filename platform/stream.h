// Byte streams over files and memory, with little-endian 32-bit integers and floats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TStream {
  public:
    virtual ~TStream() = default;
    // Reads up to n bytes; returns how many were read.
    virtual size_t read(void* buf, size_t n) = 0;
    // Writes up to n bytes; returns how many were written.
    virtual size_t write(const void* buf, size_t n) = 0;
    // Pushes buffered bytes to their destination; false when that fails.
    virtual bool flush() { return true; }
    virtual bool eof() = 0;
    virtual void close() = 0;
};

// A stream over a C file handle; owns the handle.
class FileStream : public TStream {
  public:
    explicit FileStream(std::FILE* file) : file_(file) {}
    ~FileStream() override { close(); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    size_t read(void* buf, size_t n) override;
    size_t write(const void* buf, size_t n) override;
    bool flush() override;
    bool eof() override;
    void close() override;

  private:
    std::FILE* file_;
    bool lastWasWrite_ = false; // C streams need a seek between a write and a read
};

// A stream over a byte vector; reads from and writes at one position. When growable, writes
// past the end extend the buffer; otherwise they stop at its end.
class MemoryStream : public TStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> data, bool growable = true)
        : data_(std::move(data)), growable_(growable) {}
    size_t read(void* buf, size_t n) override;
    size_t write(const void* buf, size_t n) override;
    bool eof() override { return pos_ >= data_.size(); }
    void close() override {}

    const std::vector<uint8_t>& data() const { return data_; }
    size_t position() const { return pos_; }
    void seek(size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }

  private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
    bool growable_ = true;
};

// 4 bytes little-endian; a short read or write is a fatal run-time error.
int ReadInt(TStream& s);
void WriteInt(TStream& s, int value);
float ReadFloat(TStream& s);
void WriteFloat(TStream& s, float value);
