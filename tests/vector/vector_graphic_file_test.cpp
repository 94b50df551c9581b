/*
 * Tests vectorGraphic's defaults and its text file format through save, load and create. A fixture
 * gives each test a fresh temporary folder, reads and writes raw bytes, and silences the path that
 * load prints. The expected file has a header line of numPoints, numConns, symmetrical and scale,
 * followed by numPoints + 1 point lines of six integers and numConns + 1 connection lines, each
 * ending in "\r\n". The counts are last-row indexes, so -1 means no rows, and both save and load
 * cut a count past 199 to 199. Loading is lenient: missing or unreadable values become 0, and a
 * file that cannot be opened changes nothing.
 */
#include "vector/vector_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace {

// SetUp and TearDown bracket every test, so each test starts in an empty folder and its files are
// removed afterwards.
class VectorFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps test binaries that run at the same time from
        // sharing or deleting each other's files.
        dir_ = fs::temp_directory_path() / ("zemrik_vector_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode keeps the "\r\n" line ends byte for byte, so the comparisons see exactly what
    // save wrote.
    std::string readBytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeBytes(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before any later read. Opening it truncates any older content.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    // Loads the bytes into g quietly (load prints the path).
    void loadBytes(vectorGraphic& g, const std::string& bytes) const {
        writeBytes("in.txt", bytes);
        // CaptureStdout has to be matched by GetCapturedStdout before the next capture. The
        // captured text is thrown away.
        CaptureStdout();
        g.load(path("in.txt"));
        GetCapturedStdout();
    }

  private:
    fs::path dir_;
};

// The graphic of the format's example: two points and one orange connection.
vectorGraphic exampleGraphic() {
    // Counts of 1 and 0 are last-row indexes, so this graphic has two point rows and one
    // connection row, matching the four lines of exampleFile.
    vectorGraphic g;
    g.numPoints = 1;
    g.numConns = 0;
    g.symmetrical = 1;
    g.scale = 1.5;
    g.point[0] = {0, 20, 0, 0, 0, 0};
    g.point[1] = {90, 20, 1, 0, 0, 0};
    g.conn[0] = {0, 1, 0, 0};
    g.connCol[0] = {255, 128, 0};
    return g;
}

// The header reads numPoints 1, numConns 0, symmetrical 1 and scale 1.5. The connection line holds
// the two ends, the three colour values and conn column 2 as the last field.
const char* const exampleFile = "1 0 1 1.5000000000000000\r\n"
                                "0 20 0 0 0 0\r\n"
                                "90 20 1 0 0 0\r\n"
                                "0 1 255 128 0 0\r\n";

// Row 199 is the last table row, so these checks reach the far end of every table. createEmpty
// differs from the default by a scale of 1.0.
TEST(VectorGraphicNew, DefaultsAndFactories) {
    vectorGraphic g;
    EXPECT_EQ(g.scale, 0.0);
    EXPECT_EQ(std::vector<int>({g.point1, g.point2, g.numPoints, g.numConns, g.x, g.y, g.angle,
                                g.symmetrical, g.thisConn}),
              std::vector<int>(9, 0));
    EXPECT_EQ(g.point[199][5], 0);
    EXPECT_EQ(g.conn[199][3], 0);
    EXPECT_EQ(g.connCol[199][2], 0);
    auto empty = vectorGraphic::createEmpty();
    EXPECT_EQ(empty->scale, 1.0);
    EXPECT_EQ(empty->numPoints, 0);
    EXPECT_EQ(empty->numConns, 0);
}

TEST_F(VectorFile, SaveWritesTheExampleFileByteForByte) {
    vectorGraphic g = exampleGraphic();
    g.x = 5; // origin, rotation, selections and conn column 3 are not in the file
    g.angle = 30;
    g.thisConn = 4;
    g.conn[0][3] = 9;
    g.point[2] = {7, 7, 7, 7, 7, 7}; // rows past numPoints are not either
    EXPECT_EQ(g.save(path("example.txt")), 0);
    EXPECT_EQ(readBytes("example.txt"), exampleFile);
}

// Counts of 0 give one point line and one connection line: 26 bytes for the header plus 13 for
// each six-zero line makes 52.
TEST_F(VectorFile, EmptyGraphicIsThreeLinesOf52Bytes) {
    vectorGraphic::createEmpty()->save(path("empty.txt"));
    const std::string bytes = readBytes("empty.txt");
    EXPECT_EQ(bytes, "0 0 0 1.0000000000000000\r\n0 0 0 0 0 0\r\n0 0 0 0 0 0\r\n");
    EXPECT_EQ(bytes.size(), 52u);
}

// conn {3, 7, 1, 0} with colour {10, 20, 30} is written as "3 7 10 20 30 1": column 2, the hidden
// flag, moves after the colour, and column 3 is not written.
TEST_F(VectorFile, ConnectionLinePutsTheHiddenFlagAfterTheColour) {
    vectorGraphic g = *vectorGraphic::createEmpty();
    g.numPoints = -1;
    g.conn[0] = {3, 7, 1, 0};
    g.connCol[0] = {10, 20, 30};
    g.save(path("conn.txt"));
    EXPECT_EQ(readBytes("conn.txt"), "-1 0 0 1.0000000000000000\r\n3 7 10 20 30 1\r\n");
}

// The 5000-byte file must be truncated; otherwise old bytes would remain after the 58 new ones.
TEST_F(VectorFile, SaveOverALongerFileLeavesOnlyTheNewLines) {
    writeBytes("over.txt", std::string(5000, 'x'));
    exampleGraphic().save(path("over.txt"));
    EXPECT_EQ(readBytes("over.txt"), exampleFile);
}

// Both counts are -1, so the file holds only the header line. The expected texts keep 17
// significant digits with trailing zeros, so 0.1 shows the binary value it actually holds, and
// 1e20 switches to exponent form.
TEST_F(VectorFile, ScaleIsWrittenWith17SignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0000000000000000"}, {0.5, "0.50000000000000000"},     {0.1, "0.10000000000000001"},
        {0.0, "0.0000000000000000"}, {1e20, "1.0000000000000000e+20"},
    };
    for (const auto& [scale, text] : cases) {
        vectorGraphic g;
        g.numPoints = g.numConns = -1;
        g.scale = scale;
        g.save(path("scale.txt"));
        EXPECT_EQ(readBytes("scale.txt"), std::string("-1 -1 0 ") + text + "\r\n");
    }
}

