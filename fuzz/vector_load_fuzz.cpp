// libFuzzer target for vectorGraphic::load: arbitrary bytes as a vector graphic text file.
// Beyond not crashing, it checks that loading writes nothing outside the rows its result
// names, that what was loaded saves and loads back to the same values, and that the loaded
// graphic draws (on the recording backend) with every overlay and the mirror. The file's
// content is read from and written to memory streams: what load and save do between opening
// and closing the file, without the file system's cost on every input.
#include "platform/backends/recording.h"
#include "platform/stream.h"
#include "platform/window.h"
#include "vector/vector_graphic.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
