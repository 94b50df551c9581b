// libFuzzer target for vectorGraphic::load: arbitrary bytes as a vector graphic text file.
// Beyond not crashing, it checks that loading writes nothing outside the rows its result
// names, that what was loaded saves and loads back to the same values, and that the loaded
// graphic draws (on the recording backend) with every overlay and the mirror. The file's
// content is read from and written to memory streams: what load and save do between opening
// and closing the file, without the file system's cost on every input.
//
// A short input can announce full tables, and load then fills every row past the file's end
// with zeros. A zero row is what a missing line reads as, so zero rows at the end of a table
// show next to nothing in a round trip, and they all draw alike: the round trip and the
// drawing leave them out, which keeps the cost of an input in line with what it holds. Only
// the save of the whole graphic is looked at for them: its header and its number of lines.
#include "platform/backends/recording.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/window.h"
#include "toolkit/word.h"
#include "vector/vector_graphic.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

constexpr int sentinel = 0x5eed;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "vector_load_fuzz: %s\n", what);
    std::abort();
}

// Every cell and field that load must leave alone carries the sentinel.
vectorGraphic sentinelGraphic() {
    vectorGraphic g;
    for (auto& row : g.point)
        row.fill(sentinel);
    for (auto& row : g.conn)
        row.fill(sentinel);
    for (auto& row : g.connCol)
        row.fill(sentinel);
    g.point1 = g.point2 = g.x = g.y = g.angle = g.thisConn = sentinel;
    return g;
}

bool untouchedAfter(const vectorGraphic& g) {
    static const std::array<int, 6> untouchedPoint = {sentinel, sentinel, sentinel,
                                                      sentinel, sentinel, sentinel};
    if (g.point1 != sentinel || g.point2 != sentinel || g.x != sentinel || g.y != sentinel ||
        g.angle != sentinel || g.thisConn != sentinel)
        return false;
    for (int row = 0; row < vectorGraphic::tableRows; ++row) {
        if (g.conn[row][3] != sentinel) return false;
        if (row > g.numPoints && g.point[row] != untouchedPoint) return false;
        if (row > g.numConns && (g.conn[row][0] != sentinel || g.connCol[row][0] != sentinel))
            return false;
    }
    return true;
}

bool isZero(const auto& row) {
    return std::all_of(row.begin(), row.end(), [](int value) { return value == 0; });
}

// The graphic without the zero rows at the end of each table.
vectorGraphic withoutTrailingZeroRows(const vectorGraphic& g) {
    vectorGraphic trimmed = g;
    while (trimmed.numPoints >= 0 && isZero(trimmed.point[trimmed.numPoints]))
        --trimmed.numPoints;
    while (trimmed.numConns >= 0 && trimmed.conn[trimmed.numConns][0] == 0 &&
           trimmed.conn[trimmed.numConns][1] == 0 && trimmed.conn[trimmed.numConns][2] == 0 &&
           isZero(trimmed.connCol[trimmed.numConns]))
        --trimmed.numConns;
    return trimmed;
}

// A save of the whole graphic, zero rows and all, names its counts and has a line per row.
bool savesEveryRow(const vectorGraphic& g) {
    MemoryStream out;
    g.writeTo(out);
    MemoryStream saved(out.data(), false);
    const std::string header = ReadLine(saved);
    const auto lines = std::count(out.data().begin(), out.data().end(), '\n');
    return TextToInt(word(header, " ", 1)) == g.numPoints &&
           TextToInt(word(header, " ", 2)) == g.numConns &&
           lines == 1 + std::max(g.numPoints + 1, 0) + std::max(g.numConns + 1, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseRecordingBackend();
    Graphics(300, 500);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryStream in(std::vector<uint8_t>(data, data + size), false);
    vectorGraphic g = sentinelGraphic();
    g.readFrom(in);
    check(g.numPoints <= vectorGraphic::lastRow && g.numConns <= vectorGraphic::lastRow,
          "counts past the tables");
    check(untouchedAfter(g), "load wrote outside the rows it read");

    // From here on without the zero rows at the end of the tables. Whether a save still counts
    // them and writes a line for each depends on the counts alone, so each pair is looked at
    // once.
    const vectorGraphic trimmed = withoutTrailingZeroRows(g);
    static std::set<std::pair<int, int>> savedCounts;
    if ((trimmed.numPoints != g.numPoints || trimmed.numConns != g.numConns) &&
        savedCounts.insert({g.numPoints, g.numConns}).second)
        check(savesEveryRow(g), "a save left out rows or miscounted them");
    g = trimmed;

    MemoryStream out;
    g.writeTo(out);
    MemoryStream saved(out.data(), false);
    vectorGraphic back;
    back.readFrom(saved);
    check(back.numPoints == g.numPoints && back.numConns == g.numConns &&
              back.symmetrical == g.symmetrical,
          "header changed in a round trip");
    // Non-finite scales have no number form in the file.
    if (std::isfinite(g.scale))
        check(std::bit_cast<uint64_t>(back.scale) == std::bit_cast<uint64_t>(g.scale),
              "scale changed in a round trip");
    for (int row = 0; row <= g.numPoints; ++row)
        check(back.point[row] == g.point[row], "point row changed in a round trip");
    for (int row = 0; row <= g.numConns; ++row) {
        check(back.conn[row][0] == g.conn[row][0] && back.conn[row][1] == g.conn[row][1] &&
                  back.conn[row][2] == g.conn[row][2] && back.connCol[row] == g.connCol[row],
              "connection row changed in a round trip");
    }

    // Draw with the selections on real rows so the rings come into play.
    g.x = 150;
    g.y = 250;
    g.angle = static_cast<int>(size);
    g.point1 = 0;
    g.point2 = 1;
    g.thisConn = 0;
    g.symmetrical = 1;
    g.draw(1);
    ClearRecording();
    return 0;
}
