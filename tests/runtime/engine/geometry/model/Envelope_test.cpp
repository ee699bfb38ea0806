/*
 * Covers the envelope's rectangle and its attribute intervals: construction, merging, corner and
 * bound queries, copying and transformation. An envelope carries a vertex description, and
 * operations such as merging or a 3D transformation can widen it, with new attributes starting at
 * their defaults. Much of what is checked concerns the empty state, where some queries throw and
 * others hand back an empty result. Bounds are compared exactly, because the inputs are small
 * numbers that doubles represent without error.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Envelope_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expect_bounds(const Envelope& e, double xmin, double ymin, double xmax, double ymax)
{
    Envelope_2D r;
    e.query_envelope_2D(r);
    EXPECT_EQ(r.xmin, xmin);
    EXPECT_EQ(r.ymin, ymin);
    EXPECT_EQ(r.xmax, xmax);
    EXPECT_EQ(r.ymax, ymax);
}

TEST(Envelope, construction_and_measures)
{
    // Corners may come in either order: x runs from 5 to 1 and is stored as 1 to 5.
    expect_bounds(Envelope(5, 0, 1, 2), 1, 0, 5, 2);
    EXPECT_TRUE(Envelope(0, 0, nan, 1).is_empty());
    // The cast selects the constructor that takes a description.
    EXPECT_THROW(Envelope(static_cast<const Vertex_description*>(nullptr)), Invalid_argument_exception);
    EXPECT_EQ(Envelope().calculate_area_2D(), 0);
    EXPECT_EQ(Envelope(0, 0, 4, 2).calculate_area_2D(), 8);
    EXPECT_EQ(Envelope(0, 0, 4, 2).calculate_length_2D(), 12);
    Envelope shrink(0, 0, 4, 2);
    // Each side moves in by 3, so the width 4 becomes -2, and a negative width empties the
    // envelope rather than swapping its sides.
    shrink.inflate(-3, 0);
    EXPECT_TRUE(shrink.is_empty());
    Envelope moved(0, 0, 4, 2);
    // The size is kept: half sizes 2 and 1 around (10, 10) give 8 to 12 and 9 to 11.
    moved.center_at({ 10, 10 });
    expect_bounds(moved, 8, 9, 12, 11);
}

TEST(Envelope, merging_points)
{
    Envelope e;
    // An empty envelope collapses onto the first point; a union with leftover bounds would give a
    // larger box.
    e.merge(Point(2, 3));
    expect_bounds(e, 2, 3, 2, 3);
    e.merge(Point(5, 1));
    expect_bounds(e, 2, 1, 5, 3);
    // An empty point must leave the bounds unchanged.
    e.merge(Point());
    expect_bounds(e, 2, 1, 5, 3);

    Envelope with_m(0, 0, 1, 1);
    with_m.add_attribute(Semantics::m);
    // m defaults to NaN, which means no value yet, so the first merged m sets both ends instead of
    // spreading NaN through a minimum or maximum.
    const Envelope_1D unset = with_m.query_interval(Semantics::m, 0);
    EXPECT_TRUE(std::isnan(unset.vmin) && std::isnan(unset.vmax));
    Point p(0.5, 0.5);
    p.set_m(3);
    with_m.merge(p);
    EXPECT_EQ(with_m.query_interval(Semantics::m, 0).vmin, 3);
    EXPECT_EQ(with_m.query_interval(Semantics::m, 0).vmax, 3);
    p.set_m(-1);
    with_m.merge(p);
    EXPECT_EQ(with_m.query_interval(Semantics::m, 0).vmin, -1);

    // A point's semantics are added to the envelope.
    Envelope plain(0, 0, 1, 1);
    Point z_point(4, 4, 7);
    // z is first added with its default interval 0 to 0 and then widened by 7, so the result is 0
    // to 7 and not 7 to 7.
    plain.merge(z_point);
    EXPECT_TRUE(plain.has_attribute(Semantics::z));
    EXPECT_EQ(plain.query_interval(Semantics::z, 0).vmax, 7);
    EXPECT_EQ(plain.query_interval(Semantics::z, 0).vmin, 0); // the default it had
}

TEST(Envelope, merging_envelopes)
{
    Envelope a(0, 0, 1, 1);
    // Setting an interval also adds the attribute, since the envelope was built with x and y only.
    a.set_interval(Semantics::z, 0, 5, 6);
    Envelope b(2, 2, 3, 3);
    b.set_interval(Semantics::z, 0, 1, 2);
    a.merge(b);
    expect_bounds(a, 0, 0, 3, 3);
    EXPECT_EQ(a.query_interval(Semantics::z, 0).vmin, 1);
    EXPECT_EQ(a.query_interval(Semantics::z, 0).vmax, 6);

    // An empty envelope takes the other's intervals, not a union with its
    // defaults.
    Envelope empty;
    empty.merge(b);
    expect_bounds(empty, 2, 2, 3, 3);
    EXPECT_EQ(empty.query_interval(Semantics::z, 0).vmin, 1);
    EXPECT_EQ(empty.query_interval(Semantics::z, 0).vmax, 2);
}

TEST(Envelope, bounds_intervals_and_corners)
{
    Envelope e(0, 0, 4, 2);
    Point corner;
    // Corners count from the lower left by way of the upper left: 0 is (xmin, ymin), 1 is (xmin,
    // ymax) and 2 is (xmax, ymax).
    e.query_corner(2, corner);
    EXPECT_EQ(corner.get_xy(), Point_2D(4, 2));
    e.query_corner(1, corner);
    EXPECT_EQ(corner.get_xy(), Point_2D(0, 2));
    EXPECT_THROW(e.query_corner(4, corner), Out_of_range_exception);
    EXPECT_THROW(e.query_corner(-1, corner), Out_of_range_exception);

    e.set_interval(Semantics::z, 0, 20, 10); // normalised
    Point center;
    e.query_center(center);
    EXPECT_EQ(center.get_xy(), Point_2D(2, 1));
    // The centre takes the middle of the interval, (10 + 20) / 2.
    EXPECT_EQ(center.get_z(), 15);
    e.query_corner(3, corner);
    // A corner carries one end of the interval, not its middle: corner 3 gets the upper end and
    // corner 0 the lower.
    EXPECT_EQ(corner.get_z(), 20);
    e.query_corner(0, corner);
    EXPECT_EQ(corner.get_z(), 10);

    // Arguments are the end (0 lower, 1 upper), the semantics and the ordinate, so this reads
    // ymax.
    EXPECT_EQ(e.query_interval_bound(1, Semantics::position, 1), 2);
    EXPECT_TRUE(std::isnan(e.query_interval_bound(0, Semantics::m, 0))); // absent: the default
    // z has one ordinate and position has two, so index 1 here and index 2 below are the first
    // invalid ones.
    EXPECT_THROW(e.query_interval_bound(0, Semantics::z, 1), Out_of_range_exception);
    EXPECT_THROW(e.set_interval(Semantics::position, 2, 0, 1), Out_of_range_exception);

    Envelope empty_z(0, 0, 1, 1);
    empty_z.add_attribute(Semantics::z);
    empty_z.set_empty();
    // With an attribute besides position, an empty envelope throws. With x and y only, as below,
    // it empties the point passed in.
    EXPECT_THROW(empty_z.query_corner(0, corner), Empty_geometry_exception);
    Envelope empty_xy;
    Point nan_corner(1, 1);
    empty_xy.query_corner(0, nan_corner);
    EXPECT_TRUE(nan_corner.is_empty());
    Point emptied(1, 1);
    empty_xy.query_center(emptied);
    EXPECT_TRUE(emptied.is_empty());
}

TEST(Envelope, empty_envelope_queries)
{
    Envelope e;
    Envelope_3D box;
    EXPECT_THROW(e.query_envelope_3D(box), Empty_geometry_exception);
    EXPECT_THROW(e.query_interval(Semantics::position, 0), Empty_geometry_exception);
    // Starts non-empty to prove that the query overwrites it; unlike the 3D query, the 2D one
    // reports emptiness instead of throwing.
    Envelope_2D r(0, 0, 1, 1);
    e.query_envelope_2D(r);
    EXPECT_TRUE(r.is_empty());
    EXPECT_FALSE(e.contains(Point(0, 0)));
    EXPECT_FALSE(Envelope(0, 0, 1, 1).contains(Point()));
    // The boundary counts as inside.
    EXPECT_TRUE(Envelope(0, 0, 1, 1).contains(Point(1, 1)));

    Envelope z;
    // z is given as 5 to 3 and must be stored in order, as 3 to 5.
    z.set_envelope_3D({ 0, 0, 5, 1, 1, 3 });
    z.query_envelope_3D(box);
    EXPECT_EQ(box.zmin, 3);
    EXPECT_EQ(box.zmax, 5);
    Envelope no_z(0, 0, 1, 1);
    // The box still holds 3 to 5 from the query above, so the zeros show that the default z is
    // written.
    no_z.query_envelope_3D(box);
    EXPECT_EQ(box.zmin, 0);
    EXPECT_EQ(box.zmax, 0);
}

TEST(Envelope, copy_swap_equality_and_transformation)
{
    Envelope source(0, 0, 2, 2);
    source.set_interval(Semantics::m, 0, 1, 3);
    Envelope destination(5, 5, 6, 6);
    destination.add_attribute(Semantics::z);
    // Copying replaces the description instead of merging it, so the destination loses its z and
    // gains m.
    source.copy_to(destination);
    EXPECT_EQ(destination.get_description(), source.get_description());
    EXPECT_TRUE(destination.equals(source));
    EXPECT_FALSE(destination.has_attribute(Semantics::z));
    Point point;
    EXPECT_THROW(source.copy_to(point), Invalid_argument_exception);
    EXPECT_THROW(source.swap(point), Invalid_argument_exception);

    Envelope other(1, 1, 2, 2);
    other.swap(destination);
    EXPECT_TRUE(other.equals(source));
    expect_bounds(destination, 1, 1, 2, 2);
    EXPECT_TRUE(Envelope(0, 0, 1, 1).equals(Envelope(0, 0, 1.05, 1), 0.1));
    EXPECT_FALSE(Envelope(0, 0, 1, 1).equals(Envelope(0, 0, 1.05, 1)));
    EXPECT_TRUE(Envelope().equals(Envelope()));
    EXPECT_TRUE(source.clone()->equals(source));
    EXPECT_TRUE(Envelope(source).equals(source));
    // The 16 bytes are the two doubles of the m interval.
    EXPECT_EQ(source.estimate_memory_size(), int(sizeof(Envelope) + 16));

    Transformation_3D lift;
    lift.zd = 10;
    Envelope flat(0, 0, 1, 1);
    // z is missing, so it is added at its default 0 and then raised to 10.
    flat.apply_transformation(lift);
    EXPECT_EQ(flat.query_interval(Semantics::z, 0).vmin, 10);
    Transformation_2D mirror;
    mirror.xx = -1;
    // Mirroring turns x from 0 to 1 into 0 to -1, so the ends have to be put back in order.
    flat.apply_transformation(mirror);
    expect_bounds(flat, -1, 0, 0, 1);
    Envelope empty;
    empty.apply_transformation(lift);
    EXPECT_TRUE(empty.is_empty());
}

} // namespace Envelope_test
