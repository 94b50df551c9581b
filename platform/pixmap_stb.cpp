// BMP and TGA decoding with stb_image, built with those two decoders only.
//
// stb_image reads past the end of its data as zeros and calls the picture good, so a file cut
// short would load with a blank tail. Two guards stop that: a header whose pixels cannot fit in
// the data is refused before anything is allocated, and the data is handed to stb_image through
// a reader that notes any read past its end, which makes the picture a failure.
#include "platform/pixmap_decoders.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS kMaxPixmapSide
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

unsigned le16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
unsigned long le32(const uint8_t* p) {
    return le16(p) | static_cast<unsigned long>(le16(p + 2)) << 16;
}

// The fewest bytes a BMP or TGA of w x h with this header can hold: headers, then at least the
// pixel bytes the decoder will read (palettes and row padding left out, so this never exceeds
// a sound file's size). Zero when the header is too short to tell; stb_image refuses those.
unsigned long long leastFileSize(const uint8_t* data, size_t size, long long w, long long h) {
    const auto pixels = static_cast<unsigned long long>(w * h);
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        if (size < 30) return 0;
        unsigned long headerSize = le32(data + 14);
        unsigned bitsPerPixel = headerSize == 12 ? le16(data + 24) : le16(data + 28);
        return 14 + headerSize + static_cast<unsigned long long>(h) * (w * bitsPerPixel / 8);
    }
    if (size < 18) return 0;
    unsigned long long header = 18 + data[0];                          // then the image id
    if (data[1] == 1) header += le16(data + 5) * ((data[7] + 7u) / 8); // and the colour map
    unsigned long long bytesPerPixel = (data[16] + 7u) / 8;
    if (data[2] & 8) // run-length coded: a packet of one header byte and one pixel covers 128
        return header + (pixels + 127) / 128 * (1 + bytesPerPixel);
    return header + pixels * bytesPerPixel;
}

// The data as stb_image's reader sees it; `overrun` is set when it asks for bytes past the end.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    bool overrun = false;

    static int read(void* user, char* out, int n) {
        auto* r = static_cast<Reader*>(user);
        size_t count = std::min(static_cast<size_t>(n), r->size - r->pos);
        // stb_image asks again only when it needs another byte, so nothing left is an overrun.
        if (count == 0) r->overrun = true;
        std::memcpy(out, r->data + r->pos, count);
        r->pos += count;
        return static_cast<int>(count);
    }
    // A skip may go back (n < 0); past the end it stops there: only a read after it overruns.
    static void skip(void* user, int n) {
        auto* r = static_cast<Reader*>(user);
        long long to = static_cast<long long>(r->pos) + n;
        r->pos = to < 0 ? 0 : std::min(static_cast<size_t>(to), r->size);
    }
    static int eof(void* user) {
        auto* r = static_cast<Reader*>(user);
        return r->pos >= r->size;
    }
};

} // namespace

std::shared_ptr<TPixmap> DecodeBmpOrTga(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) ||
        !PixmapSizeAllowed(w, h) || leastFileSize(data, size, w, h) > size)
        return nullptr;
    Reader reader{data, size};
    const stbi_io_callbacks callbacks{Reader::read, Reader::skip, Reader::eof};
    // stb_image reports no memory as a failure; its pixels are freed however this ends.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_callbacks(&callbacks, &reader, &w, &h, &channels, 4), stbi_image_free);
    if (!pixels || reader.overrun || !PixmapSizeAllowed(w, h)) return nullptr;
    try {
        auto pixmap = std::make_shared<TPixmap>(w, h);
        pixmap->hasAlpha = channels == 2 || channels == 4;
        std::memcpy(pixmap->pixels.data(), pixels.get(), pixmap->pixels.size());
        return pixmap;
    } catch (const std::bad_alloc&) {
        return nullptr; // no memory for the pixels: a picture that cannot be loaded
    }
}
