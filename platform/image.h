// Images: a pixel map ready to draw, with a handle (the point drawn at the given position).
#pragma once

#include "platform/pixmap.h"

#include <memory>
#include <string>

// Image flags; -1 (all bits) is the default: masked and filtered.
constexpr int FILTEREDIMAGE = 1; // drawn with bilinear filtering
constexpr int MASKEDIMAGE = 2;   // pure black becomes transparent in pictures without alpha

class TImage {
  public:
    ~TImage();

    int width = 0;
    int height = 0;
    double handleX = 0.0;
    double handleY = 0.0;
    bool masked = false;
    bool filtered = false;
    std::shared_ptr<TPixmap> pixmap; // the pixels as drawn (mask applied)

    // GL texture made on first draw, tagged with the context it belongs to.
    unsigned texture = 0;
    int textureContext = 0;
};

// An image of its own copy of the pixels; nullptr when the picture cannot be loaded or there is
// no memory for it.
std::shared_ptr<TImage> LoadImage(const std::string& path, int flags = -1);
std::shared_ptr<TImage> LoadImage(const std::shared_ptr<TPixmap>& pixmap, int flags = -1);

// When on, newly loaded images get their handle at their centre.
void AutoMidHandle(bool enable);
void MidHandleImage(const std::shared_ptr<TImage>& image);
void SetImageHandle(const std::shared_ptr<TImage>& image, double x, double y);
int ImageWidth(const std::shared_ptr<TImage>& image);
int ImageHeight(const std::shared_ptr<TImage>& image);
