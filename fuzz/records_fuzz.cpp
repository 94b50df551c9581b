// Colour and shader records read from arbitrary bytes. A record shorter than its 24 bytes is the
// stream's fatal error by design, so only inputs long enough to hold one are read; saving what was
// read must give the same bytes back.
#include <cstdlib>
#include <cstring>

#include "toolkit/color.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 24) return 0;
    std::vector<uint8_t> bytes(data, data + 24);

    MemoryStream in(bytes, false);
    auto s = shader::load(in);
    MemoryStream out;
    s->save(out);
    s->copy()->save(out);

    MemoryStream in2(std::vector<uint8_t>(data, data + 12), false);
    auto c = color::load(in2);
    c->copy()->save(out);

    const auto& written = out.data();
    if (written.size() != 60 || std::memcmp(written.data(), data, 24) != 0 ||
        std::memcmp(written.data() + 24, data, 24) != 0 ||
        std::memcmp(written.data() + 48, data, 12) != 0)
        std::abort();
    return 0;
}
