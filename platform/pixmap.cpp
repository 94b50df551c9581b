#include "platform/pixmap.h"

std::shared_ptr<TPixmap> LoadPixmap(const std::string&) {
    return nullptr;
}
std::shared_ptr<TPixmap> LoadPixmapFromMemory(const uint8_t*, size_t) {
    return nullptr;
}
std::shared_ptr<TPixmap> CreatePixmap(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxPixmapSide || h > kMaxPixmapSide) return nullptr;
    return std::make_shared<TPixmap>(w, h);
}
uint32_t ReadPixel(const TPixmap& p, int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    const uint8_t* c = p.pixel(x, y);
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}
void WritePixel(TPixmap& p, int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return;
    uint8_t* c = p.pixel(x, y);
    c[0] = argb >> 16;
    c[1] = argb >> 8;
    c[2] = argb;
    c[3] = argb >> 24;
}
std::shared_ptr<TPixmap> ResizePixmap(const TPixmap&, int w, int h) {
    return CreatePixmap(w, h);
}
