// Test pictures written by ImageMagick from a known pixel pattern, in a scratch folder.
#pragma once

#include "platform/pixmap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace picture_fixture {

constexpr int kW = 5, kH = 3;

// RGBA, rows top-down. Pure black at (1, 0), a half-transparent pixel at (4, 2).
inline std::vector<uint8_t> colourPattern() {
    std::vector<uint8_t> p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t r = static_cast<uint8_t>(40 * x + 10), g = static_cast<uint8_t>(90 * y + 5);
            uint8_t b = static_cast<uint8_t>(200 - 30 * x), a = 255;
            if (x == 1 && y == 0) r = g = b = 0;
            if (x == 4 && y == 2) a = 128;
            p.insert(p.end(), {r, g, b, a});
        }
    return p;
}

inline std::filesystem::path dir() {
    auto d = std::filesystem::path(ZEMRIK_BINARY_DIR) / "platform_picture_fixtures";
    std::filesystem::create_directories(d);
    return d;
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Converts the raw pattern with ImageMagick: `options` go before the output name, which may
// carry a format prefix ("PNG8:x.png"). Returns the path of the output file.
inline std::filesystem::path convert(const std::vector<uint8_t>& rgba, const std::string& options,
                                     const std::string& output) {
    std::string name = output.substr(output.find(':') + 1);
    auto raw = dir() / (name + ".rgba"); // one per output: tests may run in parallel
    writeBytes(raw, rgba);
    std::string cmd =
        "convert -size " + std::to_string(kW) + "x" + std::to_string(kH) + " -depth 8 rgba:'" +
        raw.string() + "' " + options + " '" +
        (output.find(':') != std::string::npos ? output.substr(0, output.find(':') + 1)
                                               : std::string()) +
        (dir() / name).string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir() / name;
}

// Runs ImageMagick's convert with `args` (its inputs and options) onto `output` in the scratch
// folder, e.g. make("-size 300x300 gradient:red-blue", "PNG24:big.png"). Empty path on failure.
inline std::filesystem::path make(const std::string& args, const std::string& output) {
    auto colon = output.find(':');
    std::string prefix = colon == std::string::npos ? "" : output.substr(0, colon + 1);
    std::string name = output.substr(colon + 1);
    std::string cmd = "convert " + args + " '" + prefix + (dir() / name).string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir() / name;
}

// One PNG chunk: length field (the data's own length unless given), type, data, checksum.
inline std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data,
                                     uint32_t length) {
    std::vector<uint8_t> c;
    auto be32 = [&c](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            c.push_back(static_cast<uint8_t>(v >> shift));
    };
    be32(length);
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    // Over the type and the data; crc32 of no data at a null pointer would give 0 instead.
    uLong crc = crc32(0, c.data() + 4, 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    be32(static_cast<uint32_t>(crc));
    return c;
}
inline std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data) {
    return pngChunk(type, data, static_cast<uint32_t>(data.size()));
}

// The PNG signature and an IHDR chunk of w x h, 8-bit RGBA: a header with no pixels after it.
inline std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr = {uint8_t(w >> 24),
                                 uint8_t(w >> 16),
                                 uint8_t(w >> 8),
                                 uint8_t(w),
                                 uint8_t(h >> 24),
                                 uint8_t(h >> 16),
                                 uint8_t(h >> 8),
                                 uint8_t(h),
                                 8,
                                 6,
                                 0,
                                 0,
                                 0};
    auto chunk = pngChunk("IHDR", ihdr);
    png.insert(png.end(), chunk.begin(), chunk.end());
    return png;
}

// A valid 8-bit RGBA PNG of w x h in one colour, deflated a row at a time so that making a
// large one costs little memory.
inline std::vector<uint8_t> pngOfOneColour(uint32_t w, uint32_t h, const uint8_t (&rgba)[4]) {
    std::vector<uint8_t> row(1 + size_t(w) * 4); // filter type 0, then the pixels
    for (size_t x = 0; x < w; ++x)
        std::memcpy(&row[1 + x * 4], rgba, 4);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<uint8_t> idat, out(64 * 1024);
    for (uint32_t y = 0; y < h; ++y) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == h ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            idat.insert(idat.end(), out.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    auto png = pngHeader(w, h);
    for (const auto& chunk : {pngChunk("IDAT", idat), pngChunk("IEND", {})})
        png.insert(png.end(), chunk.begin(), chunk.end());
    return png;
}

// A JPEG whose frame header claims w x h, whatever its data holds.
inline std::vector<uint8_t> withJpegSize(std::vector<uint8_t> bytes, int w, int h) {
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            const uint8_t size[4] = {uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w)};
            std::memcpy(&bytes[i + 5], size, 4);
            break;
        }
    return bytes;
}

// A 54-byte BMP header of w x h at 24 bits with no pixels after it.
inline std::vector<uint8_t> bmpHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b(54, 0);
    auto le32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    le32(2, 54 + w * h * 3); // file size as claimed
    le32(10, 54);            // pixels start right after the headers
    le32(14, 40);
    le32(18, w);
    le32(22, h);
    b[26] = 1;  // planes
    b[28] = 24; // bits per pixel
    return b;
}

// An 18-byte TGA header of w x h, 32-bit true colour, plain or run-length coded.
inline std::vector<uint8_t> tgaHeader(uint16_t w, uint16_t h, bool rle) {
    std::vector<uint8_t> t(18, 0);
    t[2] = rle ? 10 : 2;
    t[12] = uint8_t(w), t[13] = uint8_t(w >> 8);
    t[14] = uint8_t(h), t[15] = uint8_t(h >> 8);
    t[16] = 32;
    t[17] = 8; // alpha bits
    return t;
}

// A run-length coded TGA of w x h in one colour, every packet a run of 128 pixels (the last may
// run past the end): type 10 in 32-bit true colour (B, G, R, A = 10, 20, 30, 255), type 9 with
// 8-bit indices into a colour map of two 24-bit entries (the second, B, G, R = 10, 20, 30, is
// used), or type 11 in 8-bit grey (77).
inline std::vector<uint8_t> tgaRuns(uint8_t type, uint16_t w, uint16_t h) {
    std::vector<uint8_t> t(18, 0);
    t[2] = type;
    t[12] = uint8_t(w), t[13] = uint8_t(w >> 8);
    t[14] = uint8_t(h), t[15] = uint8_t(h >> 8);
    std::vector<uint8_t> pixel;
    if (type == 10) {
        t[16] = 32, t[17] = 8; // alpha bits
        pixel = {10, 20, 30, 255};
    } else if (type == 9) {
        t[1] = 1;            // a colour map
        t[5] = 2, t[7] = 24; // of two entries of 24 bits, from index 0
        t[16] = 8;
        for (uint8_t entryByte : {0, 0, 0, 10, 20, 30})
            t.push_back(entryByte);
        pixel = {1};
    } else {
        t[16] = 8;
        pixel = {77};
    }
    for (long packets = 0; packets < (long(w) * h + 127) / 128; ++packets) {
        t.push_back(0xFF); // a run of 128
        t.insert(t.end(), pixel.begin(), pixel.end());
    }
    return t;
}

} // namespace picture_fixture
