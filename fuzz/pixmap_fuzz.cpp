// Picture decoders on arbitrary bytes: a clean failure or a pixel map of sane size, never a crash.
#include <cstdlib>

#include "platform/pixmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = LoadPixmapFromMemory(data, size);
    if (map && (map->width < 1 || map->height < 1 ||
                map->pixels.size() != size_t(map->width) * map->height * 4))
        std::abort();
    return 0;
}
