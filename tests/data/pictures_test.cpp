/*
 * Checks the committed PNG pictures under Data. It checks the ship folder's exact file list, each
 * listed picture's size limits, alpha and clear border, the band the game-over picture must leave
 * open for the score, and the particle glow's shape. It also checks that every picture the
 * generator's `pictures()` draws matches its committed file within small rounding steps. `decode`
 * uses libpng's simplified API to turn any stored format into 8-bit RGBA, noting first whether the
 * file itself carried alpha.
 */
#include "tools/artgen/pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kData = std::filesystem::path(ZEMRIK_SOURCE_DIR) / "Data";

struct Decoded {
    int width = 0, height = 0;
    bool fileHasAlpha = false;
    std::vector<uint8_t> rgba;

    // Four bytes per pixel, alpha last: pixel (2, 1) of a 40-wide picture is byte (1 * 40 + 2) * 4
    // + 3 = 171.
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

std::optional<Decoded> decode(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    Decoded d;
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    // Read before `format` is overwritten below, since the file's own format is lost once RGBA is
    // requested.
    d.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE uses the RGBA format just set, so the buffer holds width * height * 4 bytes.
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
        // A failed finish leaves what begin_read allocated, so it is released here before giving
        // up.
        png_image_free(&image);
        return std::nullopt;
    }
    return d;
}

TEST(DataPictures, ShipFolderHoldsExactlyThePicturesTheGameDraws) {
    std::set<std::string> found;
    // Only the folder's direct entries are listed, so a subfolder counts as an unexpected name
    // too.
    for (const auto& entry : std::filesystem::directory_iterator(kData / "ships"))
        found.insert(entry.path().filename().string());
    std::set<std::string> wanted = {"intro.png",      "gameover.png",    "banana.png",
                                    "greenship.png",  "eye.png",         "pie.png",
                                    "purpleship.png", "purpleship2.png", "redship.png"};
    // Comparing sets fails on any extra file as well as any missing one.
    EXPECT_EQ(found, wanted);
}

// Size limits per picture; `exact` pictures must have the limit as their size. Pile pictures
// are drawn centred, so they need even sides to sit on whole pixels.
struct Expectation {
    const char* path;
    int width, height;
    bool exact, centred;
};

// Only banana.png and p1.png must match their size exactly; p1.png is the one picture not drawn
// centred.
const Expectation kExpectations[] = {
    {"ships/banana.png", 22, 14, true, true},      {"ships/greenship.png", 20, 20, false, true},
    {"ships/eye.png", 20, 20, false, true},        {"ships/pie.png", 20, 20, false, true},
    {"ships/purpleship.png", 20, 20, false, true}, {"ships/purpleship2.png", 20, 20, false, true},
    {"ships/redship.png", 20, 20, false, true},    {"ships/intro.png", 300, 500, false, true},
    {"ships/gameover.png", 300, 500, false, true}, {"p1.png", 40, 40, true, false},
};

TEST(DataPictures, EachDecodesWithAlphaAtItsSizeAndIsTransparentAroundItsShape) {
    for (const Expectation& e : kExpectations) {
        SCOPED_TRACE(e.path);
        std::optional<Decoded> d = decode(kData / e.path);
        ASSERT_TRUE(d) << "does not decode";
        EXPECT_TRUE(d->fileHasAlpha);
        if (e.exact) {
            EXPECT_EQ(d->width, e.width);
            EXPECT_EQ(d->height, e.height);
        } else {
            EXPECT_LE(d->width, e.width);
            EXPECT_LE(d->height, e.height);
        }
        if (e.centred) {
            EXPECT_EQ(d->width % 2, 0);
            EXPECT_EQ(d->height % 2, 0);
        }
        // `solid` counts clearly opaque pixels (alpha 128 or more); `visibleEdge` counts any
        // non-zero alpha on the outer rows and columns.
        int solid = 0, visibleEdge = 0;
        for (int y = 0; y < d->height; ++y) {
            for (int x = 0; x < d->width; ++x) {
                if (d->alpha(x, y) >= 128) ++solid;
                bool edge = x == 0 || y == 0 || x == d->width - 1 || y == d->height - 1;
                if (edge && d->alpha(x, y) != 0) ++visibleEdge;
            }
        }
        EXPECT_GT(solid, 0) << "nothing drawn";
        EXPECT_EQ(visibleEdge, 0) << "shape touches the picture's border";
    }
}

TEST(DataPictures, GameoverLeavesTheScoreBandUncovered) {
    // The game draws the picture centred on (150, 250) and the score with its top at y 300
    // and its right edge at x 150, 16 pixels high and growing to the left.
    std::optional<Decoded> d = decode(kData / "ships/gameover.png");
    ASSERT_TRUE(d);
    // Example: a 300 x 500 picture gives left 0 and top 0, so screen rows 300 to 315 map to
    // picture rows 300 to 315.
    int left = 150 - d->width / 2, top = 250 - d->height / 2;
    for (int sy = 300; sy < 316; ++sy) {
        // `<= 150` includes the column at x 150 itself; pixels outside the picture are skipped,
        // since nothing covers them.
        for (int sx = 0; sx <= 150; ++sx) {
            int x = sx - left, y = sy - top;
            if (x >= 0 && y >= 0 && x < d->width && y < d->height) {
                ASSERT_EQ(d->alpha(x, y), 0) << "covers the score at " << sx << "," << sy;
            }
        }
    }
}

TEST(DataPictures, ParticleSpriteIsAWhiteGlowFadingOutward) {
    std::optional<Decoded> d = decode(kData / "p1.png");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->width, 40);
    // The centre pixel (20, 20) starts at byte (20 * 40 + 20) * 4 = 3280.
    const uint8_t* centre = &d->rgba[(20 * 40 + 20) * 4];
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 255);
    EXPECT_GT(centre[3], 200);
    // Alpha along row 20 must never rise moving right from the centre, and it must reach 0 at the
    // last column.
    for (int x = 21; x < 40; ++x)
        EXPECT_LE(d->alpha(x, 20), d->alpha(x - 1, 20)) << "x " << x;
    EXPECT_EQ(d->alpha(39, 20), 0);
}

TEST(DataPictures, CommittedFilesMatchWhatTheGeneratorDraws) {
    // A stale picture means the generator changed without Data/ being remade.
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.path);
        std::optional<Decoded> d = decode(kData / picture.path);
        ASSERT_TRUE(d);
        Canvas canvas = picture.make();
        // Sizes are asserted equal first, so that one index walks the same pixel in both buffers.
        ASSERT_EQ(d->width, canvas.width());
        ASSERT_EQ(d->height, canvas.height());
        std::vector<uint8_t> drawn = canvas.toRgba8();
        int differing = 0;
        for (size_t i = 0; i < drawn.size(); i += 4) {
            // Allow a step of rounding; colour only counts where the pixel is clearly visible.
            bool differs = std::abs(drawn[i + 3] - d->rgba[i + 3]) > 1;
            // Alpha may differ by 1 and colour by 2; colour is compared only where the drawn alpha
            // is above 16, because nearly transparent pixels can round to any colour.
            for (int c = 0; c < 3 && drawn[i + 3] > 16; ++c) {
                differs = differs || std::abs(drawn[i + c] - d->rgba[i + c]) > 2;
            }
            if (differs) ++differing;
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
