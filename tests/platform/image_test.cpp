// Images: loading from files and pixel maps, the masking rule, handles.
#include "picture_fixture.h"
#include "platform/image.h"

#include <gtest/gtest.h>

namespace pf = picture_fixture;

namespace {

class ImageTest : public ::testing::Test {
  protected:
    // Turning AutoMidHandle off after every test stops a test that switched it on from moving the
    // handles that later tests expect at zero.
    void TearDown() override { AutoMidHandle(false); }
};

// Alpha of each pixel of the image as drawn.
uint8_t alphaAt(const TImage& image, int x, int y) {
    return image.pixmap->pixel(x, y)[3];
}

TEST_F(ImageTest, DefaultFlagsMaskBlackOnlyInPicturesWithoutAlpha) {
    auto colour = pf::colourPattern(); // pure black at (1, 0)
    // This copy sets every alpha byte to 255, starting at index 3 and stepping 4 over the RGBA
    // layout, so formats without alpha lose nothing when written and the half-transparent pixel at
    // (4, 2) becomes opaque.
    auto opaqueColour = colour;
    for (size_t i = 3; i < opaqueColour.size(); i += 4)
        opaqueColour[i] = 255;

    // A flags value of -1 stands for the default flags. blackAlpha is the alpha expected at the
    // black pixel (1, 0): 0 when it is masked, 255 when it is kept. The masked-only and
    // filtered-only cases reuse m_rgb.png, which the first case writes, so the order of the cases
    // matters.
    struct Case {
        const char* name;
        std::filesystem::path file;
        int flags;
        uint8_t blackAlpha;
    } cases[] = {
        {"rgb png, default flags", pf::convert(opaqueColour, "-alpha off", "PNG24:m_rgb.png"), -1,
         0},
        {"rgb bmp, default flags", pf::convert(opaqueColour, "-type TrueColor", "BMP3:m.bmp"), -1,
         0},
        {"rgb png, masked only", pf::dir() / "m_rgb.png", MASKEDIMAGE, 0},
        {"rgb png, filtered only", pf::dir() / "m_rgb.png", FILTEREDIMAGE, 255},
        {"rgba png keeps opaque black", pf::convert(colour, "", "PNG32:m_rgba.png"), -1, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = LoadImage(c.file.string(), c.flags);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, pf::kW);
        EXPECT_EQ(image->height, pf::kH);
        EXPECT_EQ(alphaAt(*image, 1, 0), c.blackAlpha);
        // Pixel (0, 0) has r 10, g 5 and b 200 in the pattern, so it is not black and stays opaque
        // in every case.
        EXPECT_EQ(alphaAt(*image, 0, 0), 255);
        // With -1 every bit is set, so the default-flags cases expect filtered to be true.
        EXPECT_EQ(image->filtered, (c.flags & FILTEREDIMAGE) != 0);
    }
    // The half-transparent pixel of the picture with alpha is kept as it is.
    EXPECT_EQ(alphaAt(*LoadImage((pf::dir() / "m_rgba.png").string()), 4, 2), 128);
}

TEST_F(ImageTest, MaskingLeavesTheSourcePixmapAlone) {
    auto pixmap = CreatePixmap(2, 1);
    // As ARGB this is opaque with a blue of 1, one step away from pure black.
    WritePixel(*pixmap, 1, 0, 0xFF000001);
    // Clearing hasAlpha puts the pixmap under the masking rule, the same rule that file pictures
    // without alpha follow.
    pixmap->hasAlpha = false;
    auto image = LoadImage(pixmap);
    ASSERT_TRUE(image);
    EXPECT_EQ(alphaAt(*image, 0, 0), 0);   // pure black
    EXPECT_EQ(alphaAt(*image, 1, 0), 255); // nearly black is not masked
    EXPECT_EQ(ReadPixel(*pixmap, 0, 0), 0u);
}

TEST_F(ImageTest, NoImageFromMissingOrUndecodableFiles) {
    auto gif = pf::convert(pf::colourPattern(), "", "GIF:img.gif");
    EXPECT_EQ(LoadImage(gif.string()), nullptr);
    EXPECT_EQ(LoadImage((pf::dir() / "nothing_here.png").string()), nullptr);
    EXPECT_EQ(LoadImage(pf::dir().string()), nullptr);
    EXPECT_EQ(LoadImage(std::shared_ptr<TPixmap>()), nullptr);
    // The file is named .gif but holds PNG bytes, and it loads, so the decoder goes by the content
    // rather than the extension.
    auto png = pf::convert(pf::colourPattern(), "", "PNG32:img_png.gif");
    EXPECT_TRUE(LoadImage(png.string()));
}

TEST_F(ImageTest, HandlesStartTopLeftOrCentredWithAutoMidHandle) {
    auto pixmap = CreatePixmap(5, 3);
    auto image = LoadImage(pixmap);
    EXPECT_EQ(image->handleX, 0.0);
    EXPECT_EQ(image->handleY, 0.0);
    MidHandleImage(image);
    // MidHandleImage halves the size as a real number, so a width of 5 gives 2.5 and not 2.
    EXPECT_EQ(image->handleX, 2.5); // half the size, as reals
    EXPECT_EQ(image->handleY, 1.5);
    EXPECT_EQ(ImageWidth(image), 5);
    EXPECT_EQ(ImageHeight(image), 3);

    // AutoMidHandle is a global switch that LoadImage reads, so it only affects images loaded
    // while it is on.
    AutoMidHandle(true);
    auto centred = LoadImage(pixmap);
    EXPECT_EQ(centred->handleX, 2.5);
    AutoMidHandle(false);
    EXPECT_EQ(LoadImage(pixmap)->handleX, 0.0);
    MidHandleImage(nullptr); // no image: nothing
    EXPECT_EQ(ImageWidth(nullptr), 0);
}

} // namespace
