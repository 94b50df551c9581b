// The lenient text-to-number readers and the number-to-text writers on arbitrary text.
#include <cmath>
#include <string>

#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int i = TextToInt(text);
    double d = TextToReal(text);
    // What is written as text reads back as the same number.
    if (TextToInt(IntToText(i)) != i) __builtin_trap();
    if (std::isfinite(d) && TextToReal(RealToText(d)) != d) __builtin_trap();
    return 0;
}