TEST_F(VectorFile, LoadReadsTheExampleAndPrintsThePathFirst) {
    writeBytes("example.txt", exampleFile);
    const std::string url = path("example.txt");
    CaptureStdout();
    auto g = vectorGraphic::create(url);
    EXPECT_EQ(GetCapturedStdout(), url + "\r\n");

    const vectorGraphic want = exampleGraphic();
    EXPECT_EQ(g->numPoints, 1);
    EXPECT_EQ(g->numConns, 0);
    EXPECT_EQ(g->symmetrical, 1);
    EXPECT_EQ(g->scale, 1.5);
    EXPECT_EQ(g->point, want.point);
    EXPECT_EQ(g->conn, want.conn);
    EXPECT_EQ(g->connCol, want.connCol);
}

// Seventeen significant digits are enough to recover any double exactly. Comparing bit patterns
// also separates -0.0 from 0.0 and checks the subnormal 5e-324. The point values (row * 37 + col *
// 11) % 401 - 200 stay between -200 and 200; for example, row 1, column 1 gives 48 - 200 = -152.
// Row 5 adds the int extremes. The fields that are not in the file stay zero after loading.
TEST_F(VectorFile, SaveThenLoadGivesBackEveryValueAndScaleToTheBit) {
    const double scales[] = {0.1, 1.0 / 3.0, -2.75, 1e20, 1e-300, 5e-324, DBL_MAX, -0.0};
    for (double scale : scales) {
        vectorGraphic g;
        g.numPoints = 199;
        g.numConns = 199;
        g.symmetrical = -7;
        g.scale = scale;
        for (int row = 0; row < vectorGraphic::tableRows; ++row) {
            for (int col = 0; col < 6; ++col)
                g.point[row][col] = (row * 37 + col * 11) % 401 - 200;
            g.conn[row] = {row, 199 - row, row % 3 - 1, 0};
            g.connCol[row] = {row, 255 - row, row * 2};
        }
        g.point[5] = {INT_MIN, INT_MAX, -1, 0, 1, 2};
        g.save(path("trip.txt"));

        vectorGraphic back;
        loadBytes(back, readBytes("trip.txt"));
        EXPECT_EQ(std::bit_cast<uint64_t>(back.scale), std::bit_cast<uint64_t>(scale)) << scale;
        EXPECT_EQ(back.numPoints, 199);
        EXPECT_EQ(back.numConns, 199);
        EXPECT_EQ(back.symmetrical, -7);
        EXPECT_EQ(back.point, g.point);
        EXPECT_EQ(back.conn, g.conn);
        EXPECT_EQ(back.connCol, g.connCol);
        EXPECT_EQ(
            std::vector<int>({back.x, back.y, back.angle, back.point1, back.point2, back.thisConn}),
            std::vector<int>(6, 0));
    }
}

