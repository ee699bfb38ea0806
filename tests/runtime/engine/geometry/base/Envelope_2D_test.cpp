/*
 * Pins down the behaviour of the one-, two- and three-dimensional envelopes: field layout,
 * ordering of reversed sides, merging, clipping and tolerance. NaN marks an envelope as empty, and
 * most of the cases show how a NaN side or coordinate spreads through an operation or is skipped
 * by it. Results are compared exactly, since the inputs are chosen so that the arithmetic leaves
 * no rounding to forgive.
 */
#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Envelope_3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

namespace Envelope_2D_test {

using Vexa_runtimecore::Geometry::Envelope_1D;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Envelope_3D;
using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Geometry::Point_3D;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Can't be used for an empty envelope, because NaN never equals NaN; those are checked with
// is_empty or isnan.
void expect_rect(const Envelope_2D& e, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_EQ(e.xmin, xmin);
    EXPECT_EQ(e.ymin, ymin);
    EXPECT_EQ(e.xmax, xmax);
    EXPECT_EQ(e.ymax, ymax);
}

TEST(Envelope_2D, field_order)
{
    // Checked at compile time. The 3D envelope keeps its three minimums together ahead of the
    // maximums, so zmin sits between ymin and xmax.
    static_assert(offsetof(Envelope_1D, vmin) == 0 && offsetof(Envelope_1D, vmax) == 8);
    static_assert(offsetof(Envelope_2D, xmin) == 0 && offsetof(Envelope_2D, ymin) == 8
        && offsetof(Envelope_2D, xmax) == 16 && offsetof(Envelope_2D, ymax) == 24);
    static_assert(offsetof(Envelope_3D, xmin) == 0 && offsetof(Envelope_3D, ymin) == 8
        && offsetof(Envelope_3D, zmin) == 16 && offsetof(Envelope_3D, xmax) == 24 && offsetof(Envelope_3D, ymax) == 32
        && offsetof(Envelope_3D, zmax) == 40);
    EXPECT_TRUE(Envelope_2D().is_empty());
}

TEST(Envelope_2D, normalising_setters)
{
    // Each axis is put in order by itself: x turns from 5, 1 into 1, 5 while y stays. A NaN on any
    // side empties the whole rectangle, but infinite sides are valid.
    expect_rect(Envelope_2D(5, 0, 1, 2), 1, 0, 5, 2);
    expect_rect(Envelope_2D(0, 7, 1, 2), 0, 2, 1, 7);
    EXPECT_TRUE(Envelope_2D(1, nan, 2, 3).is_empty());
    EXPECT_TRUE(Envelope_2D(2, nan, 1, 3).is_empty());
    EXPECT_TRUE(Envelope_2D(nan, 0, 1, 1).is_empty());
    EXPECT_FALSE(Envelope_2D(-inf, 0, inf, 1).is_empty());
    Envelope_2D c;
    // Half the width is 2, so x runs from -1 to 3. Half the height is -1, which gives y from 2 to
    // 0, and that is swapped to 0 to 2.
    c.set_from_center({ 1, 1 }, 4, -2);
    expect_rect(c, -1, 0, 3, 2);
}

TEST(Envelope_1D, normalising_constructor_and_merge)
{
    const Envelope_1D reversed(3, 1);
    EXPECT_EQ(reversed.vmin, 1);
    EXPECT_EQ(reversed.vmax, 3);
    EXPECT_TRUE(Envelope_1D(1, nan).is_empty());
    EXPECT_TRUE(std::isnan(Envelope_1D(1, nan).vmax));
    Envelope_1D e;
    // The first value merged into an empty envelope becomes both ends, 4 to 4; merging 2 to 3
    // extends it to 2 to 4, and an empty one changes nothing.
    e.merge(4.0);
    e.merge(Envelope_1D(2, 3));
    e.merge(Envelope_1D());
    EXPECT_EQ(e.vmin, 2);
    EXPECT_EQ(e.vmax, 4);
}

TEST(Envelope_2D, set_from_points_restarts_only_on_a_nan_x)
{
    // The two leading points are passed over together with their y, and the rectangle starts at
    // (3, 4). Had their y values 1 and 2 been kept, only a tighter check would show it, as (5, 0)
    // sets ymin.
    const Point_2D first_nan[] = { { nan, 1 }, { nan, 2 }, { 3, 4 }, { 5, 0 } };
    Envelope_2D e;
    e.set_from_points(first_nan, 4);
    expect_rect(e, 3, 0, 5, 4);
    // A later NaN y leaves its x widening the rectangle.
    const Point_2D later_nan_y[] = { { 0, 0 }, { 7, nan } };
    e.set_from_points(later_nan_y, 2);
    expect_rect(e, 0, 0, 7, 0);
    // A count of 0 empties the envelope instead of leaving the earlier rectangle in place.
    e.set_from_points(later_nan_y, 0);
    EXPECT_TRUE(e.is_empty());
}

TEST(Envelope_2D, merge_inflate_intersect_contain)
{
    Envelope_2D e;
    e.merge(Point_2D(2, 3));
    expect_rect(e, 2, 3, 2, 3);
    e.merge(Envelope_2D(0, 5, 1, 6));
    expect_rect(e, 0, 3, 2, 6);
    e.merge(Envelope_2D());
    expect_rect(e, 0, 3, 2, 6);

    Envelope_2D square(0, 0, 4, 4);
    // Moving both x sides inwards by 3 makes them cross, 3 against 1, which empties the square.
    // Moving them by 2 makes them meet at 2, and zero width is not empty.
    EXPECT_TRUE(square.get_inflated(-3, 0).is_empty());
    expect_rect(square.get_inflated(-2, 0), 2, 0, 2, 4);

    const Envelope_2D a(0, 0, 1, 1);
    const Envelope_2D b(1, 1, 2, 2);
    EXPECT_TRUE(a.intersects(b));
    EXPECT_FALSE(a.intersects(Envelope_2D()));
    EXPECT_FALSE(Envelope_2D().intersects(a));
    Envelope_2D touching = a;
    // Touching counts: the shared corner is a valid intersection of zero size.
    EXPECT_TRUE(touching.intersect(b));
    expect_rect(touching, 1, 1, 1, 1);
    Envelope_2D kept = a;
    // False has two outcomes: an empty argument leaves the receiver as it was, while a disjoint
    // one empties it.
    EXPECT_FALSE(kept.intersect(Envelope_2D()));
    expect_rect(kept, 0, 0, 1, 1);
    Envelope_2D disjoint = a;
    EXPECT_FALSE(disjoint.intersect(Envelope_2D(5, 5, 6, 6)));
    EXPECT_TRUE(disjoint.is_empty());

    EXPECT_TRUE(a.contains(Point_2D(1, 0)));
    EXPECT_FALSE(a.contains(Point_2D(nan, 0)));
    EXPECT_TRUE(square.contains(a));
    EXPECT_FALSE(a.contains(square));
    EXPECT_FALSE(square.contains(Envelope_2D()));
    EXPECT_TRUE(Envelope_2D().equals(Envelope_2D()));
    EXPECT_TRUE(Envelope_2D().query_interval_x().is_empty());
    EXPECT_EQ(square.query_interval_y().vmax, 4);
}

TEST(Envelope_2D, calculate_tolerance_bit_for_bit)
{
    constexpr double eps = 2.220446049250313e-16;
    // The values fit 100 * eps times one plus the absolute values of all four sides: 3 here, 11
    // for (-1, -2, 3, 4), and 1 when empty. The order of the products matters for an exact
    // comparison.
    EXPECT_EQ(Envelope_2D(0, 0, 1, 1).calculate_tolerance(), (3 * eps) * 100);
    EXPECT_EQ(Envelope_2D().calculate_tolerance(), 2.220446049250313e-14);
    EXPECT_EQ(Envelope_2D(-1, -2, 3, 4).calculate_tolerance(), 2.4424906541753444e-13);
}

TEST(Envelope_2D, snap_to_boundary_and_boundary_distance)
{
    const Envelope_2D r(0, 0, 10, 10);
    const struct
    {
        Point_2D in;
        Point_2D out;
    } snaps[] = {
        { { 1, 5 }, { 1, 10 } }, // the larger distances choose the axis, not the nearest side
        { { 2, 1 }, { 0, 1 } },
        { { 8, 5 }, { 8, 10 } },
        { { 5, 1 }, { 10, 1 } },
        { { 1, 9 }, { 0, 9 } }, // equal larger distances: x moves
        { { -3, 15 }, { 0, 10 } }, // corner
        { { -3, 5 }, { 0, 5 } },
        { { 4, 10 }, { 4, 10 } },
    };
    for (const auto& c : snaps) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y);
        Point_2D p = c.in;
        r.snap_to_boundary(p);
        EXPECT_EQ(p, c.out);
    }
    Point_2D nan_point(nan, 1);
    r.snap_to_boundary(nan_point);
    EXPECT_EQ(nan_point.y, 1);
    Point_2D any(1, 1);
    Envelope_2D().snap_to_boundary(any);
    EXPECT_TRUE(any.is_NaN());

    // The distance runs from the lower left corner up the left side, along the top, down the right
    // and back along the bottom. So (1, 2) is 2 + 1 = 3, (4, 1) is 2 + 4 + 1 = 7 and (3, 0) is 8 +
    // 1 = 9.
    const Envelope_2D wide(0, 0, 4, 2); // W 4, H 2
    EXPECT_EQ(wide.boundary_distance({ 0, 0 }), 0);
    EXPECT_EQ(wide.boundary_distance({ 0, 1 }), 1);
    EXPECT_EQ(wide.boundary_distance({ 1, 2 }), 3);
    EXPECT_EQ(wide.boundary_distance({ 4, 1 }), 7);
    EXPECT_EQ(wide.boundary_distance({ 4, 0 }), 2 * 2 + 4);
    EXPECT_EQ(wide.boundary_distance({ 3, 0 }), 9);
    EXPECT_TRUE(std::isnan(Envelope_2D().boundary_distance({ 0, 0 })));
}

