/*
 * Tests GraphicPile, which holds parallel names and images vectors with a count. It covers lookups
 * by name and by index, which exit with code 255 and a fixed message when nothing matches. It also
 * covers how add and addandscale place the image handle, and the two folder loaders with their
 * extension and hidden-file filters. The fixture builds a temporary folder of ImageMagick pictures
 * once per suite. It runs on the recording backend so tests can read the vertices of each draw
 * call. Every fatal path is checked with EXPECT_EXIT, which runs the call in a child process and
 * compares its whole stderr.
 */
#include "toolkit/graphic_pile.h"

#include "platform/backends/recording.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::StrEq;

namespace {

// StrEq compares the whole stderr output, so these strings must match the printed messages
// character for character; each test adds the trailing newline.
const char* const kNoName = "Asked for a graphic (by name) from a GraphicPile that doesnt exist!";
const char* const kNoIndex = "Asked for a graphic (by index) from a GraphicPile that doesnt exist!";
const char* const kNoIndexForName =
    "Asked for a graphic's index (by name) from a GraphicPile, and it doesnt exist!";
const char* const kCannotLoad = "Couldnt load image! might not exist!";

// Writes a w x h picture with ImageMagick; `format` (PNG, JPEG, GIF) decides the content,
// whatever the file is called.
void picture(const fs::path& path, int w, int h, const std::string& format) {
    // The format prefix forces the encoding whatever the extension, which is how fake.gif ends up
    // holding PNG data. xc fills the picture with one solid colour.
    const std::string cmd = "convert -size " + std::to_string(w) + "x" + std::to_string(h) +
                            " xc:'#C03020' " + format + ":'" + path.string() + "'";
    // An ASSERT in a void helper returns only from this helper, so the suite setup goes on after a
    // failed picture.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Fixture folders, built once per run:
//   good/   pictures that load, and entries the filters must pass over
//   gif/    one genuine GIF under a passing name
//   sub/    a sub-folder named tiles.png
class GraphicPileTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps concurrent runs apart. remove_all first clears anything left in
        // that path by an earlier run.
        root_ = fs::temp_directory_path() / ("zemrik_pile_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "good");
        fs::create_directories(root_ / "gif");
        // A folder whose name passes the .png filter, so the loaders try it and cannot load it.
        fs::create_directories(root_ / "sub" / "tiles.png");
        const fs::path good = root_ / "good";
        picture(good / "ship.png", 4, 6, "PNG");
        picture(good / "ship.jpg", 10, 8, "JPEG");
        picture(good / "fake.gif", 5, 5, "PNG");
        // a.b.png shows that only the last extension is stripped. .hidden.png and .png start with
        // a dot. upper.PNG, photo.jpeg, ship.png.bak and png fail the case-sensitive extension
        // check.
        picture(good / "a.b.png", 3, 3, "PNG");
        picture(good / ".hidden.png", 2, 2, "PNG");
        picture(good / ".png", 2, 2, "PNG");
        picture(good / "upper.PNG", 2, 2, "PNG");
        picture(good / "photo.jpeg", 2, 2, "JPEG");
        picture(good / "ship.png.bak", 2, 2, "PNG");
        picture(good / "png", 2, 2, "PNG");
        // A genuine GIF that the image loader cannot load, as the tests at the end of the file
        // expect.
        picture(root_ / "gif" / "real.gif", 4, 4, "GIF");
        // The recording backend stores draw calls instead of drawing them, so tests can check
        // vertex positions without a display.
        UseRecordingBackend();
        Graphics(300, 500);
    }
    static void TearDownTestSuite() {
        EndGraphics();
        fs::remove_all(root_);
    }

    static std::string dir(const std::string& name) { return (root_ / name).string(); }
    static std::string file(const std::string& name) { return (root_ / "good" / name).string(); }

    // Entries of good/ in listing order that pass a filter, as the loaders see them.
    static std::vector<std::string> listed(bool skipHidden) {
        std::vector<std::string> out;
        // Mirrors the loaders' filter: a name passes if it ends in .png, .jpg or .gif
        // (case-sensitive); with skipHidden, a name starting with a dot is dropped. The helper is
        // needed because directory listing order is not fixed. For example, ".png" is four
        // characters long and passes the extension check, so it appears only when hidden names are
        // kept.
        for (const std::string& e : LoadDir(dir("good") + "/")) {
            const bool ext = e.size() >= 4 &&
                             (e.ends_with(".png") || e.ends_with(".jpg") || e.ends_with(".gif"));
            if (ext && !(skipHidden && e[0] == '.')) out.push_back(e);
        }
        return out;
    }

  private:
    static inline fs::path root_;
};

TEST_F(GraphicPileTest, EmptyPileFailsEveryLookup) {
    // On an empty pile every lookup exits, even getIndex with an empty name, and PrintContents
    // prints nothing.
    auto pile = GraphicPile::Create();
    EXPECT_EQ(pile->count, 0);
    EXPECT_EXIT(pile->named("intro"), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoName) + "\n"));
    EXPECT_EXIT(pile->getIndex(""), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoIndexForName) + "\n"));
    EXPECT_EXIT(pile->numbered(0), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoIndex) + "\n"));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(pile->PrintContents(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(GraphicPileTest, LookupsByNameAndIndex) {
    auto pile = GraphicPile::Create();
    // Duplicate names are accepted. named and getIndex return the first match, index 0, and
    // numbered(2) still reaches the second "dup", the 3-pixel-wide a.b.png.
    EXPECT_EQ(pile->add("dup", file("ship.png")), 0);
    pile->add("intro", file("ship.jpg"));
    pile->add("dup", file("a.b.png"));
    ASSERT_EQ(pile->count, 3);
    EXPECT_EQ(pile->names.size(), 3u);
    EXPECT_EQ(pile->images.size(), 3u);

    EXPECT_EQ(pile->named("dup"), pile->images[0]);
    EXPECT_EQ(pile->getIndex("dup"), 0);
    EXPECT_EQ(pile->getIndex("intro"), 1);
    EXPECT_EQ(pile->numbered(2), pile->images[2]);
    EXPECT_EQ(ImageWidth(pile->numbered(2)), 3);
    EXPECT_NE(pile->numbered(0), pile->numbered(2));

    // Index 3 equals count and -1 is negative, and both exit, so valid indexes are 0..count-1.
    EXPECT_EXIT(pile->numbered(3), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoIndex) + "\n"));
    EXPECT_EXIT(pile->numbered(-1), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoIndex) + "\n"));
    // Name matching is exact and case-sensitive, so "Intro" and the prefix "intr" both fail.
    EXPECT_EXIT(pile->named("Intro"), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoName) + "\n"));
    EXPECT_EXIT(pile->getIndex("intr"), ::testing::ExitedWithCode(255),
                StrEq(std::string(kNoIndexForName) + "\n"));

    ::testing::internal::CaptureStdout();
    pile->PrintContents();
    // PrintContents prints the names in insertion order, duplicates included, each followed by
    // \r\n.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "dup\r\nintro\r\ndup\r\n");
}

