#include "toolkit/word.h"

#include <array>

namespace {
constexpr int kSlots = 100; // slot 0 is never written; fields go into 1 to 99
}

std::string word(const std::string& text, const std::string& sep, int index) {
    std::array<std::string, kSlots> slots;
    int n = 0;
    size_t pos = 0; // start of the rest of the text
    while (pos < text.size() && n < kSlots - 1) {
        size_t found = text.find(sep, pos);
        if (found == std::string::npos) found = text.size();
        slots[++n] = text.substr(pos, found - pos);
        // Skips one character: the separator is meant to be a single character.
        pos = found + 1;
    }
    if (index < 0 || index >= kSlots) return {};
    return slots[index];
}
