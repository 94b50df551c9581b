// JPEG decoding with libjpeg: grey and colour, baseline and progressive, to 8-bit RGBA.
// libjpeg's own error handler ends the process; ours jumps back and fails the decode.
#include "platform/pixmap_decoders.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool damaged;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Warnings are not printed. Image data that ends early or cannot be decoded makes the file
// damaged; libjpeg would fill the gap with made-up pixels.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
        reinterpret_cast<ErrorManager*>(cinfo->err)->damaged = true;
        break;
    default: // harmless oddities such as stray bytes between markers
        break;
    }
}

struct Decoded {
    std::shared_ptr<TPixmap> pixmap;
    std::vector<uint8_t> row;
};

// This frame holds no objects with destructors; what it fills lives in the caller's `out`.
bool decode(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data, size_t size,
            Decoded& out) {
    if (setjmp(err.jump)) return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!PixmapSizeAllowed(cinfo.image_width, cinfo.image_height)) return false;
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
        cinfo.jpeg_color_space != JCS_RGB)
        return false; // CMYK and the like
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    if (cinfo.output_components != 3 || !PixmapSizeAllowed(w, h)) return false;
    out.pixmap = std::make_shared<TPixmap>(w, h);
    out.pixmap->hasAlpha = false;
    out.row.resize(static_cast<size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rowPtr = out.row.data();
        if (jpeg_read_scanlines(&cinfo, &rowPtr, 1) != 1 || err.damaged) return false;
        uint8_t* dst = out.pixmap->pixel(0, y);
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = out.row[x * 3 + 0];
            dst[x * 4 + 1] = out.row[x * 3 + 1];
            dst[x * 4 + 2] = out.row[x * 3 + 2];
            dst[x * 4 + 3] = 0xFF;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return !err.damaged;
}

} // namespace

std::shared_ptr<TPixmap> DecodeJpeg(const uint8_t* data, size_t size) {
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return nullptr;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    Decoded out;
    bool ok = false;
    try {
        ok = decode(cinfo, err, data, size, out);
    } catch (const std::bad_alloc&) {
        // No memory for the pixels: a picture that cannot be loaded. libjpeg's own allocations
        // fail through onError instead.
    }
    jpeg_destroy_decompress(&cinfo);
    return ok ? out.pixmap : nullptr;
}
