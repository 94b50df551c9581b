// BMP and TGA decoding with stb_image, built with those two decoders only.
#include "platform/pixmap_decoders.h"

#include <cstring>
#include <limits>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

std::shared_ptr<TPixmap> DecodeBmpOrTga(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
    int len = static_cast<int>(size), w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels) || !PixmapSizeAllowed(w, h))
        return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    std::shared_ptr<TPixmap> pixmap;
    if (PixmapSizeAllowed(w, h)) {
        pixmap = std::make_shared<TPixmap>(w, h);
        pixmap->hasAlpha = channels == 2 || channels == 4;
        std::memcpy(pixmap->pixels.data(), pixels, pixmap->pixels.size());
    }
    stbi_image_free(pixels);
    return pixmap;
}
