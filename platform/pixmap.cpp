/*
 * Reads picture files into memory, picks a decoder by the leading bytes, and offers pixel access
 * and bilinear resizing on the resulting RGBA maps. ReadPixel and WritePixel convert between the
 * stored R, G, B, A bytes and 0xAARRGGBB.
 */
#include "platform/pixmap.h"

#include "platform/pixmap_decoders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

// Larger files are not pictures this program can use.
constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    struct stat st {};
    // Checked before any allocation: a folder, a device or an oversized file fails without reading
    // a byte.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes)
        return false;
    try {
        bytes.resize(static_cast<size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
        return false; // no memory to hold the file
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // If the file shrank since stat, only the bytes actually read are kept, and the decoders see
    // the shorter buffer.
    bytes.resize(got);
    return true;
}

} // namespace

std::shared_ptr<TPixmap> LoadPixmap(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!readFile(path, bytes)) return nullptr;
    return LoadPixmapFromMemory(bytes.data(), bytes.size());
}

// By content: PNG and JPEG have signatures; BMP starts with "BM"; TGA has none and is tried
// last. GIF is not decoded.
std::shared_ptr<TPixmap> LoadPixmapFromMemory(const uint8_t* data, size_t size) {
    if (!data || size == 0) return nullptr;
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P') return DecodePng(data, size);
    // DecodeJpeg also requires the third byte to be 0xFF and returns nullptr otherwise.
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size);
    // GIF is recognised only to be refused, so it never falls through to the BMP or TGA attempt.
    if (size >= 4 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') return nullptr;
    return DecodeBmpOrTga(data, size);
}

std::shared_ptr<TPixmap> CreatePixmap(int w, int h) {
    if (!PixmapSizeAllowed(w, h)) return nullptr;
    return std::make_shared<TPixmap>(w, h);
}

uint32_t ReadPixel(const TPixmap& pixmap, int x, int y) {
    if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return 0;
    const uint8_t* c = pixmap.pixel(x, y);
    // Alpha moves to the top byte, then red, green and blue follow.
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

void WritePixel(TPixmap& pixmap, int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return;
    uint8_t* c = pixmap.pixel(x, y);
    c[0] = static_cast<uint8_t>(argb >> 16);
    c[1] = static_cast<uint8_t>(argb >> 8);
    c[2] = static_cast<uint8_t>(argb);
    c[3] = static_cast<uint8_t>(argb >> 24);
}

// Bilinear: each target pixel centre maps to a point between source pixel centres, clamped at
// the edges.
std::shared_ptr<TPixmap> ResizePixmap(const TPixmap& pixmap, int w, int h) {
    std::shared_ptr<TPixmap> out;
    try {
        out = CreatePixmap(w, h);
    } catch (const std::bad_alloc&) {
        return nullptr; // no memory for the result
    }
    if (!out || pixmap.width < 1 || pixmap.height < 1) return nullptr;
    out->hasAlpha = pixmap.hasAlpha;
    auto sample = [](double pos, int size, int& i0, int& i1, double& frac) {
        // Clamping keeps edge pixels from blending with positions outside the map: enlarging 2 to
        // 4 gives target x 0 the position -0.25, which is clamped to 0.
        pos = std::clamp(pos, 0.0, static_cast<double>(size - 1));
        i0 = static_cast<int>(pos);
        i1 = std::min(i0 + 1, size - 1);
        frac = pos - i0;
    };
    // Source pixels per target pixel. Halving a 4 wide map gives fx 2, so target x 0 samples at
    // (0.5 * 2) - 0.5 = 0.5, halfway between source pixels 0 and 1.
    double fx = static_cast<double>(pixmap.width) / w, fy = static_cast<double>(pixmap.height) / h;
    for (int y = 0; y < h; ++y) {
        int y0, y1;
        double ty;
        sample((y + 0.5) * fy - 0.5, pixmap.height, y0, y1, ty);
        for (int x = 0; x < w; ++x) {
            int x0, x1;
            double tx;
            sample((x + 0.5) * fx - 0.5, pixmap.width, x0, x1, tx);
            const uint8_t *a = pixmap.pixel(x0, y0), *b = pixmap.pixel(x1, y0);
            const uint8_t *c = pixmap.pixel(x0, y1), *d = pixmap.pixel(x1, y1);
            uint8_t* dst = out->pixel(x, y);
            for (int k = 0; k < 4; ++k) {
                double top = a[k] + (b[k] - a[k]) * tx, bottom = c[k] + (d[k] - c[k]) * tx;
                // Rounded to nearest; alpha is blended like the colours, without weighting the
                // colours by it.
                dst[k] = static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
            }
        }
    }
    return out;
}
