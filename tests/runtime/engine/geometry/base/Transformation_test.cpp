/*
 * Checks affine transformations in the plane and in space: the order of their coefficients in
 * memory, rotation, composition, inversion, fitting to three point pairs, and the mapping of point
 * arrays and envelopes. Cases set a few coefficients of a default transformation, which is the
 * identity, and compare mapped points or, through expect_values, the six coefficients. The 3D type
 * appears for its layout, its overlap check and its envelopes.
 */
#include "geometry/base/Transformation_2D.h"
#include "geometry/base/Transformation_3D.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace Transformation_test {

using Vexa_runtimecore::Common::Out_of_range_exception;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Envelope_3D;
using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Geometry::Point_3D;
using Vexa_runtimecore::Geometry::Transformation_2D;
using Vexa_runtimecore::Geometry::Transformation_3D;

const double pi = std::acos(-1.0);

// Takes the coefficients in their order in memory, the x row and then the y row, so a call reads
// like a brace initializer. EXPECT_DOUBLE_EQ allows a few units in the last place, and treats -0
// and 0 as equal.
void expect_values(const Transformation_2D& t, double xx, double xy, double xd, double yx, double yy, double yd)
{
    EXPECT_DOUBLE_EQ(t.xx, xx);
    EXPECT_DOUBLE_EQ(t.xy, xy);
    EXPECT_DOUBLE_EQ(t.xd, xd);
    EXPECT_DOUBLE_EQ(t.yx, yx);
    EXPECT_DOUBLE_EQ(t.yy, yy);
    EXPECT_DOUBLE_EQ(t.yd, yd);
}

TEST(Transformation_2D, layout_identity_and_rotation)
{
    static_assert(offsetof(Transformation_2D, xx) == 0 && offsetof(Transformation_2D, xy) == 8
        && offsetof(Transformation_2D, xd) == 16 && offsetof(Transformation_2D, yx) == 24
        && offsetof(Transformation_2D, yy) == 32 && offsetof(Transformation_2D, yd) == 40);
    // In 3D the doubles run in groups of four that end with the shift, xd at 24, yd at 56 and zd
    // at 88, so xy opens the second group instead of following xx as it does in 2D.
    static_assert(offsetof(Transformation_3D, xd) == 24 && offsetof(Transformation_3D, xy) == 32
        && offsetof(Transformation_3D, yd) == 56 && offsetof(Transformation_3D, xz) == 64
        && offsetof(Transformation_3D, zd) == 88);
    expect_values(Transformation_2D(), 1, 0, 0, 0, 1, 0);

    Transformation_2D r;
    r.set_rotate(pi / 2);
    const Point_2D p = r.transform_xy(1, 0);
    // The cosine of the rounded pi / 2 is not exactly zero, hence the tolerance.
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    Transformation_2D composed;
    composed.rotate(pi / 2);
    expect_values(composed, r.xx, r.xy, r.xd, r.yx, r.yy, r.yd);
}

TEST(Transformation_2D, multiply_applies_this_first)
{
    Transformation_2D scale;
    scale.xx = 2;
    scale.yy = 2;
    Transformation_2D shift;
    shift.xd = 1;
    Transformation_2D t = scale;
    // (3, 4) becomes (6, 8), then (7, 8); in the other order it becomes (4, 4), then (8, 8).
    t.multiply(shift); // scale, then shift
    const Point_2D p = t.transform_xy(3, 4);
    EXPECT_EQ(p, Point_2D(7, 8));
    t = shift;
    t.multiply(scale); // shift, then scale
    EXPECT_EQ(t.transform_xy(3, 4), Point_2D(8, 8));
}

