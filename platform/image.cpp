/*
 * Turns pixel maps into drawable images. LoadImage copies the source pixels and applies the
 * black-is-transparent mask when asked. It centres the handle if the auto-midhandle switch is on
 * at load time. The destructor passes the GL texture and its context tag to the OpenGL backend.
 */
#include "platform/image.h"

#include "platform/backends/opengl.h"

#include <new>

namespace {
// Read by each LoadImage call, so only images loaded while it is on get centred; earlier images
// keep their handle.
bool autoMidHandle = false;
}

TImage::~TImage() {
    ReleaseImageTexture(texture, textureContext);
}

std::shared_ptr<TImage> LoadImage(const std::string& path, int flags) {
    return LoadImage(LoadPixmap(path), flags);
}

std::shared_ptr<TImage> LoadImage(const std::shared_ptr<TPixmap>& pixmap, int flags) {
    if (!pixmap) return nullptr;
    std::shared_ptr<TImage> image;
    try {
        image = std::make_shared<TImage>();
        // A copy, so the masking below never changes the caller's pixmap.
        image->pixmap = std::make_shared<TPixmap>(*pixmap);
    } catch (const std::bad_alloc&) {
        return nullptr; // no memory for the copy: an image that cannot be made
    }
    image->width = pixmap->width;
    image->height = pixmap->height;
    image->masked = flags & MASKEDIMAGE;
    image->filtered = flags & FILTEREDIMAGE;
    // Masking: in a picture without alpha, pure black is the transparent colour.
    if (image->masked && !pixmap->hasAlpha) {
        std::vector<uint8_t>& px = image->pixmap->pixels;
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0) px[i + 3] = 0;
    }
    if (autoMidHandle) MidHandleImage(image);
    return image;
}

void AutoMidHandle(bool enable) {
    autoMidHandle = enable;
}
void MidHandleImage(const std::shared_ptr<TImage>& image) {
    // Halves as doubles: a 5 pixel wide image gets its handle at x 2.5.
    if (image) SetImageHandle(image, image->width / 2.0, image->height / 2.0);
}
void SetImageHandle(const std::shared_ptr<TImage>& image, double x, double y) {
    if (!image) return;
    image->handleX = x;
    image->handleY = y;
}
int ImageWidth(const std::shared_ptr<TImage>& image) {
    return image ? image->width : 0;
}
int ImageHeight(const std::shared_ptr<TImage>& image) {
    return image ? image->height : 0;
}
