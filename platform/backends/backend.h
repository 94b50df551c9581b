// The interface between the drawing layer and what actually draws: OpenGL or the recorder.
// The drawing layer owns the state and computes the geometry; a backend only renders it.
#pragma once

#include "platform/image.h"
#include "platform/pixmap.h"

#include <memory>
#include <string>
#include <vector>

struct DrawState {
    int r = 255, g = 255, b = 255;
    double alpha = 1.0;
    int blend = 2;
    double scaleX = 1.0, scaleY = 1.0;
    double lineWidth = 1.0;
};

struct Point2 {
    double x, y;
};

enum class PrimitiveKind { Rect, Oval, Line, Plot, Image, Text };

// One primitive, in window pixels. `points` holds the final corners: rect and image clockwise
// on screen from the top left, oval vertices counter-clockwise from the rightmost, the two ends
// of a line, the one point of a plot, the top-left corner of a text.
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Rect;
    DrawState state;
    double x = 0, y = 0, w = 0, h = 0; // the arguments as given (a line: x, y to w, h)
    std::vector<Point2> points;
    std::shared_ptr<TImage> image;
    int frame = 0;
    std::string text;
};

class DrawBackend {
  public:
    virtual ~DrawBackend() = default;
    virtual bool open(int width, int height, int depth, int hertz, int flags) = 0;
    virtual void close() = 0;
    virtual void draw(const Primitive& primitive) = 0;
    // Blend mode and line width go to the backend when set, not with every primitive.
    virtual void applyBlend(int mode) = 0;
    virtual void applyLineWidth(double width) = 0;
    // OpenGL state is about to be changed directly: what was drawn so far keeps the state
    // that holds now.
    virtual void flush() = 0;
    virtual std::shared_ptr<TPixmap> grab(int x, int y, int w, int h) = 0;
    // Renders everything drawn so far and waits until it is done, so that present only shows.
    virtual void finish() = 0;
    virtual void present() = 0;
    virtual void hideMouse() = 0;
    virtual bool paces() const = 0; // whether Flip sleeps to the frame schedule
};

// The backend in use (never null); owned by the window module.
DrawBackend& ActiveBackend();