// The header asks for two point lines and one connection line, so the 9s fill row 0, the 8s fill
// row 1 and "extra line" is never read. Point rows 2 to 4, conn column 3, conn row 1, x and point1
// all keep their earlier values.
TEST_F(VectorFile, LoadOverwritesOnlyWhatTheFileHolds) {
    vectorGraphic g;
    for (int row = 0; row < 5; ++row)
        g.point[row] = {row, row, row, row, row, row};
    g.numPoints = 4;
    g.conn[0][3] = 8;
    g.conn[1] = {4, 4, 4, 4};
    g.x = 11;
    g.point1 = 2;
    loadBytes(g, "1 0 0 1.0\r\n9 9 9 9 9 9\r\n8 8 8 8 8 8\r\n1 0 5 6 7 0\r\nextra line\r\n");
    EXPECT_EQ(g.numPoints, 1);
    EXPECT_EQ(g.point[1], (std::array<int, 6>{8, 8, 8, 8, 8, 8}));
    for (int row = 2; row < 5; ++row)
        EXPECT_EQ(g.point[row], (std::array<int, 6>{row, row, row, row, row, row}));
    EXPECT_EQ(g.conn[0], (std::array<int, 4>{1, 0, 0, 8}));
    EXPECT_EQ(g.conn[1], (std::array<int, 4>{4, 4, 4, 4}));
    EXPECT_EQ(g.x, 11);
    EXPECT_EQ(g.point1, 2);
}

// With numPoints -1, no point line is read, so the first line after the header is read as
// connection row 0. Its values "3 4 5 6 7 1" give ends 3 and 4, colour {5, 6, 7} and hidden flag
// 1, while column 3 keeps its 0.
TEST_F(VectorFile, NegativeCountsReadNoRows) {
    vectorGraphic g = exampleGraphic();
    g.numPoints = g.numConns = -1;
    g.save(path("none.txt"));
    EXPECT_EQ(readBytes("none.txt"), "-1 -1 1 1.5000000000000000\r\n");

    vectorGraphic back = exampleGraphic();
    loadBytes(back, "-1 -1 0 2.0\r\n5 5 5 5 5 5\r\n");
    EXPECT_EQ(back.numPoints, -1);
    EXPECT_EQ(back.numConns, -1);
    EXPECT_EQ(back.point, exampleGraphic().point);
    EXPECT_EQ(back.conn, exampleGraphic().conn);

    // With no points the line after the header is the first connection.
    loadBytes(back, "-1 0 0 2.0\r\n3 4 5 6 7 1\r\n");
    EXPECT_EQ(back.conn[0], (std::array<int, 4>{3, 4, 1, 0}));
    EXPECT_EQ(back.connCol[0], (std::array<int, 3>{5, 6, 7}));
}

struct PointLineCase {
    const char* text;
    std::array<int, 6> row;
};

