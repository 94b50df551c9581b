// Test pictures written by ImageMagick from a known pixel pattern, in a scratch folder.
#pragma once

#include "platform/pixmap.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

} // namespace picture_fixture
