/*
 * Implements the comparisons, text parsing and affine transforms behind points, sizes and
 * rectangles. The parsers share one number reader and fall back to a default value unless all
 * their numbers are present. Transforms map x to a*x + c*y + tx and y to b*x + d*y + ty, and the
 * concat and invert functions rely on that layout.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);

bool Point::fuzzyEquals(const Point& o, float tolerance) const
{
    // Each axis is tested on its own, so the tolerance describes a square around the point, not a
    // circle.
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& r) const
{
    // Strict comparisons make touching edges count: spans 0..10 and 10..20 intersect.
    // containsPoint() includes its edges in the same way.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
}

namespace {

// Reads up to `count` numbers from text such as "{{1,2},{3,4}}", ignoring
// braces and spaces; answers how many were read.
int readNumbers(const std::string& text, float* out, int count)
{
    std::string digits;
    for (char ch : text) digits += (ch == '{' || ch == '}' || ch == ',') ? ' ' : ch;
    const char* p = digits.c_str();
    int read = 0;
    while (read < count) {
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // strtof() leaves end at p when no number follows, which covers both the end of the text
        // and stray letters.
        if (end == p) break;
        out[read++] = value;
        p = end;
    }
    return read;
}

}  // namespace

Point pointFromString(const std::string& text)
{
    float v[2] = {0, 0};
    // All or nothing: "{5}" yields one number, so the 5 is discarded and a default Point returned.
    return readNumbers(text, v, 2) == 2 ? Point(v[0], v[1]) : Point();
}

Size sizeFromString(const std::string& text)
{
    float v[2] = {0, 0};
    return readNumbers(text, v, 2) == 2 ? Size(v[0], v[1]) : Size();
}

Rect rectFromString(const std::string& text)
{
    float v[4] = {0, 0, 0, 0};
    return readNumbers(text, v, 4) == 4 ? Rect(v[0], v[1], v[2], v[3]) : Rect();
}

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty)
{
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

Point pointApplyAffineTransform(const Point& p, const AffineTransform& t)
{
    return Point(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

Rect rectApplyAffineTransform(const Rect& r, const AffineTransform& t)
{
    const Point corners[4] = {
        pointApplyAffineTransform(Point(r.getMinX(), r.getMinY()), t),
        pointApplyAffineTransform(Point(r.getMaxX(), r.getMinY()), t),
        pointApplyAffineTransform(Point(r.getMinX(), r.getMaxY()), t),
        pointApplyAffineTransform(Point(r.getMaxX(), r.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // The result is the upright box around the four moved corners. Taking minimum and maximum
    // keeps width and height from going negative when the transform mirrors or rotates.
    for (const Point& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform affineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    // Applies t1 first, then t2, and the order matters. With t1 scaling by 2 and t2 moving x by
    // 10, x = 3 becomes 16; swapped, it becomes 26.
    return AffineTransform::make(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,
                                 t1.c * t2.a + t1.d * t2.c, t1.c * t2.b + t1.d * t2.d,
                                 t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                 t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

AffineTransform affineTransformInvert(const AffineTransform& t)
{
    float det = t.a * t.d - t.b * t.c;
    // A zero determinant flattens the plane and has no inverse, so identity is returned and the
    // division below is avoided.
    if (det == 0) return AffineTransform::identity();
    float inv = 1 / det;
    // For a scale of 2 on both axes with tx = 10, det is 4, giving a = 0.5 and tx = -5, so 16 maps
    // back to 3.
    return AffineTransform::make(inv * t.d, -inv * t.b, -inv * t.c, inv * t.a,
                                 inv * (t.c * t.ty - t.d * t.tx), inv * (t.b * t.tx - t.a * t.ty));
}

}  // namespace engine
