// Basic shapes and ways to combine them, as inside tests for Canvas::fill.
#pragma once

#include "tools/artgen/canvas.h"

#include <initializer_list>
#include <vector>

struct Point {
    double x, y;
};

Shape circle(double cx, double cy, double r);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape rect(double x, double y, double w, double h);
Shape roundedRect(double x, double y, double w, double h, double r);
// A closed polygon, filled by the even-odd rule.
Shape polygon(std::vector<Point> points);
// The same polygon and its mirror image about the vertical line x = axis.
Shape mirrored(std::vector<Point> points, double axis);
// A line segment with round ends, `width` across.
Shape capsule(Point a, Point b, double width);
// A pie slice of a circle between two angles in degrees, measured clockwise from +x
// (y grows downward), going from `from` to `to`.
Shape sector(double cx, double cy, double r, double from, double to);

Shape unite(std::initializer_list<Shape> shapes);
Shape unite(std::vector<Shape> shapes);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);

// Paints that vary with position.
Paint vertical(double y0, Rgba top, double y1, Rgba bottom);
Paint radial(double cx, double cy, double r, Rgba centre, Rgba edge);
