/*
 * Tests the file layer on real files and on in-memory streams. It covers directory listing,
 * stripping a path to its bare name, creating and opening files, and reading and writing lines
 * with CR LF endings. The fixture gives each test its own folder, named after the test, under the
 * build tree. That folder is emptied before the test and removed after it, and the write, read and
 * path helpers all work inside it. The line tests use MemoryStream so that every byte can be
 * compared exactly.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<uint8_t>;

struct FilesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // In this build's own tree: other builds may run the same tests at the same time.
        dir = fs::path(ZEMRIK_BINARY_DIR) / "platform_files_fixtures" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clearing first removes anything a previous run of the same test left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& content) {
        // Binary mode writes the content byte for byte, so CR LF pairs reach the file as given.
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

TEST_F(FilesTest, LoadDirListsFilesFoldersAndHiddenEntries) {
    write("redship.png", "x");
    write(".hidden", "x");
    fs::create_directory(dir / "sub");
    write("sub/inner.png", "x"); // not listed: only direct entries

    auto names = LoadDir(dir.string());
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{".hidden", "redship.png", "sub"}));
    // The comparison is against the unsorted listing, so a trailing slash must give the same names
    // in the same order.
    EXPECT_EQ(LoadDir(dir.string() + "/"), names); // same listing, same order
}

// A missing path, a regular file and a regular file with a trailing slash each list as empty.
TEST_F(FilesTest, LoadDirOfSomethingUnopenableIsEmpty) {
    write("file.txt", "x");
    EXPECT_TRUE(LoadDir(path("missing")).empty());
    EXPECT_TRUE(LoadDir(path("file.txt")).empty());
    EXPECT_TRUE(LoadDir(path("file.txt") + "/").empty());
}

TEST(Files, StripAllLeavesTheBareName) {
    struct Case {
        const char* path;
        const char* want;
    };
    // The name after the last slash or backslash loses only its last extension. A dot in a folder
    // name is ignored, ".png" leaves nothing, and a trailing dot is removed.
    const Case cases[] = {
        {"redship.png", "redship"},
        {"Data/ships/eye.png", "eye"},
        {"a.b.png", "a.b"},
        {".ship.png", ".ship"},
        {".png", ""},
        {"noext", "noext"},
        {"dir.d/name", "name"},
        {"C:\\ships\\pie.jpg", "pie"},
        {"mixed\\dir/x.y\\z", "z"},
        {"trailing/", ""},
        {"", ""},
        {"ship.", "ship"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripAll(c.path), c.want) << c.path;
}

TEST_F(FilesTest, CreateFileReplacesAnOlderFile) {
    // The older content is longer than the new, so a file that was not truncated would keep its
    // tail.
    write("shape.txt", "an older and much longer content\r\n");
    auto s = CreateFile(path("shape.txt"));
    ASSERT_NE(s, nullptr);
    WriteLine(*s, "0 0 0 1.0000000000000000");
    CloseFile(*s);
    EXPECT_EQ(read("shape.txt"), "0 0 0 1.0000000000000000\r\n");
    // A missing folder is not created, and the call returns null.
    EXPECT_EQ(CreateFile(path("no/such/folder/x.txt")), nullptr);
}

TEST_F(FilesTest, CreateFileEmptiesThePathInPlace) {
    // Another name of the same file sees the new content.
    write("shape.txt", "older content\r\n");
    // The hard link shares the file's data, so it sees the new line only if the path is truncated
    // rather than removed and made anew.
    fs::create_hard_link(dir / "shape.txt", dir / "link.txt");
    auto s = CreateFile(path("shape.txt"));
    ASSERT_NE(s, nullptr);
    WriteLine(*s, "new");
    CloseFile(*s);
    EXPECT_EQ(read("link.txt"), "new\r\n");

    // A special file (here a pipe, standing in for a device node) stays what it is.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    auto p = CreateFile(path("pipe"));
    ASSERT_NE(p, nullptr);
    CloseFile(*p);
    // The path is still a FIFO after CreateFile, so it was not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST_F(FilesTest, OpenFileKeepsTheContentAndStartsAtTheBeginning) {
    write("shape.txt", "first\r\nsecond\r\n");
    auto s = OpenFile(path("shape.txt"), true, true);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ReadLine(*s), "first");
    WriteLine(*s, "SECOND"); // read then write on one handle
    CloseFile(*s);
    // The write lands right after the first line and replaces the second line in place.
    EXPECT_EQ(read("shape.txt"), "first\r\nSECOND\r\n");

    // A missing file gives null when opened for reading and writing.
    EXPECT_EQ(OpenFile(path("missing.txt"), true, true), nullptr);
    EXPECT_EQ(OpenFile(dir.string(), true, false), nullptr); // a folder is no file
    EXPECT_EQ(OpenFile(dir.string(), true, true), nullptr);
}

TEST(Files, ReadLineSplitsAtLineFeedsAndDropsCarriageReturns) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines; // read until the stream is used up
    };
    // Lines end only at LF, or at a NUL byte. Each CR is dropped wherever it stands, bytes above
    // 127 pass through, empty lines are kept, and a final LF adds no empty line.
    const Case cases[] = {
        {"1 0 1 1.5\r\n0 20 0 0 0 0\r\n", {"1 0 1 1.5", "0 20 0 0 0 0"}},
        {"unix\nlines\n", {"unix", "lines"}},
        {"no end", {"no end"}},
        {"lone\rcr\r\n", {"lonecr"}},
        {"\r\r\n\n", {"", ""}},
        {std::string("ab\0cd\n", 6), {"ab", "cd"}},
        {"\xE9\xFF\n", {"\xE9\xFF"}},
    };
    for (const Case& c : cases) {
        MemoryStream s(Bytes(c.bytes.begin(), c.bytes.end()));
        std::vector<std::string> got;
        // Reading stops once Eof reports the stream used up, so the number of lines is checked as
        // well as their text.
        while (!Eof(s))
            got.push_back(ReadLine(s));
        EXPECT_EQ(got, c.lines) << c.bytes;
        EXPECT_EQ(ReadLine(s), ""); // past the end: empty, and no failure
    }
}

TEST(Files, WriteLineAddsCrLf) {
    MemoryStream s;
    WriteLine(s, "3 7 10 20 30 1");
    WriteLine(s, "");
    WriteLine(s, "\xFF");
    std::string want = "3 7 10 20 30 1\r\n\r\n\xFF\r\n";
    // Each line, empty ones included, gets CR LF, and bytes above 127 are written unchanged.
    EXPECT_EQ(s.data(), Bytes(want.begin(), want.end()));
}
} // namespace
