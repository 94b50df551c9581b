// A shape of points in polar form around an origin and of coloured connections between them,
// with its text file and its drawing (rotated, scaled, mirrored, with an edit overlay).
#pragma once

#include <array>
#include <memory>
#include <string>

class TStream;

class vectorGraphic {
  public:
    // Rows of each table; numPoints and numConns name the last used row, so at most 199.
    static constexpr int tableRows = 200;
    static constexpr int lastRow = tableRows - 1;

    // Per point: polar angle (degrees), radius, red mark, yellow mark, cyan mark, spare value.
    std::array<std::array<int, 6>, tableRows> point{};
    // Per connection: first end, second end, hidden flag, unused.
    std::array<std::array<int, 4>, tableRows> conn{};
    // Per connection: red, green, blue.
    std::array<std::array<int, 3>, tableRows> connCol{};
    int point1 = 0;    // first selected point (green ring)
    int point2 = 0;    // second selected point (magenta ring)
    int numPoints = 0; // last point row; negative: no points
    int numConns = 0;  // last connection row; negative: no connections
    int x = 0;         // origin on screen
    int y = 0;
    int angle = 0;       // rotation in degrees, added to every point's angle
    int symmetrical = 0; // exactly 1: drawn a second time, mirrored
    int thisConn = 0;    // selected connection (red ring on its middle)
    double scale = 0.0;  // factor on every radius

    // A graphic loaded from the text file at url, starting from scale 1.0.
    static std::shared_ptr<vectorGraphic> create(const std::string& url);
    // One point row and one connection row, all 0, scale 1.0.
    static std::shared_ptr<vectorGraphic> createEmpty();

    // Writes the graphic as a text file, replacing any file at url. Always 0.
    int save(const std::string& url);
    // Prints url, then fills the graphic from the text file there. Always 0.
    int load(const std::string& url);
    // Draws the connections, and with editMode 1 the edit overlay. Always 0.
    int draw(int editMode);

    // What save writes and load reads between opening and closing the file, on any stream
    // (a memory stream lets the fuzz target skip the file system).
    void writeTo(TStream& file) const;
    void readFrom(TStream& file);

  private:
    struct ScreenPoint {
        int x, y;
        bool operator==(const ScreenPoint&) const = default;
    };
    // Screen position of point row p, direct (side +1) or mirrored (side -1).
    ScreenPoint position(int p, int side) const;
    void drawConnections(int side, int editMode);
    void drawPointOverlay(int side);
};
