// Colour and render-state records that apply themselves and write themselves to a stream.
#pragma once

#include "platform/stream.h"

#include <memory>

// An RGB colour; components are held unclamped (the drawing layer clamps them when used).
class color {
  public:
    int r = 255;
    int g = 255;
    int b = 255;

    static std::shared_ptr<color> create(int r, int g, int b);
    // Reads a 12-byte record: r, g, b as little-endian 32-bit integers.
    static std::shared_ptr<color> load(TStream& stream);

    // Makes this the current drawing colour.
    int use() const;
    int save(TStream& stream) const;
    std::shared_ptr<color> copy() const;
};

// A render state: blend mode, alpha, line smoothing and a colour.
// A shader made by the constructor alone has no colour; it then acts as if it held the
// default colour (255, 255, 255), so use, save and a later load agree.
class shader {
  public:
    int blendmode = 1;
    float alphaval = 1.0f;
    int antialiased = 0;
    std::shared_ptr<color> c;

    // Reads a 24-byte record: blend mode, alpha (float), smoothing flag, then a colour record.
    static std::shared_ptr<shader> load(TStream& stream);
    // Applies a render state without making a record.
    static int quickShader(int r, int g, int b, int blend, float alpha, int smoothing);
    static std::shared_ptr<shader> Create(int r, int g, int b, int blend, float alpha,
                                          int smoothing);

    // Applies the record's render state and leaves it set.
    int use() const;
    int save(TStream& stream) const;
    // A copy with its own colour record.
    std::shared_ptr<shader> copy() const;
};
