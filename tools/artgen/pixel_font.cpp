/*
 * Renders text by turning it into an inside test over a row of glyph cells and filling that test
 * with one colour through Canvas::fill. Each glyph is seven rows of five characters, with '#'
 * marking a lit font pixel, stored in a map built once on first use. Each letter sits in a cell
 * six font pixels wide, and the sixth column stays blank as spacing. The test works on whole font
 * pixels, so integer x, y and scale under the identity transform put every canvas pixel fully in
 * or fully out, and edges stay crisp.
 */
#include "tools/artgen/pixel_font.h"

#include <array>
#include <map>
#include <stdexcept>

namespace {

constexpr int kGlyphWidth = 5, kGlyphHeight = 7, kAdvance = 6;

using Glyph = std::array<const char*, kGlyphHeight>;

const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> table = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
        {kArrowLeft, {"....#", "...##", "..###", ".####", "..###", "...##", "....#"}},
        {kArrowRight, {"#....", "##...", "###..", "####.", "###..", "##...", "#...."}},
    };
    return table;
}

const Glyph& glyph(char c) {
    auto it = glyphs().find(c);
    // An unknown character raises std::invalid_argument naming that character.
    if (it == glyphs().end()) throw std::invalid_argument(std::string("no glyph for '") + c + "'");
    return it->second;
}

} // namespace

int pixelTextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // The spacing after the last glyph is dropped: "AB" at scale 2 is (2 * 6 - 1) * 2 = 22 pixels.
    return (static_cast<int>(text.size()) * kAdvance - (kAdvance - kGlyphWidth)) * scale;
}

void drawPixelText(Canvas& canvas, const std::string& text, int x, int y, int scale, Rgba colour) {
    for (char c : text)
        glyph(c); // reject unknown characters before drawing anything
    const double cell = kAdvance * scale;
    auto inside = [&](double px, double py) {
        // Points left of or above the origin are rejected first, so the offset cast to an index is
        // never negative.
        if (px < x || py < y) return false;
        // At scale 2 a cell is 12 pixels wide: px - x = 13.1 gives glyph 1 and column (13.1 - 12)
        // / 2 = 0.
        auto index = static_cast<size_t>((px - x) / cell);
        int col = static_cast<int>((px - x - index * cell) / scale);
        int row = static_cast<int>((py - y) / scale);
        // Column 5 is the spacing column; rows past 6 and glyphs past the end of the text are
        // outside.
        if (index >= text.size() || col >= kGlyphWidth || row >= kGlyphHeight) return false;
        return glyph(text[index])[row][col] == '#';
    };
    canvas.fill(inside, colour);
}
