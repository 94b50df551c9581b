// Pictures that lie about themselves: length fields and headers that claim more than the file
// holds, and files cut short. Each is refused without costing much more memory than a normal
// decode.
#include "picture_fixture.h"
#include "platform/pixmap.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace pf = picture_fixture;

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes the bytes in a child process and gives the growth of its peak resident size, in kB,
// over what it held when it began; -1 when the child failed.
long peakGrowthKb(const Bytes& bytes) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        auto pixmap = LoadPixmapFromMemory(bytes.data(), bytes.size());
        getrusage(RUSAGE_SELF, &after);
        long growth = after.ru_maxrss - before.ru_maxrss;
        _exit(write(fds[1], &growth, sizeof growth) == sizeof growth ? 0 : 1);
    }
    close(fds[1]);
    long growth = -1;
    if (read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

// A lie may cost the decoder this much at most; the lies below would cost 64 MB to 2 GB.
constexpr long kMaxGrowthKb = 16 * 1024;

void expectRefusedCheaply(const std::string& name, const Bytes& bytes) {
    EXPECT_EQ(LoadPixmapFromMemory(bytes.data(), bytes.size()), nullptr) << name;
    long growth = peakGrowthKb(bytes);
    EXPECT_GE(growth, 0) << name;
    EXPECT_LT(growth, kMaxGrowthKb) << name;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The picture with `extra` put in front of its first IDAT chunk.
Bytes beforeIdat(const Bytes& png, const Bytes& extra) {
    auto idat = std::search(png.begin(), png.end(), "IDAT", "IDAT" + 4) - 4;
    Bytes out(png.begin(), idat);
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), idat, png.end());
    return out;
}

Bytes deflated(const Bytes& data) {
    uLongf size = compressBound(data.size());
    Bytes out(size);
    compress(out.data(), &size, data.data(), data.size());
    out.resize(size);
    return out;
}

TEST(PixmapForged, PngChunkLengthsThatLieAreRefusedWithoutAllocating) {
    // A 1 x 1 header, then a chunk whose length field says 2^31 - 1, then the end of the file.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "iCCP", "eXIf"}) {
        Bytes chunk = pf::pngChunk(type, {}, 0x7FFFFFFF);
        chunk.resize(8); // its length and type: the file ends inside it, with three bytes of data
        expectRefusedCheaply(type, concat(concat(pf::pngHeader(1, 1), chunk), {'a', 'b', 'c'}));
    }
}

TEST(PixmapForged, PngWithLargeTextAndProfileChunksStillLoads) {
    auto colour = pf::colourPattern();
    auto plain = pf::convert(colour, "", "PNG32:plain_for_chunks.png");
    auto png = pf::readBytes(plain);
    ASSERT_GT(png.size(), 60u);
    Bytes text(200 * 1024, 'x'); // longer than any chunk libpng is let read into memory
    text[7] = 0;                 // "Comment" keyword, then the text
    std::memcpy(text.data(), "Comment", 7);
    Bytes ztxt = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    ztxt = concat(ztxt, deflated(Bytes(16 * 1024 * 1024, 'z'))); // 16 MB once inflated
    Bytes extra = concat(pf::pngChunk("tEXt", text), pf::pngChunk("zTXt", ztxt));
    Bytes rich = beforeIdat(png, extra);

    auto want = LoadPixmap(plain.string());
    auto got = LoadPixmapFromMemory(rich.data(), rich.size());
    ASSERT_TRUE(want);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->pixels, want->pixels);
    EXPECT_EQ(got->hasAlpha, want->hasAlpha);
    EXPECT_LT(peakGrowthKb(rich), kMaxGrowthKb);
}

