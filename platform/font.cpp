#include "platform/font.h"

// Generated at build time from unifont (platform/font.cmake).
extern const uint8_t kFontGlyphs[kLastGlyph - kFirstGlyph + 1][kGlyphHeight];

const uint8_t* GlyphRows(unsigned char c) {
    if (c < kFirstGlyph || c > kLastGlyph) c = ' ';
    return kFontGlyphs[c - kFirstGlyph];
}