TEST_F(GraphicPileTest, AddedImagesAreDrawnCentredAndScaledOnesFromTheCorner) {
    auto pile = GraphicPile::Create();
    pile->add("ship", file("ship.png"));
    pile->addandscale("scaled", file("ship.png"), 7, 9);
    auto ship = pile->named("ship");
    auto scaled = pile->named("scaled");
    // add puts the handle at the image centre, (2, 3) for the 4 x 6 ship. Drawn at (100, 100), its
    // corners land at (98, 97) and (102, 103). The scaled copy keeps its handle at the corner, so
    // it spans 100..107 by 100..109.
    EXPECT_EQ(ship->handleX, 2.0);
    EXPECT_EQ(ship->handleY, 3.0);
    EXPECT_EQ(ImageWidth(scaled), 7);
    EXPECT_EQ(ImageHeight(scaled), 9);

    ClearRecording();
    DrawImage(ship, 100, 100);
    DrawImage(scaled, 100, 100);
    const auto& calls = RecordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].points.size(), 4u);
    ASSERT_EQ(calls[1].points.size(), 4u);
    EXPECT_EQ(calls[0].points[0].x, 98);
    EXPECT_EQ(calls[0].points[0].y, 97);
    EXPECT_EQ(calls[0].points[2].x, 102);
    EXPECT_EQ(calls[0].points[2].y, 103);
    EXPECT_EQ(calls[1].points[0].x, 100);
    EXPECT_EQ(calls[1].points[0].y, 100);
    EXPECT_EQ(calls[1].points[2].x, 107);
    EXPECT_EQ(calls[1].points[2].y, 109);
}

