/*
 * color holds r, g and b; create sets them directly, load reads them from a stream in that order,
 * save writes them back in the same order, and use makes them current through SetColor. shader
 * adds a blend mode, an alpha and a line-smoothing flag to a colour record. Its stream layout is
 * blend as an int, alpha as a float, smoothing as an int, then the colour. When a shader has no
 * colour record, use, save and copy fall back to one default-constructed colour, so save always
 * writes a colour part that load can read back.
 */
#include "toolkit/color.h"

#include "platform/draw2d.h"

#include <GL/gl.h>

std::shared_ptr<color> color::create(int r, int g, int b) {
    auto c = std::make_shared<color>();
    c->r = r;
    c->g = g;
    c->b = b;
    return c;
}

std::shared_ptr<color> color::load(TStream& stream) {
    auto c = std::make_shared<color>();
    c->r = ReadInt(stream);
    c->g = ReadInt(stream);
    c->b = ReadInt(stream);
    return c;
}

int color::use() const {
    SetColor(r, g, b);
    return 0;
}

int color::save(TStream& stream) const {
    WriteInt(stream, r);
    WriteInt(stream, g);
    WriteInt(stream, b);
    return 0;
}

std::shared_ptr<color> color::copy() const {
    return std::make_shared<color>(*this);
}

namespace {

// Blend mode always; alpha and smoothing only for the modes above solid.
void applyRenderState(int blend, float alpha, int smoothing) {
    SetBlend(blend);
    // Only blend modes above 2 touch alpha and line smoothing; for lower modes, whatever alpha and
    // smoothing were set before stay in effect.
    if (blend > 2) {
        SetAlpha(alpha);
        // Only a value of exactly 1 turns smoothing on; every other value, including 2 or -1,
        // turns it off.
        if (smoothing == 1)
            glEnable(GL_LINE_SMOOTH);
        else
            glDisable(GL_LINE_SMOOTH);
    }
}

// The colour a shader without a colour record stands for.
const color& colorOf(const shader& s) {
    // One shared static instance serves every shader without a colour, so shaders never have to
    // allocate one.
    static const color fallback;
    return s.c ? *s.c : fallback;
}

} // namespace

std::shared_ptr<shader> shader::load(TStream& stream) {
    auto s = std::make_shared<shader>();
    s->blendmode = ReadInt(stream);
    s->alphaval = ReadFloat(stream);
    s->antialiased = ReadInt(stream);
    s->c = color::load(stream);
    return s;
}

int shader::quickShader(int r, int g, int b, int blend, float alpha, int smoothing) {
    applyRenderState(blend, alpha, smoothing);
    SetColor(r, g, b);
    return 0;
}

std::shared_ptr<shader> shader::Create(int r, int g, int b, int blend, float alpha, int smoothing) {
    auto s = std::make_shared<shader>();
    s->c = color::create(r, g, b);
    s->blendmode = blend;
    s->alphaval = alpha;
    s->antialiased = smoothing;
    return s;
}

int shader::use() const {
    applyRenderState(blendmode, alphaval, antialiased);
    colorOf(*this).use();
    return 0;
}

int shader::save(TStream& stream) const {
    WriteInt(stream, blendmode);
    WriteFloat(stream, alphaval);
    WriteInt(stream, antialiased);
    colorOf(*this).save(stream);
    return 0;
}

std::shared_ptr<shader> shader::copy() const {
    auto s = std::make_shared<shader>();
    s->blendmode = blendmode;
    s->alphaval = alphaval;
    s->antialiased = antialiased;
    // The copy always gets its own colour record, made from the fallback when c is null, so
    // changes to the copy's colour never reach the original.
    s->c = colorOf(*this).copy();
    return s;
}
