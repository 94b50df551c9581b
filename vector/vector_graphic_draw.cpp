// Drawing of a vector graphic: its connections, their mirror image and the edit overlay.
#include "vector/vector_graphic.h"

#include "platform/draw2d.h"
#include "platform/maths.h"
#include "vector/whole_number.h"

#include <algorithm>

namespace {

bool isTableRow(int row) {
    return row >= 0 && row <= vectorGraphic::lastRow;
}

// An oval of the given size centred on the pixel (x, y): 7 for rings, 3 for spots.
void centredOval(long long x, long long y, int size) {
    const int offset = size / 2;
    DrawOval(static_cast<double>(x - offset), static_cast<double>(y - offset), size, size);
}

} // namespace

vectorGraphic::ScreenPoint vectorGraphic::position(int p, int side) const {
    // The angle sum wraps like 32-bit arithmetic instead of overflowing.
    const int theta = static_cast<int>(static_cast<long long>(angle) + side * 1LL * point[p][0]);
    const double radius = point[p][1];
    const double px = x + (Cos(theta) * radius) * scale;
    const double py = y + (Sin(theta) * radius) * scale;
    return {truncateToInt(px), truncateToInt(py)};
}

void vectorGraphic::drawConnections(int side, int editMode) {
    // Rows past the tables do not exist: counts are cut to the last row.
    const int last = std::min(numConns, lastRow);
    for (int c = 0; c <= last; ++c) {
        SetColor(connCol[c][0], connCol[c][1], connCol[c][2]);
        // A connection to a point outside the table has no ends to draw between.
        if (!isTableRow(conn[c][0]) || !isTableRow(conn[c][1])) continue;
        const ScreenPoint a = position(conn[c][0], side);
        const ScreenPoint b = position(conn[c][1], side);
        if (conn[c][2] == 0) DrawLine(a.x, a.y, b.x, b.y);
        if (c == thisConn && editMode == 1) {
            SetColor(255, 0, 0);
            centredOval((static_cast<long long>(a.x) + b.x) / 2,
                        (static_cast<long long>(a.y) + b.y) / 2, 7);
        }
    }
}

void vectorGraphic::drawPointOverlay(int side) {
    const int last = std::min(numPoints, lastRow);
    for (int i = 0; i <= last; ++i) {
        const ScreenPoint p = position(i, side);
        if (p == ScreenPoint{x, y}) continue; // points on the origin get no marks
        SetColor(255, 255, 255);
        Plot(p.x, p.y);
        if (i == point1) {
            SetColor(0, 255, 0);
            centredOval(p.x, p.y, 7);
        } else if (i == point2) {
            SetColor(255, 0, 255);
            centredOval(p.x, p.y, 7);
        }
        if (point[i][2] == 1) {
            SetColor(255, 0, 0);
            centredOval(p.x, p.y, 3);
        }
        // The mirror image carries the red mark only.
        if (side < 0) continue;
        if (point[i][3] == 1) {
            SetColor(255, 255, 0);
            centredOval(p.x, p.y, 3);
        }
        if (point[i][4] > 0) {
            SetColor(0, 255, 255);
            centredOval(p.x, p.y, 3);
        }
    }
}

int vectorGraphic::draw(int editMode) {
    drawConnections(+1, editMode);
    if (editMode == 1) drawPointOverlay(+1);
    if (symmetrical == 1) {
        drawConnections(-1, editMode);
        if (editMode == 1) drawPointOverlay(-1);
    }
    return 0;
}
