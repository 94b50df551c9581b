// The real program with a damaged picture in Data/ships: pictures whose headers or chunk
// lengths claim far more than the file holds, and pictures cut short. Each ends start-up with
// the load error, at a peak resident size close to that of a normal start.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "tests/e2e/program.h"

namespace fs = std::filesystem;

namespace {

// Largest peak resident size, in kB, of the child processes that have ended so far.
long childrenPeakKb() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// A damaged picture ends start-up before a normal start reaches its peak, so no more than a
// little above it is allowed. Decoding a forged 4096 x 4096 header in full would add 40 MB.
constexpr long kAllowedAboveNormalKb = 16 * 1024;

TEST(DamagedPictures, EachEndsStartUpWithTheLoadErrorAtNoGreatCost) {
    long normalKb = 0;
    {
        // The X server of each test ends only with it, so the program is the only child that
        // has ended when this is read.
        Program p;
        p.start();
        ASSERT_TRUE(p.waitForColour(2, 2, {0, 0, 80}, 60)) << "no title frame; " << p.err();
        ASSERT_EQ(p.holdUntilExit("Escape", 60), 0);
        normalKb = childrenPeakKb();
    }

    // The fuzz corpus keeps these pictures: the inputs that found the faults.
    const fs::path corpus = fs::path(ZEMRIK_SOURCE_DIR) / "fuzz/corpus/pixmap";
    for (const char* name :
         {"lying-tEXt-length.png", "lying-zTXt-length.png", "lying-iTXt-length.png",
          "header-only-4096.bmp", "header-only-4096-rle.tga", "half-16x16.bmp", "half-16x16.tga",
          "half-16x16-rle.tga"}) {
        SCOPED_TRACE(name);
        Program p([&](const fs::path& data) {
            fs::copy_file(corpus / name, data / "ships/intro.png",
                          fs::copy_options::overwrite_existing);
        });
        auto t0 = std::chrono::steady_clock::now();
        p.start();
        auto status = p.waitExit(20);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, 255);
        EXPECT_EQ(p.err(), "Couldnt load image! might not exist!\n");
        EXPECT_EQ(p.out(), "");
        std::printf("%s: ended after %.2f s\n", name, seconds);
    }
    // A maximum over every program run here: one costly start shows in it.
    std::printf("peak resident size: normal start %ld kB, with the damaged pictures %ld kB\n",
                normalKb, childrenPeakKb());
    EXPECT_LE(childrenPeakKb(), normalKb + kAllowedAboveNormalKb);
}

} // namespace
