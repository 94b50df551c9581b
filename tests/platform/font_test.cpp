// The compiled-in font holds unifont's 8x16 glyphs of printable ASCII.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(Font, GlyphsMatchTheUnifontFile) {
    std::ifstream hex("/usr/share/unifont/unifont.hex");
    if (!hex) GTEST_SKIP() << "unifont.hex not installed";
    int checked = 0;
    for (std::string line; std::getline(hex, line);) {
        // A 37-character line holds an 8-wide glyph: four hex digits of code, a colon, then two
        // hex digits per row. Lines of any other length are skipped.
        if (line.size() != 37 || line[4] != ':') continue;
        int code = std::stoi(line.substr(0, 4), nullptr, 16);
        // Codes outside the compiled range are skipped. The final count shows that every code in
        // the range was found and matched.
        if (code < kFirstGlyph || code > kLastGlyph) continue;
        const uint8_t* rows = GlyphRows(static_cast<unsigned char>(code));
        for (int r = 0; r < kGlyphHeight; ++r)
            ASSERT_EQ(rows[r], std::stoi(line.substr(5 + 2 * r, 2), nullptr, 16))
                << "character " << code << " row " << r;
        ++checked;
    }
    EXPECT_EQ(checked, kLastGlyph - kFirstGlyph + 1);
}

TEST(Font, CharactersOutsidePrintableAsciiAreBlank) {
    // Control codes, DEL and bytes above 127 all give rows of zeros.
    for (unsigned char c : {0, 10, 31, 127, 200, 255}) {
        const uint8_t* rows = GlyphRows(c);
        for (int r = 0; r < kGlyphHeight; ++r)
            EXPECT_EQ(rows[r], 0) << int(c);
    }
}

} // namespace
