// Batched drawing for the OpenGL backend: primitives are collected into vertex and colour
// arrays and sent to OpenGL together, in the order they were drawn, with the same pixels as one
// immediate-mode draw per primitive.
//   [x] runs of quads (rects, text), polygons (ovals, each still its own polygon), lines with
//       their end pixel, points, textured quads (images, one run per texture)
//   [x] the OpenGL state each run was drawn in is read back when the state is about to change
//       and set again around the run when the batch is drawn, then left as it was
//   [x] line smoothing only around lines and outlines, where it shows
//   [x] smoothed outlines one glBegin/glEnd each, as the one-at-a-time path draws them
//   [x] filled polygons as their triangles and outlines as their edges where OpenGL's choice of
//       face for them is certain, otherwise as polygons
// A draw call carries at most a chunk of 384 vertices: Mesa's cost for one draw grows faster
// than its size beyond a few hundred (measured on outlines gathered into one draw, see
// bench/README.md), and at 384 the fixed cost of each call is already small.
#pragma once

#include "platform/backends/backend.h"

#include <cstdint>
#include <memory>
#include <vector>

// The OpenGL state that changes how a primitive comes out; the drawing layer's blend modes and
// line width and the toolkit's line smoothing and polygon modes all live here.
struct GLDrawState {
    bool blend = false, alphaTest = false, lineSmooth = false;
    int blendSrc = 0, blendDst = 0, alphaFunc = 0, smoothHint = 0;
    float alphaRef = 0, lineWidth = 1;
    int polygonFront = 0, polygonBack = 0;
    bool operator==(const GLDrawState&) const = default;
};

// The state as OpenGL holds it now.
GLDrawState ReadGLDrawState();

struct Rgba {
    uint8_t r, g, b, a;
};

class GLBatch {
  public:
    void addQuad(const Point2* corners, Rgba colour); // four corners
    void addPolygon(const std::vector<Point2>& points, Rgba colour);
    void addLine(Point2 from, Point2 to, Rgba colour); // end pixel included
    void addPoint(Point2 at, Rgba colour);
    // The image's texture must exist; the batch keeps the image alive until it is drawn.
    void addImage(const std::shared_ptr<TImage>& image, unsigned texture, const Point2* corners,
                  Rgba colour);

    // OpenGL state is about to change: what was added since the last seal was drawn in the state
    // that holds now.
    void seal();
    // Draws everything, empties the batch and leaves OpenGL state as it found it.
    void draw();
    // Forgets everything (the context is going away).
    void clear();
    // Vertices waiting to be drawn.
    size_t pendingVertices() const { return vertices_.size(); }
    // The window's size, which bounds the rounding of window coordinates.
    void setViewport(int width, int height);

  private:
    enum class Kind : uint8_t { Quads, Polygons, Lines, Points, Images };

    struct Vertex {
        float x, y, u, v;
        Rgba colour;
    };

    struct Run {
        Kind kind;
        unsigned texture;       // Images only
        size_t firstVertex = 0; // into vertices_
        size_t vertexCount = 0;
        size_t firstPolygon = 0; // Polygons: into polygonFirst_ / polygonCount_
        size_t polygonCount = 0;
        bool opaque = false; // Quads and Polygons: every colour has full alpha
        size_t state = 0;    // into states_, once sealed
    };

    Run& runFor(Kind kind, unsigned texture = 0);
    void push(Point2 p, Rgba colour, float u = 0, float v = 0);
    void sealWith(const GLDrawState& state);
    // How a group of polygons goes to OpenGL.
    enum class Shape : uint8_t { Polygon, Triangles, Edges };
    struct Group {
        Shape shape = Shape::Polygon;
        int vertices = 0;
        std::vector<int> first, count; // of each polygon in vertices_
        std::vector<unsigned> indices; // Triangles and Edges
    };
    int facing(const Vertex* v, size_t n) const;
    // Draws the run in `state`, the state OpenGL holds now.
    void drawRun(const Run& run, const GLDrawState& state);
    void drawPolygons(const Run& run, const GLDrawState& state);
    void drawPolygonsImmediate(const Run& run);
    Shape shapeOf(size_t polygon, const GLDrawState& state) const;
    void addToGroup(size_t polygon, Shape shape);
    void drawGroup();

    std::vector<Vertex> vertices_;
    std::vector<int> polygonFirst_;
    std::vector<int> polygonCount_;
    Group group_;        // polygons waiting for one draw call
    int windowSize_ = 0; // the larger side
    std::vector<Run> runs_;
    size_t openFrom_ = 0; // runs from here on are not sealed yet
    std::vector<GLDrawState> states_;
    std::vector<std::shared_ptr<TImage>> images_;
};
