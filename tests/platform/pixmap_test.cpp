// Pixel maps: decoding pictures written by ImageMagick, failures on bad input, resizing.
#include "picture_fixture.h"
#include "platform/pixmap.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pf = picture_fixture;

namespace {

// Packs the pattern's R, G, B, A bytes at (x, y) into the ARGB word that ReadPixel returns. For
// example, bytes {10, 20, 30, 255} give 0xFF0A141E. Rows are pf::kW pixels of four bytes each.
uint32_t argbAt(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* c = &rgba[(y * pf::kW + x) * 4];
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

// Sets the alpha byte of each pixel to 255, starting at index 3 and stepping by 4. The vector is
// taken by value, so the caller's pattern is left as it was.
std::vector<uint8_t> opaque(std::vector<uint8_t> p) {
    for (size_t i = 3; i < p.size(); i += 4)
        p[i] = 255;
    return p;
}

// Copies each pixel's red byte into its green and blue bytes and leaves alpha alone, so the
// expected grey level is the red channel.
std::vector<uint8_t> grey(std::vector<uint8_t> p) {
    for (size_t i = 0; i < p.size(); i += 4)
        p[i + 1] = p[i + 2] = p[i];
    return p;
}

// Decodes the file and compares every pixel with the pattern, each channel within `tolerance`.
void expectPixels(const std::filesystem::path& file, const std::vector<uint8_t>& want,
                  bool wantAlpha, int tolerance = 0) {
    ASSERT_FALSE(file.empty()) << "ImageMagick could not write the picture";
    auto pixmap = LoadPixmap(file.string());
    ASSERT_TRUE(pixmap) << file;
    ASSERT_EQ(pixmap->width, pf::kW);
    ASSERT_EQ(pixmap->height, pf::kH);
    EXPECT_EQ(pixmap->hasAlpha, wantAlpha) << file;
    for (int y = 0; y < pf::kH; ++y)
        for (int x = 0; x < pf::kW; ++x) {
            // Both words are in ARGB order. Shifts 0, 8, 16 and 24 pick blue, green, red and
            // alpha, and each channel is held to `tolerance` on its own.
            uint32_t got = ReadPixel(*pixmap, x, y), exp = argbAt(want, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                int g = (got >> shift) & 0xFF, e = (exp >> shift) & 0xFF;
                EXPECT_LE(std::abs(g - e), tolerance)
                    << file.filename() << " pixel " << x << "," << y << std::hex << " got " << got
                    << " want " << exp;
            }
        }
}

// `pattern` is both what ImageMagick is given and what the decoded pixels must equal. `output` is
// a FORMAT:filename pair for the converter, `alpha` is the expected hasAlpha, and `tolerance` is
// the allowed difference per channel.
struct Format {
    const char* name;
    std::vector<uint8_t> pattern;
    const char* options;
    const char* output;
    bool alpha;
    int tolerance;
};

TEST(PixmapDecode, SamePixelsInEveryFormat) {
    auto colour = pf::colourPattern();
    auto rgb = opaque(colour);
    auto grey8 = grey(rgb);
    auto binaryAlpha = colour; // a palette holds on/off transparency only
    // The last pixel becomes fully transparent, so the palette files carry a transparent entry.
    binaryAlpha.back() = 0;
    // Only the JPEG rows allow a tolerance, because JPEG loses detail even at quality 100.
    // Sampling 1x1 keeps the colour planes at full resolution.
    const Format formats[] = {
        {"png rgb", rgb, "-alpha off", "PNG24:rgb.png", false, 0},
        {"png rgba", colour, "", "PNG32:rgba.png", true, 0},
        {"png palette", rgb, "-alpha off", "PNG8:palette.png", false, 0},
        {"png palette trns", binaryAlpha, "", "PNG8:palette_trns.png", true, 0},
        {"png grey", grey8, "-alpha off -colorspace gray", "PNG:grey.png", false, 0},
        {"png grey16", grey8, "-alpha off -colorspace gray -depth 16", "PNG:grey16.png", false, 0},
        {"png grey alpha", grey(colour), "-colorspace gray", "PNG:grey_alpha.png", true, 0},
        {"png rgb16", rgb, "-alpha off -depth 16", "PNG48:rgb16.png", false, 0},
        {"png rgba16 interlaced", colour, "-depth 16 -interlace PNG", "PNG64:interlaced.png", true,
         0},
        {"jpeg", rgb, "-quality 100 -sampling-factor 1x1", "JPEG:colour.jpg", false, 12},
        {"jpeg grey", grey8, "-quality 100 -colorspace gray", "JPEG:grey.jpg", false, 6},
        {"jpeg progressive", rgb, "-quality 100 -sampling-factor 1x1 -interlace JPEG",
         "JPEG:progressive.jpg", false, 12},
        {"bmp 24", rgb, "-alpha off -type TrueColor", "BMP3:rgb24.bmp", false, 0},
        {"bmp 32", colour, "-type TrueColorAlpha", "BMP:rgba32.bmp", true, 0},
        // ImageMagick stores TGA rows top first; it must say so in the header (-orient).
        {"tga", colour, "-orient TopLeft", "TGA:plain.tga", true, 0},
        {"tga rgb", rgb, "-alpha off -orient TopLeft", "TGA:rgb.tga", false, 0},
        {"tga rle", colour, "-orient TopLeft -compress RLE", "TGA:rle.tga", true, 0},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        expectPixels(pf::convert(f.pattern, f.options, f.output), f.pattern, f.alpha, f.tolerance);
    }
}

TEST(PixmapDecode, GoesByContentNotByName) {
    auto colour = pf::colourPattern();
    auto gif = pf::convert(colour, "", "GIF:genuine.gif");
    ASSERT_FALSE(gif.empty());
    // A well-formed GIF still yields nullptr, since GIF is not among the formats decoded here.
    EXPECT_EQ(LoadPixmap(gif.string()), nullptr);

    auto png = pf::convert(colour, "", "PNG32:really_png.gif");
    expectPixels(png, colour, true);
    auto jpg = pf::convert(opaque(colour), "-quality 100", "JPEG:really_jpeg.png");
    // Only loading is checked here, because the JPEG's pixels are not exact.
    ASSERT_TRUE(LoadPixmap(jpg.string()));
}

TEST(PixmapDecode, BadInputFailsCleanly) {
    auto colour = pf::colourPattern();
    auto png = pf::readBytes(pf::convert(colour, "", "PNG32:good.png"));
    auto jpg = pf::readBytes(pf::convert(opaque(colour), "", "JPEG:good.jpg"));
    // These minimum sizes keep every slice and byte offset used below inside the files.
    ASSERT_GT(png.size(), 60u);
    ASSERT_GT(jpg.size(), 200u);

    std::vector<std::pair<const char*, std::vector<uint8_t>>> bad;
    bad.push_back({"empty", {}});
    // Eight bytes is exactly the PNG signature, with no chunks after it.
    bad.push_back({"png signature only", {png.begin(), png.begin() + 8}});
    bad.push_back({"png truncated", {png.begin(), png.begin() + png.size() / 2}});
    auto flipped = png;
    auto idat = std::search(flipped.begin(), flipped.end(), "IDAT", "IDAT" + 4);
    ASSERT_NE(idat, flipped.end());
    // idat points at the chunk type, and its data begins four bytes later, so this flips the third
    // data byte.
    idat[6] ^= 0xFF; // inside the image data: checksum mismatch
    bad.push_back({"png damaged", flipped});
    bad.push_back({"jpeg truncated", {jpg.begin(), jpg.begin() + jpg.size() / 2}});
    bad.push_back({"jpeg header only", {jpg.begin(), jpg.begin() + 4}});
    bad.push_back({"text", {'h', 'e', 'l', 'l', 'o'}});

    // A PNG header that claims 100000 x 100000 pixels, with a valid checksum.
    auto huge = png;
    uint8_t dims[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};
    std::memcpy(&huge[16], dims, 8);
    // The PNG CRC covers the chunk type and data. For IHDR these start at byte 12 and run 4 + 13 =
    // 17 bytes, and the CRC follows at bytes 29-32, stored high byte first.
    uint32_t crc = crc32(0, &huge[12], 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    bad.push_back({"png huge", huge});

    // JPEG frame headers that claim another size than the data holds: 60000 x 60000, beyond the
    // limits, and 64 x 48, whose image data then ends early (libjpeg would make up the rest).
    auto progressive =
        pf::readBytes(pf::convert(opaque(colour), "-interlace JPEG", "JPEG:good_progressive.jpg"));
    ASSERT_GT(progressive.size(), 200u);
    bad.push_back({"jpeg huge", pf::withJpegSize(jpg, 60000, 60000)});
    bad.push_back({"jpeg data ends early", pf::withJpegSize(jpg, 64, 48)});
    bad.push_back({"progressive jpeg data ends early", pf::withJpegSize(progressive, 64, 48)});

    // BMP and TGA headers that claim enormous sizes.
    auto bmp = pf::readBytes(pf::convert(opaque(colour), "-type TrueColor", "BMP3:good.bmp"));
    ASSERT_GT(bmp.size(), 30u);
    auto hugeBmp = bmp;
    // Setting the third little-endian byte to 0x7F adds 0x7F0000, which is 8323072, to the width.
    hugeBmp[20] = 0x7F; // width field, bytes 18-21, little-endian
    hugeBmp[24] = 0x7F; // height
    bad.push_back({"bmp huge", hugeBmp});
    // Forty bytes end inside the 14-byte file header plus 40-byte info header that a BMP3 file
    // begins with.
    bad.push_back({"bmp truncated", {bmp.begin(), bmp.begin() + 40}});
    auto tga = pf::readBytes(pf::convert(colour, "", "TGA:good.tga"));
    auto hugeTga = tga;
    // Width and height sit at bytes 12-15 as two little-endian 16-bit fields, so each becomes
    // 65535.
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = 0xFF;
    bad.push_back({"tga huge", hugeTga});

    // Each bad input is tried twice: once from memory, and once written to a file named after the
    // case and loaded by path.
    for (const auto& [name, bytes] : bad) {
        EXPECT_EQ(LoadPixmapFromMemory(bytes.data(), bytes.size()), nullptr) << name;
        auto file = pf::dir() / (std::string("bad_") + name);
        pf::writeBytes(file, bytes);
        EXPECT_EQ(LoadPixmap(file.string()), nullptr) << name;
    }
    EXPECT_EQ(LoadPixmap((pf::dir() / "missing.png").string()), nullptr);
    // A directory path must also fail rather than be read as a picture.
    EXPECT_EQ(LoadPixmap(pf::dir().string()), nullptr); // a folder
}

TEST(Pixmap, ReadAndWritePixelsAsArgb) {
    auto p = CreatePixmap(3, 2);
    ASSERT_TRUE(p);
    // A new pixel map starts with every pixel zero.
    EXPECT_EQ(ReadPixel(*p, 0, 0), 0u);
    WritePixel(*p, 2, 1, 0x80102030);
    EXPECT_EQ(ReadPixel(*p, 2, 1), 0x80102030u);
    const uint8_t* c = p->pixel(2, 1);
    EXPECT_EQ(c[0], 0x10); // stored as R, G, B, A
    EXPECT_EQ(c[3], 0x80);
    // x = 3 equals the width, so it is one past the last column.
    WritePixel(*p, 3, 0, 0xFFFFFFFF); // outside: nothing
    EXPECT_EQ(ReadPixel(*p, 3, 0), 0u);
    EXPECT_EQ(ReadPixel(*p, -1, 0), 0u);
    EXPECT_EQ(CreatePixmap(0, 5), nullptr);
    EXPECT_EQ(CreatePixmap(-1, 5), nullptr);
    EXPECT_EQ(CreatePixmap(100000, 100000), nullptr);
    EXPECT_EQ(CreatePixmap(8192, 4096), nullptr); // each side allowed, the total is not
}

// A 2x1 map goes to 4x3. Target x maps to (x + 0.5) * 2 / 4 - 0.5. For x = 1 that is 0.25, and
// 0.25 * 200 = 50 = 0x32; for x = 2 it is 0.75, giving 150 = 0x96. The single source row makes all
// three rows alike.
TEST(Pixmap, ResizeIsBilinearToExactlyTheSizeAsked) {
    auto p = CreatePixmap(2, 1);
    WritePixel(*p, 0, 0, 0xFF000000);
    WritePixel(*p, 1, 0, 0xFFC8C8C8);
    auto r = ResizePixmap(*p, 4, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 4);
    EXPECT_EQ(r->height, 3);
    // Target centres map to 0 (clamped), 0.25, 0.75 and 1 (clamped) of the way across.
    const uint32_t row[4] = {0xFF000000, 0xFF323232, 0xFF969696, 0xFFC8C8C8};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ReadPixel(*r, x, y), row[x]) << x << "," << y;

    // Shrinking to one pixel must also give exactly the size asked for.
    auto down = ResizePixmap(*r, 1, 1);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->width, 1);
    // A zero or negative side gives nullptr, as it does for CreatePixmap.
    EXPECT_EQ(ResizePixmap(*p, 0, 4), nullptr);
    EXPECT_EQ(ResizePixmap(*p, 4, -2), nullptr);
}

} // namespace
