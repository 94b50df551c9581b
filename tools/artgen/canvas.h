// An RGBA canvas that fills shapes with antialiasing by supersampling.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// A colour: r, g, b from 0 to 255, a (opacity) from 0 to 1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// A region of the plane given as an inside test; coordinates in pixels, y down.
using Shape = std::function<bool(double x, double y)>;
// The colour of a filled shape at a point.
using Paint = std::function<Rgba(double x, double y)>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Design coordinates map to pixels as pixel = origin + scale * design, so one drawing
    // routine can be placed anywhere and at any size.
    void setTransform(double originX, double originY, double scale);
    void resetTransform() { setTransform(0, 0, 1); }

    // Composites the paint over the canvas wherever the shape holds, weighting each pixel by
    // the share of its 4 x 4 sample points inside the shape.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba colour);

    // Puts a soft band of the colour, `radius` pixels wide, under everything drawn so far:
    // an outline that keeps shapes readable over any background.
    void outlineUnder(Rgba colour, double radius);

    // Composites a canvas of the same size over this one.
    void composite(const Canvas& top);

    // Straight-alpha RGBA bytes, row by row. Fully transparent pixels take the colour of
    // their visible neighbours so that filtered drawing shows no dark fringe.
    std::vector<uint8_t> toRgba8() const;

  private:
    struct Pixel {
        double r = 0, g = 0, b = 0, a = 0; // premultiplied, 0..1
    };

    int width_, height_;
    double originX_ = 0, originY_ = 0, scale_ = 1;
    std::vector<Pixel> pixels_;
};