TEST(Transformation_2D, invert)
{
    Transformation_2D t { 2, 0, 1, 0, 4, 1 };
    t.invert();
    // The matrix maps (1, 1) to (2 * 1 + 1, 4 * 1 + 1) = (3, 5), so its inverse must lead back.
    EXPECT_EQ(t.transform_xy(3, 5), Point_2D(1, 1));
    // The determinant is 1 * 4 - 2 * 2 = 0: without an inverse, all six coefficients become zero,
    // the shift included.
    Transformation_2D singular { 1, 2, 3, 2, 4, 5 };
    singular.invert();
    expect_values(singular, 0, 0, 0, 0, 0, 0);
}

TEST(Transformation_2D, fit_through_three_points)
{
    const Point_2D from[3] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    const Point_2D to[3] = { { 1, 1 }, { 3, 1 }, { 1, 4 } };
    Transformation_2D t;
    EXPECT_TRUE(t.initialize_from_points(from, to));
    // The image of the origin gives the shift (1, 1); the other two images less that shift, (2, 0)
    // and (0, 3), give the scales.
    expect_values(t, 2, 0, 1, 0, 3, 1);

    const Point_2D collinear[3] = { { 0, 0 }, { 1, 1 }, { 2, 2 } };
    Transformation_2D flat;
    EXPECT_FALSE(flat.initialize_from_points(collinear, to));
    expect_values(flat, 0, 0, 0, 0, 0, 0);
}

TEST(Transformation_2D, checked_point_array_ranges)
{
    Transformation_2D t;
    t.xd = 1;
    Point_2D points[4] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } };
    try {
        t.transform(points, 3, points + 1);
        ADD_FAILURE() << "overlapping destination accepted";
    } catch (const Out_of_range_exception& e) {
        EXPECT_EQ(e.message(), "invalid range in checked_transform");
    }
    t.transform(points, 4, points); // in place
    // Also shows that the rejected call wrote nothing here: (3, 3) has been shifted just once.
    EXPECT_EQ(points[3], Point_2D(4, 3));
    t.transform(points + 1, 3, points); // destination before the source
    EXPECT_EQ(points[0], Point_2D(3, 1));
    EXPECT_EQ(points[2], Point_2D(5, 3));
    // With no points to move, the same forward destination is accepted.
    t.transform(points, 0, points + 1);

    Transformation_3D t3;
    Point_3D p3[2] = {};
    EXPECT_THROW(t3.transform(p3, 2, p3 + 1), Out_of_range_exception);
}

TEST(Transformation_2D, envelopes_take_the_box_of_their_mapped_corners)
{
    Transformation_2D r;
    r.set_rotate(pi / 4);
    Envelope_2D e(0, 0, 2, 2);
    r.transform_envelope(e);
    // The corners map to (0, 0), (h, h), (0, 2h) and (-h, h), which span the box expected below.
    const double h = std::sqrt(2.0);
    EXPECT_NEAR(e.xmin, -h, 1e-15);
    EXPECT_NEAR(e.xmax, h, 1e-15);
    EXPECT_NEAR(e.ymin, 0, 1e-15);
    EXPECT_NEAR(e.ymax, 2 * h, 1e-15);
    Envelope_2D empty;
    r.transform_envelope(empty);
    EXPECT_TRUE(empty.is_empty());

    // Exchanges x and z and leaves y alone, so the z range 10 to 20 becomes the x range.
    Transformation_3D swap_xz;
    swap_xz.xx = 0;
    swap_xz.xz = 1;
    swap_xz.zz = 0;
    swap_xz.zx = 1;
    Envelope_3D box(0, 0, 10, 1, 2, 20);
    swap_xz.transform_envelope(box);
    EXPECT_EQ(box.xmin, 10);
    EXPECT_EQ(box.xmax, 20);
    EXPECT_EQ(box.zmin, 0);
    EXPECT_EQ(box.zmax, 1);
    EXPECT_EQ(box.ymax, 2);
    Envelope_3D empty_box;
    swap_xz.transform_envelope(empty_box);
    EXPECT_TRUE(empty_box.is_empty());
}

} // namespace Transformation_test
