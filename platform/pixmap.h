// Pixel maps: 8-bit RGBA pictures in memory, decoded from PNG, JPEG, BMP or TGA by content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Largest picture the decoders and CreatePixmap accept, per side and in total. 16 M pixels
// (64 MB) is far beyond any picture this program draws, and keeps a forged header in a tiny
// file from costing hundreds of megabytes. The fuzz build sets a far smaller total, so that no
// input spends seconds on pixels; unit tests cover the sizes above it.
constexpr int kMaxPixmapSide = 16384;
#ifdef ZEMRIK_FUZZ_MAX_PIXELS
constexpr long long kMaxPixmapPixels = ZEMRIK_FUZZ_MAX_PIXELS;
#else
constexpr long long kMaxPixmapPixels = 16LL * 1024 * 1024;
#endif

class TPixmap {
  public:
    TPixmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    int width;
    int height;
    std::vector<uint8_t> pixels; // rows top-down, 4 bytes per pixel: R, G, B, A
    bool hasAlpha = true;        // false when decoded from a picture without an alpha channel

    uint8_t* pixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Decodes the file by its content; nullptr when it cannot be read, no decoder accepts it, or
// there is no memory for it.
std::shared_ptr<TPixmap> LoadPixmap(const std::string& path);
std::shared_ptr<TPixmap> LoadPixmapFromMemory(const uint8_t* data, size_t size);

// A transparent black pixel map; nullptr for a size below 1 or above the limits.
std::shared_ptr<TPixmap> CreatePixmap(int w, int h);

// Pixel as 0xAARRGGBB; 0 outside the map.
uint32_t ReadPixel(const TPixmap& pixmap, int x, int y);
// Sets a pixel from 0xAARRGGBB; nothing outside the map.
void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb);

// Bilinear resampling to exactly w x h; nullptr for a size below 1 or above the limits, or when
// there is no memory for it.
std::shared_ptr<TPixmap> ResizePixmap(const TPixmap& pixmap, int w, int h);