// Every prefix of a picture is either refused or decodes to the whole picture: nothing that
// is missing is made up. Cutting a file in half always refuses it.
TEST(PixmapForged, PicturesCutShortAreRefused) {
    auto colour = pf::colourPattern();
    struct Case {
        const char* name;
        const char* options;
        const char* output;
    };
    const Case cases[] = {
        {"bmp 24", "-alpha off -type TrueColor", "BMP3:cut24.bmp"},
        {"bmp 32", "-type TrueColorAlpha", "BMP:cut32.bmp"},
        {"bmp palette", "-alpha off -type Palette", "BMP3:cut8.bmp"},
        {"tga", "", "TGA:cut.tga"},
        {"tga rle", "-compress RLE", "TGA:cut_rle.tga"},
        {"tga palette", "-alpha off -type Palette", "TGA:cut_palette.tga"},
        {"png", "", "PNG32:cut.png"},
        {"jpeg", "-quality 100", "JPEG:cut.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = pf::readBytes(pf::convert(colour, c.options, c.output));
        ASSERT_GT(bytes.size(), 18u);
        auto whole = LoadPixmapFromMemory(bytes.data(), bytes.size());
        ASSERT_TRUE(whole);
        for (size_t size = 1; size < bytes.size(); ++size) {
            auto part = LoadPixmapFromMemory(bytes.data(), size);
            if (size <= bytes.size() / 2) {
                EXPECT_EQ(part, nullptr) << "cut to " << size;
            }
            if (part) {
                EXPECT_EQ(part->pixels, whole->pixels) << "cut to " << size;
            }
        }
    }
}

// The fuzz build caps pictures at 65,536 pixels; these cover the sizes from there to the real
// cap: headers claiming them with no pixels behind are refused cheaply, real pictures load.
TEST(PixmapForged, HeadersClaimingLargeSizesWithoutTheirPixelsAreRefused) {
    struct Size {
        uint16_t w, h;
    };
    const Size sizes[] = {{257, 256}, {1024, 1024}, {4096, 4096}, {16384, 1024}};
    for (auto [w, h] : sizes) {
        std::string at = " " + std::to_string(w) + "x" + std::to_string(h);
        expectRefusedCheaply("png" + at, pf::pngHeader(w, h));
        expectRefusedCheaply("bmp" + at, pf::bmpHeader(w, h));
        expectRefusedCheaply("tga" + at, pf::tgaHeader(w, h, false));
        expectRefusedCheaply("tga rle" + at, pf::tgaHeader(w, h, true));
    }
}

TEST(PixmapForged, PicturesAboveTheFuzzCapLoad) {
    // ImageMagick stores TGA rows top first; it must say so in the header (-orient).
    const char* outputs[][2] = {{"", "PNG24:large.png"},
                                {"", "JPEG:large.jpg"},
                                {"", "BMP3:large.bmp"},
                                {"-orient TopLeft", "TGA:large.tga"}};
    for (auto [options, output] : outputs) {
        SCOPED_TRACE(output);
        auto file =
            pf::make(std::string("-size 300x300 gradient:red-blue -alpha off ") + options, output);
        ASSERT_FALSE(file.empty());
        auto pixmap = LoadPixmap(file.string());
        ASSERT_TRUE(pixmap);
        EXPECT_EQ(pixmap->width, 300);
        EXPECT_EQ(pixmap->height, 300);
        uint32_t top = ReadPixel(*pixmap, 150, 0), bottom = ReadPixel(*pixmap, 150, 299);
        EXPECT_GT((top >> 16) & 0xFF, 0xF0u) << std::hex << top; // red at the top
        EXPECT_GT(bottom & 0xFF, 0xF0u) << std::hex << bottom;   // blue at the bottom
    }
}

// A run-length coded file of any kind is sized by its packets: these hold 300 x 300 pixels in a
// small part of what the same picture takes uncoded, and load whole.
TEST(PixmapForged, RunLengthCodedPicturesOfEveryKindLoad) {
    struct Case {
        const char* name;
        uint8_t type;
        uint32_t argb;
        bool alpha;
    };
    const Case cases[] = {{"true colour", 10, 0xFF1E140Au, true},
                          {"palette", 9, 0xFF1E140Au, false},
                          {"grey", 11, 0xFF4D4D4Du, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rle = pf::tgaRuns(c.type, 300, 300);
        ASSERT_LT(rle.size(), 300u * 300 / 8);
        auto pixmap = LoadPixmapFromMemory(rle.data(), rle.size());
        EXPECT_TRUE(pixmap) << "refused";
        if (!pixmap) continue;
        EXPECT_EQ(pixmap->width, 300);
        EXPECT_EQ(pixmap->height, 300);
        EXPECT_EQ(pixmap->hasAlpha, c.alpha);
        EXPECT_EQ(ReadPixel(*pixmap, 0, 0), c.argb);
        EXPECT_EQ(ReadPixel(*pixmap, 299, 299), c.argb);
    }
}

} // namespace
