// No memory for a picture: every step of loading one gives nullptr, as for any picture that
// cannot be loaded, and gives back all that it took on the way (the decoders' own state, the
// other decoders' pixels). This executable's operator new refuses large blocks on request, so
// the pixel maps fail while the decoders' own smaller buffers and stb_image's malloc do not.
// Under AddressSanitizer the leak check at exit covers what the byte count below cannot see.
#include "picture_fixture.h"
#include "platform/image.h"
#include "platform/pixmap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {
std::atomic<size_t> refuseFrom{0}; // blocks of at least this many bytes fail; 0: none do
} // namespace

// Not inlined: the compiler would then see free() given what operator new returned, and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    const size_t limit = refuseFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pf = picture_fixture;

namespace {

// Bytes the C allocator has handed out and not had back.
size_t bytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Runs `load` with blocks from `limit` bytes refused; whether it gave a result.
bool loadsWithout(size_t limit, const std::function<bool()>& load) {
    refuseFrom = limit;
    bool loaded = false;
    try {
        loaded = load();
    } catch (const std::bad_alloc&) {
        ADD_FAILURE() << "std::bad_alloc escaped";
    }
    refuseFrom = 0;
    return loaded;
}

TEST(PixmapOutOfMemory, EveryStepGivesNothingAndGivesBackWhatItTook) {
    constexpr int kSide = 1024;              // 4 MB of pixels
    constexpr size_t kRefused = 1024 * 1024; // a pixel map cannot be had
    const uint8_t colour[4] = {10, 20, 30, 255};
    const auto png = pf::pngOfOneColour(kSide, kSide, colour);
    const auto jpeg = pf::readBytes(pf::make("-size 1024x1024 xc:'#0a141e'", "JPEG:oom.jpg"));
    auto bmp = pf::bmpHeader(kSide, kSide);
    bmp.resize(bmp.size() + size_t(kSide) * kSide * 3, 0x40);
    const auto bmpFile = pf::dir() / "oom.bmp";
    pf::writeBytes(bmpFile, bmp);
    const auto tga = pf::tgaRuns(10, kSide, kSide);
    const auto decoded = LoadPixmapFromMemory(png.data(), png.size());
    const auto small = CreatePixmap(2, 2);
    ASSERT_FALSE(jpeg.empty()) << "ImageMagick could not write the picture";
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(small);

    auto fromMemory = [](const std::vector<uint8_t>& bytes) {
        return [&bytes] { return LoadPixmapFromMemory(bytes.data(), bytes.size()) != nullptr; };
    };
    struct Step {
        const char* name;
        std::function<bool()> load;
    };
    const Step steps[] = {
        {"png decode", fromMemory(png)},
        {"jpeg decode", fromMemory(jpeg)},
        {"bmp decode", fromMemory(bmp)}, // stb_image's pixels are had, the map's are not
        {"tga decode", fromMemory(tga)},
        {"reading the file", [&] { return LoadPixmap(bmpFile.string()) != nullptr; }},
        {"image's own copy", [&] { return LoadImage(decoded) != nullptr; }},
        {"resize", [&] { return ResizePixmap(*small, kSide, kSide) != nullptr; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(step.load()) << "does not load even with memory";
        EXPECT_FALSE(loadsWithout(kRefused, step.load));
        // Measured on a second try, once whatever a library keeps for good is in place.
        const size_t before = bytesInUse();
        EXPECT_FALSE(loadsWithout(kRefused, step.load));
        EXPECT_EQ(bytesInUse(), before) << "bytes kept after the failed load";
    }
}

} // namespace
