// The picture decoders behind LoadPixmapFromMemory. Each returns nullptr when the data is not
// its format, is damaged, claims a size beyond the pixmap limits, or when there is no memory
// for its pixels; what the decoder took is given back in every case.
#pragma once

#include "platform/pixmap.h"

std::shared_ptr<TPixmap> DecodePng(const uint8_t* data, size_t size);
std::shared_ptr<TPixmap> DecodeJpeg(const uint8_t* data, size_t size);
std::shared_ptr<TPixmap> DecodeBmpOrTga(const uint8_t* data, size_t size);

// Whether a picture of w x h is within the limits.
inline bool PixmapSizeAllowed(long long w, long long h) {
    return w >= 1 && h >= 1 && w <= kMaxPixmapSide && h <= kMaxPixmapSide &&
           w * h <= kMaxPixmapPixels;
}
