/*
 * Writes a canvas's straight-alpha bytes to a PNG file through libpng's simplified API, throwing
 * std::runtime_error on failure.
 */
#include "tools/artgen/png_file.h"

#include <png.h>
#include <stdexcept>

void writePng(const Canvas& canvas, const std::string& path) {
    std::vector<uint8_t> bytes = canvas.toRgba8();
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 makes libpng treat the rows as packed, width times 4 bytes each.
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
}
