// Plain geometry and colour values shared by the scene graph, input and the
// renderer: points, sizes, rectangles, colours and 2D affine transforms.
// Coordinates are GL-style (origin bottom-left, y up) unless a name says
// otherwise.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// A point or a vector.
struct Point {
    float x = 0;
    float y = 0;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    bool equals(const Point& o) const { return *this == o; }
    // Equal within `tolerance` on each axis.
    bool fuzzyEquals(const Point& o, float tolerance) const;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Point& p) const;
    bool intersectsRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
    bool equals(const Rect& o) const { return *this == o; }
};

// Parsers for the "{x,y}" and "{{x,y},{w,h}}" texts of sprite-sheet files.
// Malformed text gives zeros.
Point pointFromString(const std::string& text);
Size sizeFromString(const std::string& text);
Rect rectFromString(const std::string& text);

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    Color3B() = default;
    Color3B(uint8_t cr, uint8_t cg, uint8_t cb) : r(cr), g(cg), b(cb) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B GRAY;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    Color4B() = default;
    Color4B(uint8_t cr, uint8_t cg, uint8_t cb, uint8_t ca) : r(cr), g(cg), b(cb), a(ca) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);
};

Point pointApplyAffineTransform(const Point& p, const AffineTransform& t);
// The bounding box of the transformed rectangle.
Rect rectApplyAffineTransform(const Rect& r, const AffineTransform& t);
// `first` applied, then `second`.
AffineTransform affineTransformConcat(const AffineTransform& first, const AffineTransform& second);
// The identity for a transform that cannot be inverted.
AffineTransform affineTransformInvert(const AffineTransform& t);

inline AffineTransform concat(const AffineTransform& first, const AffineTransform& second)
{
    return affineTransformConcat(first, second);
}

inline AffineTransform invert(const AffineTransform& t)
{
    return affineTransformInvert(t);
}

}  // namespace engine
