#include "toolkit/word.h"

namespace {
constexpr int kSlots = 100; // fields 1 to 99 have a slot; slot 0 and index 100 on hold none
}

// Cuts fields from the start only as far as the one asked for: the fields after it do not
// change it, and vectorGraphic::load asks for six fields of every line it reads.
std::string word(const std::string& text, const std::string& sep, int index) {
    if (index < 1 || index >= kSlots) return {};
    int n = 0;
    size_t pos = 0; // start of the rest of the text
    while (pos < text.size()) {
        // A one-character separator is searched as a character: the same result, found faster.
        size_t found = sep.size() == 1 ? text.find(sep[0], pos) : text.find(sep, pos);
        if (found == std::string::npos) found = text.size();
        if (++n == index) return text.substr(pos, found - pos);
        // Skips one character: the separator is meant to be a single character.
        pos = found + 1;
    }
    return {};
}
