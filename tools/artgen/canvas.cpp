/*
 * Holds pixels as premultiplied doubles from 0 to 1 and turns them into bytes only in toRgba8.
 * fill maps each of 16 sample points per pixel back to design coordinates, using the inverse of
 * setTransform's mapping. It then averages the paint over the samples inside the shape and
 * composites the result over the pixel. outlineUnder and composite use the same premultiplied
 * over-compositing, the first placing a band beneath the drawing and the second a whole canvas
 * above it. toRgba8 divides the premultiplication back out and then bleeds colour into empty
 * pixels.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamples = 4; // per axis: 16 samples per pixel

uint8_t toByte(double v) {
    // Clamps first, then rounds: 0.5 gives 127.5, which lround takes to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::setTransform(double originX, double originY, double scale) {
    originX_ = originX;
    originY_ = originY;
    scale_ = scale;
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            Pixel src;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The sample offsets are 0.125, 0.375, 0.625 and 0.875. With origin 10 and
                    // scale 2, pixel 14's first sample 14.125 maps to design x 2.0625.
                    double x = (px + (sx + 0.5) / kSamples - originX_) / scale_;
                    double y = (py + (sy + 0.5) / kSamples - originY_) / scale_;
                    if (!shape(x, y)) continue;
                    Rgba c = paint(x, y);
                    // Each sample adds premultiplied colour in the range 0..1, so r 255 at alpha
                    // 0.5 adds 0.5.
                    src.r += c.r / 255 * c.a;
                    src.g += c.g / 255 * c.a;
                    src.b += c.b / 255 * c.a;
                    src.a += c.a;
                }
            }
            if (src.a <= 0) continue;
            constexpr double n = kSamples * kSamples;
            Pixel& dst = pixels_[static_cast<size_t>(py) * width_ + px];
            // src.a / n is coverage times opacity: 8 of 16 samples at alpha 1 give 0.5, so half of
            // the old pixel shows through.
            double keep = 1 - src.a / n;
            dst.r = src.r / n + dst.r * keep;
            dst.g = src.g / n + dst.g * keep;
            dst.b = src.b / n + dst.b * keep;
            dst.a = src.a / n + dst.a * keep;
        }
    }
}

void Canvas::fill(const Shape& shape, Rgba colour) {
    fill(shape, [colour](double, double) { return colour; });
}

void Canvas::outlineUnder(Rgba colour, double radius) {
    int reach = static_cast<int>(std::ceil(radius + 1));
    // The band is built from every pixel's alpha before any pixel changes, so it never grows out
    // of its own added colour.
    std::vector<double> band(pixels_.size(), 0.0);
    for (int py = 0; py < height_; ++py) {
        for (int px = 0; px < width_; ++px) {
            double best = 0;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                    // With radius 2, neighbours up to 1.5 pixels away count fully and fade to
                    // nothing at 2.5; a reach of 3 covers that range.
                    double falloff = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
                    best = std::max(best, pixels_[static_cast<size_t>(y) * width_ + x].a * falloff);
                }
            }
            band[static_cast<size_t>(py) * width_ + px] = best * colour.a;
        }
    }
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Pixel& p = pixels_[i];
        // Only the uncovered share of each pixel, 1 - p.a, receives the band, which puts the band
        // beneath what is already drawn.
        double under = band[i] * (1 - p.a);
        p.r += colour.r / 255 * under;
        p.g += colour.g / 255 * under;
        p.b += colour.b / 255 * under;
        p.a += under;
    }
}

void Canvas::composite(const Canvas& top) {
    // Pixels are paired by index, up to the smaller of the two pixel counts.
    for (size_t i = 0; i < pixels_.size() && i < top.pixels_.size(); ++i) {
        const Pixel& t = top.pixels_[i];
        Pixel& p = pixels_[i];
        p.r = t.r + p.r * (1 - t.a);
        p.g = t.g + p.g * (1 - t.a);
        p.b = t.b + p.b * (1 - t.a);
        p.a = t.a + p.a * (1 - t.a);
    }
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        uint8_t a = toByte(p.a);
        out[i * 4 + 3] = a;
        // Fully transparent pixels keep colour 0, which marks them for the bleeding below.
        if (a == 0) continue;
        out[i * 4 + 0] = toByte(p.r / p.a);
        out[i * 4 + 1] = toByte(p.g / p.a);
        out[i * 4 + 2] = toByte(p.b / p.a);
    }
    // Two rounds of colour bleeding into the transparent border of each shape.
    for (int round = 0; round < 2; ++round) {
        // Each round reads out and writes next, so colour added in one round only acts as a source
        // in the following round and reaches two pixels past a shape.
        std::vector<uint8_t> next = out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
                // Only pixels whose four bytes are all zero take a colour; every other pixel is
                // left as it is.
                if (out[i + 3] != 0 || (out[i] | out[i + 1] | out[i + 2]) != 0) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        size_t j = (static_cast<size_t>(ny) * width_ + nx) * 4;
                        if (out[j + 3] == 0 && (out[j] | out[j + 1] | out[j + 2]) == 0) continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += out[j + c];
                        ++count;
                    }
                }
                // The average truncates: neighbours 255 and 254 give 254.
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c)
                    next[i + c] = static_cast<uint8_t>(sum[c] / count);
            }
        }
        out = std::move(next);
    }
    return out;
}
