// Geometry: rectangles hold their edges, meet when they touch, read from the
// sheets' "{{x,y},{w,h}}" texts, and transforms compose and invert.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"

using namespace engine;

namespace {

TEST(GeometryTest, ARectangleHoldsItsEdgesAndCorners)
{
    // Origin (10, 20) plus size 30 x 40 puts the right edge at x = 40 and the top edge at y = 60.
    // Both far edges count as inside, so a point just 0.01 beyond either one must already fail.
    const Rect r(10, 20, 30, 40);
    struct Case {
        const char* name;
        Point p;
        bool inside;
    };
    const Case cases[] = {
        {"centre", Point(25, 40), true},
        {"left edge", Point(10, 40), true},
        {"right edge", Point(40, 40), true},
        {"bottom edge", Point(25, 20), true},
        {"top edge", Point(25, 60), true},
        {"bottom-left corner", Point(10, 20), true},
        {"top-right corner", Point(40, 60), true},
        {"just left", Point(9.99f, 40), false},
        {"just right", Point(40.01f, 40), false},
        {"just below", Point(25, 19.99f), false},
        {"just above", Point(25, 60.01f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.inside, r.containsPoint(c.p));
    }
}

TEST(GeometryTest, RectanglesMeetWhenTheyOverlapOrTouch)
{
    const Rect r(0, 0, 10, 10);
    struct Case {
        const char* name;
        Rect other;
        bool meets;
    };
    // Each touching case shares an edge and no area: Rect(-5, 0, 5, 5) ends at x = 0, exactly
    // where r begins. The cases named apart leave a gap of one unit on one axis.
    const Case cases[] = {
        {"overlapping", Rect(5, 5, 10, 10), true},
        {"inside", Rect(2, 2, 2, 2), true},
        {"touching on the right", Rect(10, 0, 5, 5), true},
        {"touching on the top", Rect(0, 10, 5, 5), true},
        {"touching on the left", Rect(-5, 0, 5, 5), true},
        {"touching below", Rect(0, -5, 5, 5), true},
        {"apart on the right", Rect(11, 0, 5, 5), false},
        {"apart above", Rect(0, 11, 5, 5), false},
        {"apart on the left", Rect(-6, 0, 5, 5), false},
        {"apart below", Rect(0, -6, 5, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.meets, r.intersectsRect(c.other));
        // Asked the other way round as well, since a comparison that is strict on one side only
        // would give two different answers.
        EXPECT_EQ(c.meets, c.other.intersectsRect(r));
    }
}

TEST(GeometryTest, TextsGiveTheirNumbersOrNothing)
{
    EXPECT_EQ(Point(1.5f, -2), pointFromString("{1.5,-2}"));
    EXPECT_EQ(Point(), pointFromString("{7}"));
    EXPECT_EQ(Size(104, 54), sizeFromString("{104, 54}"));
    // One bad number spoils the whole text: the 104 that could be read must not end up in a
    // half-filled size.
    EXPECT_EQ(Size(), sizeFromString("{104,x}"));
    EXPECT_EQ(Rect(2, 4, 100, 50), rectFromString("{{2,4},{100,50}}"));
    EXPECT_EQ(Rect(), rectFromString("{{2,4},{100}}"));
    EXPECT_EQ(Rect(), rectFromString(""));
}

TEST(GeometryTest, PointsCompareWithinATolerance)
{
    // The tolerance holds for each axis by itself and includes its limit. Both axes differ by
    // exactly 0.5 here, which passes although the straight distance is about 0.71.
    EXPECT_TRUE(Point(1, 1).fuzzyEquals(Point(1.5f, 0.5f), 0.5f));
    EXPECT_FALSE(Point(1, 1).fuzzyEquals(Point(1.6f, 1), 0.5f));
    EXPECT_FALSE(Point(1, 1).fuzzyEquals(Point(1, 0.4f), 0.5f));
    EXPECT_FLOAT_EQ(5, Point(0, 0).distance(Point(3, 4)));
}

// Concatenation applies the first transform, then the second; the inverse
// undoes a transform, and one that flattens everything inverts to identity.
TEST(GeometryTest, TransformsComposeAndInvert)
{
    const AffineTransform scale = AffineTransform::make(2, 0, 0, 3, 0, 0);
    const AffineTransform move = AffineTransform::make(1, 0, 0, 1, 10, 20);
    const AffineTransform turn = AffineTransform::make(0, 1, -1, 0, 0, 0);  // a quarter anticlockwise
    // Scaling first takes (1, 2) to (2, 6), and moving then gives (12, 26). The next line swaps
    // the order: (11, 22) is scaled to (22, 66), so a swapped concat cannot pass both.
    EXPECT_EQ(Point(12, 26), pointApplyAffineTransform(Point(1, 2), concat(scale, move)));
    EXPECT_EQ(Point(22, 66), pointApplyAffineTransform(Point(1, 2), concat(move, scale)));
    EXPECT_EQ(Point(-2, 1), pointApplyAffineTransform(Point(1, 2), turn));

    const AffineTransform all = concat(concat(scale, turn), move);
    const Point p(3, -7);
    const Point back = pointApplyAffineTransform(pointApplyAffineTransform(p, all), invert(all));
    // The way there and back goes through rounded float products, so the point is compared with a
    // small margin and not exactly.
    EXPECT_NEAR(p.x, back.x, 1e-4);
    EXPECT_NEAR(p.y, back.y, 1e-4);

    // The determinant is 1 * 4 - 2 * 2 = 0, so no inverse exists and the point must come back
    // unchanged.
    const AffineTransform flat = AffineTransform::make(1, 2, 2, 4, 5, 6);
    EXPECT_EQ(Point(1, 2), pointApplyAffineTransform(Point(1, 2), invert(flat)));

    // Scaling gives x 20..40 and y 60..120, the quarter turn gives x -120..-60 and y 20..40, and
    // the move ends at x -110..-50 and y 40..60. The turn swaps width and height, and the origin
    // has to be the new lowest corner, not the image of the old one.
    EXPECT_EQ(Rect(-110, 40, 60, 20), rectApplyAffineTransform(Rect(10, 20, 10, 20), concat(scale, concat(turn, move))));
}

}  // namespace