// Fields are split at single spaces and read as leading integers: "12abc" gives 12, "x" gives 0,
// "+7" gives 7 and "1.9" gives 1. Missing fields become 0, so the -9s never survive, and fields
// past the sixth are ignored.
TEST_F(VectorFile, PointLinesAreReadLeniently) {
    const PointLineCase cases[] = {
        {"10  20 0 0 0 0", {10, 0, 20, 0, 0, 0}}, // two spaces: an empty field, a 7th dropped
        {"-45 -30 0 0 0 0", {-45, -30, 0, 0, 0, 0}},
        {"12abc x +7 1.9 -0 99", {12, 0, 7, 1, 0, 99}},
        {"1 2 3", {1, 2, 3, 0, 0, 0}},
        {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6}},
        {"", {0, 0, 0, 0, 0, 0}},
        {" 5 6 7 8 9", {0, 5, 6, 7, 8, 9}},         // a leading space: an empty first field
        {"5\t6 7", {5, 7, 0, 0, 0, 0}},             // only spaces separate
        {"$ff %101 1 1 1 1", {255, 5, 1, 1, 1, 1}}, // hexadecimal and binary
    };
    for (const PointLineCase& c : cases) {
        vectorGraphic g;
        g.point[0] = {-9, -9, -9, -9, -9, -9};
        loadBytes(g, std::string("0 -1 0 1.0\r\n") + c.text + "\r\n");
        EXPECT_EQ(g.point[0], c.row) << '"' << c.text << '"';
    }
}

// The scale is read from the start of its field: "2.5e1xyz" gives 25. A field that is not a
// number, or a missing field, gives 0 instead of keeping the earlier 9. Fields past the fourth are
// ignored.
TEST_F(VectorFile, HeaderFieldsAreReadLeniently) {
    const std::pair<const char*, double> scales[] = {
        {"-1 -1 0 2", 2.0}, {"-1 -1 0 abc", 0.0}, {"-1 -1 0", 0.0}, {"-1 -1 0 2.5e1xyz", 25.0}};
    for (const auto& [header, scale] : scales) {
        vectorGraphic g;
        g.scale = 9.0;
        loadBytes(g, std::string(header) + "\r\n");
        EXPECT_EQ(g.scale, scale) << header;
    }
    vectorGraphic g;
    loadBytes(g, "-1 -1 1 1.0 extra fields\r\n");
    EXPECT_EQ(g.symmetrical, 1);
}

// The header's counts are kept even though the file ends early. Point rows 2 and 3 and connection
// row 1 are overwritten with zeros, but conn column 3 keeps its 1 because load never reads it.
TEST_F(VectorFile, ShortFileReadsMissingRowsAsZero) {
    vectorGraphic g;
    g.point[2] = g.point[3] = {1, 1, 1, 1, 1, 1};
    g.conn[1] = {1, 1, 1, 1};
    g.connCol[1] = {1, 1, 1};
    loadBytes(g, "3 1 0 2.5\r\n1 2 3 4 5 6\r\n7 8 9 10 11 12");
    EXPECT_EQ(g.numPoints, 3);
    EXPECT_EQ(g.numConns, 1);
    EXPECT_EQ(g.scale, 2.5);
    EXPECT_EQ(g.point[1], (std::array<int, 6>{7, 8, 9, 10, 11, 12})); // no line end needed
    EXPECT_EQ(g.point[2], (std::array<int, 6>{}));
    EXPECT_EQ(g.point[3], (std::array<int, 6>{}));
    EXPECT_EQ(g.conn[1], (std::array<int, 4>{0, 0, 0, 1})); // column 3 is not read
    EXPECT_EQ(g.connCol[1], (std::array<int, 3>{}));
}

TEST_F(VectorFile, LinesEndAtLineFeedsAndNulBytes) {
    vectorGraphic g;
    // The explicit length of 26 keeps the embedded NUL, which a plain C string would end at. "\r"
    // is not a line end: "5\r" reads as 5. After the NUL, " 7 8" starts with a space, so its first
    // field is empty and reads as 0.
    loadBytes(g, std::string("1 -1 0 1.0\n4 5\r 6\0 7 8\n9 9", 26));
    EXPECT_EQ(g.point[0], (std::array<int, 6>{4, 5, 6, 0, 0, 0}));
    EXPECT_EQ(g.point[1], (std::array<int, 6>{0, 7, 8, 0, 0, 0}));
}