TEST_F(GraphicPileTest, UnloadablePicturesAreFatal) {
    auto pile = GraphicPile::Create();
    EXPECT_EXIT(pile->add("x", file("missing.png")), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
    EXPECT_EXIT(pile->addandscale("x", file("missing.png"), 4, 4), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
    EXPECT_EXIT(pile->add("x", dir("gif") + "/real.gif"), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
}

TEST_F(GraphicPileTest, ScalingToLessThanOnePixelIsTheLoadError) {
    auto pile = GraphicPile::Create();
    // A width of 0 or a height of -1 fails with the same message as a missing file.
    EXPECT_EXIT(pile->addandscale("x", file("ship.png"), 0, 5), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
    EXPECT_EXIT(pile->addandscale("x", file("ship.png"), 5, -1), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
}

TEST_F(GraphicPileTest, LoadImagesFromDirTakesVisiblePicturesInListingOrder) {
    auto pile = GraphicPile::Create();
    // The folder holds ten pictures, but only four pass the extension and hidden-file filters.
    EXPECT_EQ(LoadImagesFromDir(dir("good"), pile), 0);
    const std::vector<std::string> entries = listed(true);
    ASSERT_EQ(entries.size(), 4u); // ship.png, ship.jpg, fake.gif, a.b.png
    ASSERT_EQ(pile->count, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pile->names[i], StripAll(entries[i]));
    EXPECT_THAT(pile->names, ::testing::UnorderedElementsAre("ship", "ship", "fake", "a.b"));

    // Of the two called "ship", the one listed first wins.
    const bool pngFirst = std::find(entries.begin(), entries.end(), "ship.png") <
                          std::find(entries.begin(), entries.end(), "ship.jpg");
    // ship.png and ship.jpg both become "ship", and named returns the earlier one, so the width is
    // 4 if the PNG was listed first and 10 otherwise.
    EXPECT_EQ(ImageWidth(pile->named("ship")), pngFirst ? 4 : 10);
    EXPECT_EQ(ImageWidth(pile->named("fake")), 5); // PNG data in a .gif
    // The handle is half of the width 5 and is not rounded to a whole pixel.
    EXPECT_EQ(pile->named("fake")->handleX, 2.5);

    // The loader appends without checking names, so the same four images are added again.
    LoadImagesFromDir(dir("good"), pile); // appends again
    EXPECT_EQ(pile->count, 8);
}

TEST_F(GraphicPileTest, LoadScaledImagesFromDirTakesHiddenPicturesToo) {
    auto pile = GraphicPile::Create();
    // The pile already holds one image, so the loader's images start at index 1.
    pile->add("first", file("ship.png"));
    EXPECT_EQ(LoadScaledImagesFromDir(dir("good"), pile, 6, 5), 0);
    const std::vector<std::string> entries = listed(false);
    // Six entries: the four visible pictures plus .hidden.png and .png, which strips to an empty
    // name.
    ASSERT_EQ(entries.size(), 6u);
    ASSERT_EQ(pile->count, 7);
    EXPECT_EQ(pile->names[0], "first");
    EXPECT_THAT(pile->names, ::testing::UnorderedElementsAre("first", "ship", "ship", "fake", "a.b",
                                                             ".hidden", ""));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(pile->names[i], StripAll(entries[i - 1]));
        EXPECT_EQ(ImageWidth(pile->images[i]), 6);
        EXPECT_EQ(ImageHeight(pile->images[i]), 5);
        // Like addandscale, the scaled loader leaves the handle at the corner.
        EXPECT_EQ(pile->images[i]->handleX, 0.0);
    }
}

TEST_F(GraphicPileTest, TrailingSlashAndMissingFolder) {
    auto pile = GraphicPile::Create();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // A missing folder, or a path to a file, makes the loaders return 0 without printing or adding
    // anything.
    EXPECT_EQ(LoadImagesFromDir(dir("nowhere"), pile), 0);
    EXPECT_EQ(LoadScaledImagesFromDir(dir("nowhere"), pile, 4, 4), 0);
    EXPECT_EQ(LoadImagesFromDir(file("ship.png"), pile), 0); // not a folder
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(pile->count, 0);

    // A trailing slash on the folder path loads the same four images.
    LoadImagesFromDir(dir("good") + "/", pile);
    EXPECT_EQ(pile->count, 4);
}

TEST_F(GraphicPileTest, UndecodableEntriesEndTheLoad) {
    auto pile = GraphicPile::Create();
    // An entry that passes the filters but cannot be loaded ends the process instead of being
    // skipped: the genuine GIF here, and the tiles.png folder for both loaders.
    EXPECT_EXIT(LoadImagesFromDir(dir("gif"), pile), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
    EXPECT_EXIT(LoadImagesFromDir(dir("sub"), pile), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
    EXPECT_EXIT(LoadScaledImagesFromDir(dir("sub"), pile, 4, 4), ::testing::ExitedWithCode(255),
                StrEq(std::string(kCannotLoad) + "\n"));
}

} // namespace