TEST(Envelope_2D, clip_line)
{
    const Envelope_2D r(0, 0, 10, 10);
    Point_2D a(1, 1), b(9, 9);
    // The ends are moved in place and the result tells what happened: 4 both ends were inside, 3
    // both were moved, 2 only the second was moved, 0 nothing of the line is left.
    EXPECT_EQ(r.clip_line(a, b), 4);
    EXPECT_EQ(a, Point_2D(1, 1));

    Point_2D c(-5, 5), d(15, 5);
    EXPECT_EQ(r.clip_line(c, d), 3);
    EXPECT_EQ(c, Point_2D(0, 5));
    EXPECT_EQ(d, Point_2D(10, 5));

    Point_2D e(-5, 1), f(-1, 9);
    EXPECT_EQ(r.clip_line(e, f), 0);

    Point_2D g(5, 5), h(5, 20);
    EXPECT_EQ(r.clip_line(g, h), 2);
    EXPECT_EQ(h, Point_2D(5, 10));

    // At x = 0 the line is already at y of about 21.7, above the top at 10.
    Point_2D i(-10, 5), j(5, 30); // misses the corner region: outside after moving
    EXPECT_EQ(r.clip_line(i, j), 0);
}

TEST(Envelope_3D, empty_merge_normalise_and_corners)
{
    Envelope_3D box;
    // Only the minimums turn NaN; the maximums become 0 and mean nothing while the box is empty.
    box.set_empty();
    EXPECT_TRUE(std::isnan(box.xmin) && std::isnan(box.ymin) && std::isnan(box.zmin));
    EXPECT_EQ(box.xmax, 0);
    EXPECT_EQ(box.ymax, 0);
    EXPECT_EQ(box.zmax, 0);
    // A NaN z keeps the whole point out of an empty box, its valid x and y too.
    box.merge(1, 2, nan);
    EXPECT_TRUE(box.is_empty());
    box.merge(1, 2, 3);
    box.merge(0, 5, 4);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.ymax, 5);
    EXPECT_EQ(box.zmax, 4);

    // Here only z is unset, so the first z merged starts that range at 7 to 7.
    Envelope_3D no_z(0, 0, nan, 1, 1, nan);
    no_z.merge(0.5, 0.5, 7);
    EXPECT_EQ(no_z.zmin, 7);
    EXPECT_EQ(no_z.zmax, 7);

    Envelope_3D reversed(5, 0, 9, 1, 2, 3);
    reversed.normalize();
    EXPECT_EQ(reversed.xmin, 1);
    EXPECT_EQ(reversed.zmin, 3);
    EXPECT_EQ(reversed.zmax, 9);
    // A NaN in y empties the box, and one in z below leaves zmin NaN.
    Envelope_3D bad_y(0, 0, 0, 1, nan, 1);
    bad_y.normalize();
    EXPECT_TRUE(bad_y.is_empty());
    Envelope_3D bad_z(0, 0, 0, 1, 1, nan);
    bad_z.normalize();
    EXPECT_TRUE(std::isnan(bad_z.zmin));

    // The first point has a NaN x and is passed over, so the range starts from the second. The
    // repeated points fill the array up to eight.
    const Point_3D corners[8]
        = { { nan, 0, 0 }, { 1, 1, 1 }, { 2, -1, 0 }, { 0, 0, 5 }, { 1, 1, 1 }, { 1, 1, 1 }, { 1, 1, 1 }, { 1, 1, 1 } };
    Envelope_3D from;
    from.set_from_points(corners);
    EXPECT_EQ(from.xmin, 0);
    EXPECT_EQ(from.xmax, 2);
    EXPECT_EQ(from.ymin, -1);
    EXPECT_EQ(from.zmax, 5);
}

} // namespace Envelope_2D_test
