// The word splitter on arbitrary text, separators and indices.
#include <string>

#include "toolkit/word.h"

// The first byte sets an even index from -256 to 254, so negative indices are tried as well as
// positive ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    int index = int(int8_t(data[0])) * 2;
    // Separators of 0, 1 or 2 bytes, so an empty separator is tried too.
    size_t sepLength = data[1] % 3;
    if (size < 2 + sepLength) return 0;
    std::string sep(reinterpret_cast<const char*>(data + 2), sepLength);
    std::string text(reinterpret_cast<const char*>(data + 2 + sepLength), size - 2 - sepLength);
    std::string field = word(text, sep, index);
    // The only property checked is that no field comes out longer than the text it was cut from.
    if (field.size() > text.size()) __builtin_trap();
    return 0;
}
