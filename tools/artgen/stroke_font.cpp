/*
 * Turns text into one Shape. Each letter is a set of polylines on a 4 x 6 grid, taken from a table
 * built on first use. Every segment becomes a round-ended capsule, scaled by unit, sheared by
 * slant and shifted right by each letter's advance. strokeTextWidth sums the same advances, so
 * callers can centre a title before drawing it.
 */
#include "tools/artgen/stroke_font.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace {

using Polyline = std::vector<Point>;
using Letter = std::vector<Polyline>;

// Grid units: a letter advances 4 units plus the gap, and a space advances 2.5 units plus the gap.
constexpr double kLetterWidth = 4, kLetterHeight = 6, kSpaceWidth = 2.5;

// Squared-off letters with cut corners.
const std::map<char, Letter>& letters() {
    static const std::map<char, Letter> table = {
        {'A', {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}, {{0, 3.5}, {4, 3.5}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'G',
         {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.2}, {2.4, 3.2}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {1.2, 3}, {4, 6}}, {{0, 3}, {1.2, 3}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 2.8}, {4, 0}, {4, 6}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {'V', {{{0, 0}, {0, 3}, {2, 6}, {4, 3}, {4, 0}}}},
        {'Z', {{{0, 0}, {4, 0}, {4, 1}, {0, 5}, {0, 6}, {4, 6}}}},
    };
    return table;
}

} // namespace

double strokeTextWidth(const std::string& text, const StrokeStyle& style) {
    double units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        units += text[i] == ' ' ? kSpaceWidth : kLetterWidth;
        // The gap goes only between characters, not after the last. For "ZEMRIK" with gap 1.6, the
        // width is 6 * 4 + 5 * 1.6 = 32 units, which is 224 pixels at unit 7. Empty text gives 0.
        if (i + 1 < text.size()) units += style.gap;
    }
    return units * style.unit;
}

Shape strokeText(const std::string& text, double x, double y, const StrokeStyle& style) {
    std::vector<Shape> strokes;
    double left = x;
    double height = kLetterHeight * style.unit;
    for (char c : text) {
        // A space advances without any strokes and needs no table entry.
        if (c == ' ') {
            left += (kSpaceWidth + style.gap) * style.unit;
            continue;
        }
        auto it = letters().find(c);
        // The lookup is case-sensitive, so a lowercase letter throws, and no shape is returned.
        if (it == letters().end())
            throw std::invalid_argument(std::string("no letter for '") + c + "'");
        auto place = [&](Point p) {
            double py = y + p.y * style.unit;
            // The shear is measured from the grid's bottom edge at y + height. A point at p.y = 6
            // stays put, and the top row moves right by slant * height: 0.18 * 42 = 7.56 pixels at
            // unit 7.
            return Point{left + p.x * style.unit + style.slant * (y + height - py), py};
        };
        // A polyline of n points gives n - 1 capsules. Their round ends overlap at the joints, so
        // corners show no gaps.
        for (const Polyline& line : it->second)
            for (size_t i = 0; i + 1 < line.size(); ++i)
                strokes.push_back(capsule(place(line[i]), place(line[i + 1]), style.width));
        left += (kLetterWidth + style.gap) * style.unit;
    }
    // Empty text gives a shape with nothing inside.
    return unite(std::move(strokes));
}
