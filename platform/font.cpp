#include "platform/font.h"

namespace {
const uint8_t blank[kGlyphHeight] = {};
}

const uint8_t* GlyphRows(unsigned char) {
    return blank;
}