// Load returns 0 and prints the path even when the file cannot be opened. create on the same path
// returns a graphic with createEmpty's values.
TEST_F(VectorFile, MissingFileLeavesTheGraphicUnchangedAndStillPrintsTheName) {
    vectorGraphic g = exampleGraphic();
    const std::string url = path("no/such/ship.txt");
    CaptureStdout();
    EXPECT_EQ(g.load(url), 0);
    EXPECT_EQ(GetCapturedStdout(), url + "\r\n");
    EXPECT_EQ(g.numPoints, 1);
    EXPECT_EQ(g.scale, 1.5);
    EXPECT_EQ(g.point, exampleGraphic().point);

    CaptureStdout();
    auto created = vectorGraphic::create(url);
    GetCapturedStdout();
    EXPECT_EQ(created->scale, 1.0);
    EXPECT_EQ(created->numPoints, 0);
}

// The first path has folders that do not exist, and the second names the temporary folder itself.
// In both cases save returns 0, creates no folders and leaves the graphic as it was.
TEST_F(VectorFile, SaveWhereNoFileCanBeMadeWritesNothing) {
    vectorGraphic g = exampleGraphic();
    EXPECT_EQ(g.save(path("no/such/folder/ship.txt")), 0);
    EXPECT_FALSE(fs::exists(path("no")));
    EXPECT_EQ(g.save(path("")), 0); // the folder itself
    EXPECT_EQ(g.numPoints, 1);
    EXPECT_EQ(g.point, exampleGraphic().point);
}

TEST_F(VectorFile, LineOfManyFieldsGivesItsFirstSix) {
    std::string text;
    for (int i = 1; i <= 150; ++i)
        text += std::to_string(i) + " ";
    vectorGraphic g;
    loadBytes(g, "0 -1 0 1.0\r\n" + text + "\r\n");
    EXPECT_EQ(g.point[0], (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

// Counts past the 200 table rows: the file is cut to 200 rows, and the lines past them are
// skipped, so the connections are still read from their own lines.
TEST_F(VectorFile, HeaderCountsPastTheTablesAreCutTo200Rows) {
    std::string bytes = "249 200 0 1.0\r\n";
    for (int i = 0; i <= 249; ++i)
        bytes += std::to_string(i) + " 1 0 0 0 0\r\n";
    for (int c = 0; c <= 200; ++c)
        bytes += std::to_string(c) + " 2 3 4 5 0\r\n";
    vectorGraphic g;
    g.point1 = 77; // the fields after the tables stay as they were
    g.x = 78;
    loadBytes(g, bytes);
    EXPECT_EQ(g.numPoints, 199);
    EXPECT_EQ(g.numConns, 199);
    EXPECT_EQ(g.point[199][0], 199);
    EXPECT_EQ(g.conn[0], (std::array<int, 4>{0, 2, 0, 0}));
    EXPECT_EQ(g.conn[199][0], 199);
    EXPECT_EQ(g.point1, 77);
    EXPECT_EQ(g.x, 78);
}

// Both counts are cut to 199, and reading stops at the end of the file after the one point line,
// with no line read for the missing rows.
TEST_F(VectorFile, HugeHeaderCountsOnAShortFileEndQuickly) {
    vectorGraphic g;
    loadBytes(g, "2147483647 2147483647 0 1.0\r\n1 2 3 4 5 6\r\n");
    EXPECT_EQ(g.numPoints, 199);
    EXPECT_EQ(g.numConns, 199);
    EXPECT_EQ(g.point[0], (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

// The counts are cut to 199 before writing, so the file holds 1 header line, 200 point lines and
// 200 connection lines, which is 401 line feeds, and it loads back to the same counts.
TEST_F(VectorFile, SaveCutsCountsPastTheTablesSoTheFileMatchesItsHeader) {
    vectorGraphic g;
    g.numPoints = 250;
    g.numConns = INT_MAX;
    g.scale = 1.0;
    g.point[199][0] = 42;
    g.save(path("big.txt"));
    const std::string bytes = readBytes("big.txt");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "199 199 0 1.0000000000000000");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 401);

    vectorGraphic back;
    loadBytes(back, bytes);
    EXPECT_EQ(back.point[199][0], 42);
    EXPECT_EQ(back.numConns, 199);
}

} // namespace
