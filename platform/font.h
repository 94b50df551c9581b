// The built-in 8 x 16 bitmap font: printable ASCII, one byte per row, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFirstGlyph = 0x20;
constexpr int kLastGlyph = 0x7E;

// The 16 rows of a character's glyph; characters outside printable ASCII get the blank glyph
// of the space.
const uint8_t* GlyphRows(unsigned char c);
