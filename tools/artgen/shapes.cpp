/*
 * Builds each Shape as a closure that tells whether a point (x, y) lies inside, and each Paint as
 * a closure that gives the colour at a point. The primitives test the point against simple
 * geometry. unite, subtract and intersect capture other shapes and call them on every query, so a
 * combined shape costs the sum of its parts' tests. All captures are by value, or by move for
 * point lists.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// t is clamped, so a gradient keeps its end colours outside its range: t = 1.5 gives exactly b.
// Alpha is blended like the three colour channels.
Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

Shape circle(double cx, double cy, double r) {
    // The test is strict, so points exactly on the rim are outside.
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
}

Shape ellipse(double cx, double cy, double rx, double ry) {
    return [=](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v < 1;
    };
}

Shape rect(double x0, double y0, double w, double h) {
    return [=](double x, double y) { return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h; };
}

Shape roundedRect(double x0, double y0, double w, double h, double r) {
    return [=](double x, double y) {
        // dx and dy measure how far the point lies beyond the rectangle inset by r, and are 0
        // inside it. For example, with x0 0, w 20 and r 4, x = 1 gives dx 3, so only the rounded
        // corner test can exclude that point.
        double dx = std::max({x0 + r - x, 0.0, x - (x0 + w - r)});
        double dy = std::max({y0 + r - y, 0.0, y - (y0 + h - r)});
        return x >= x0 && x < x0 + w && y >= y0 && y < y0 + h && dx * dx + dy * dy < r * r;
    };
}

Shape polygon(std::vector<Point> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        // j trails i, so each edge from points[j] to points[i] is visited once, including the
        // closing edge from last to first. An empty list runs no iterations and contains nothing.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point &a = points[i], &b = points[j];
            // The straddle test skips horizontal edges, so the division by b.y - a.y never meets
            // zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape mirrored(std::vector<Point> points, double axis) {
    std::vector<Point> image;
    for (const Point& p : points)
        image.push_back({2 * axis - p.x, p.y});
    return unite({polygon(std::move(points)), polygon(std::move(image))});
}

Shape capsule(Point a, Point b, double width) {
    double r2 = width * width / 4;
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    return [=](double x, double y) {
        // t projects the point onto the segment, clamped to its ends, giving the nearest point on
        // it. A zero-length segment has t 0, which makes the shape a circle around a.
        double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
        return ex * ex + ey * ey < r2;
    };
}

Shape sector(double cx, double cy, double r, double from, double to) {
    return [=](double x, double y) {
        double dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy >= r * r) return false;
        double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
        // Adding 720 keeps the fmod arguments positive for angles down to -720. With from -75 and
        // to -15, the span is 60, and a point at -45 gives fmod(750, 360) = 30 < 60, so it is
        // inside. Equal from and to give span 0, an empty slice.
        double span = std::fmod(to - from + 720, 360);
        return std::fmod(angle - from + 720, 360) < span;
    };
}

Shape unite(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](double x, double y) {
        // Stops at the first shape that contains the point. An empty list contains nothing.
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
    };
}

Shape unite(std::initializer_list<Shape> shapes) {
    return unite(std::vector<Shape>(shapes));
}

Shape subtract(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape intersect(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

Paint vertical(double y0, Rgba top, double y1, Rgba bottom) {
    // Depends on y only, running from top at y0 to bottom at y1.
    return [=](double, double y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint radial(double cx, double cy, double r, Rgba centre, Rgba edge) {
    // t is the distance from the centre divided by r, so the edge colour holds from radius r
    // outward.
    return [=](double x, double y) { return mix(centre, edge, std::hypot(x - cx, y - cy) / r); };
}
