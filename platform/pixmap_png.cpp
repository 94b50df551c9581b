// PNG decoding with libpng: every colour type, bit depth and interlacing, to 8-bit RGBA.
#include "platform/pixmap_decoders.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace {

// Largest chunk libpng may read into memory: the chunks still read (palette, tRNS) are tiny.
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;

struct Source {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (count > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

// libpng would print its messages; errors jump back to decode() instead.
void ignoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct Decoded {
    std::shared_ptr<TPixmap> pixmap;
    std::vector<png_bytep> rows;
};

// libpng reports errors by longjmp back here; this frame holds no objects with destructors,
// and everything it fills lives in the caller's `out`.
bool decode(png_structp png, png_infop info, Decoded& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPixmapSide, kMaxPixmapSide);
    // Only the pixels, the palette and tRNS matter here. Every other chunk (text, profiles,
    // palettes of suggestions ...) is skipped unread, so a length field that lies cannot make
    // libpng allocate for it; what is still read into memory is capped as well.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!PixmapSizeAllowed(w, h)) return false;
    int colorType = png_get_color_type(png, info);
    bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);

    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;

    out.pixmap = std::make_shared<TPixmap>(static_cast<int>(w), static_cast<int>(h));
    out.pixmap->hasAlpha = alpha;
    out.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        out.rows[y] = out.pixmap->pixel(0, static_cast<int>(y));
    png_read_image(png, out.rows.data());
    png_read_end(png, nullptr);
    return true;
}

} // namespace

std::shared_ptr<TPixmap> DecodePng(const uint8_t* data, size_t size) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, ignoreWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    Source src{data, size, 0};
    png_set_read_fn(png, &src, readFromMemory);
    Decoded out;
    bool ok = false;
    try {
        ok = decode(png, info, out);
    } catch (const std::bad_alloc&) {
        // No memory for the pixels: a picture that cannot be loaded. libpng's own allocations
        // fail through onError instead.
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok ? out.pixmap : nullptr;
}
