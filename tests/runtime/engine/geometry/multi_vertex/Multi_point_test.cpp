/*
 * Puts a Multi_point through growth by single points, by insertion and by a range of another
 * geometry, then through copying, cloning, swapping and general queries. Each test builds its own
 * geometries, so the tests depend on no order among themselves. Several refused calls are followed
 * by a read of the count, the state flag or the implementation pointer, because a throw has to
 * leave the geometry as it was.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_point_impl.h"
#include "geometry/multi_vertex/Polyline.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Multi_point_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// Setting m after construction gives this point an attribute that a plain Point(x, y) lacks, which
// is what makes the multipoint merge descriptions when it is added.
Point point_with_m(double x, double y, double m)
{
    Point p(x, y);
    p.set_m(m);
    return p;
}

TEST(Multi_point, adding_an_empty_point_is_refused_before_the_count_grows)
{
    Multi_point points;
    points.add(Point(1, 2));
    // Taken after the first add, so a later difference can only come from the refused one.
    const int flag = points.get_state_flag();
    try {
        points.add(Point());
        ADD_FAILURE() << "an empty point was added";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "");
    }
    EXPECT_EQ(points.get_point_count(), 1) << "no phantom vertex";
    EXPECT_EQ(points.get_state_flag(), flag) << "nothing changed";
    // The next good point has to land at index 1; a count raised before the refusal would have
    // pushed it to index 2.
    points.add(Point(3, 4));
    EXPECT_EQ(points.get_point_count(), 2);
    EXPECT_EQ(points.get_xy(1), Point_2D(3, 4));
}

TEST(Multi_point, added_and_inserted_points_bring_their_attributes)
{
    Multi_point points;
    points.add(Point(0, 0));
    points.add(point_with_m(1, 1, 7));
    EXPECT_TRUE(points.has_attribute(Semantics::m)) << "descriptions merge";
    // Vertex 0 was stored before m existed, so the merge fills its m with NaN. NaN is unequal to
    // itself, hence isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(points.get_attribute_as_dbl(Semantics::m, 0, 0)));
    EXPECT_EQ(points.get_attribute_as_dbl(Semantics::m, 1, 0), 7.0);

    points.insert_point(0, Point(-1, -1));
    // Index -1 means append: with three vertices present, the point becomes vertex 3.
    points.insert_point(-1, point_with_m(9, 9, 3));
    EXPECT_EQ(points.get_point_count(), 4);
    EXPECT_EQ(points.get_xy(0), Point_2D(-1, -1));
    EXPECT_TRUE(std::isnan(points.get_attribute_as_dbl(Semantics::m, 0, 0))) << "the default of a missing m";
    EXPECT_EQ(points.get_xy(3), Point_2D(9, 9));
    EXPECT_EQ(points.get_attribute_as_int(Semantics::m, 3, 0), 3);
    // With four vertices, 5 lies beyond even the append position 4.
    EXPECT_THROW(points.insert_point(5, Point(0, 0)), Out_of_range_exception);

    points.remove_point(0);
    EXPECT_EQ(points.get_xy(0), Point_2D(0, 0));
    // Three vertices remain, so 3 is the first index past the end, and -1 has no append meaning
    // for a removal.
    for (int i : { -1, 3 })
        EXPECT_THROW(points.remove_point(i), Out_of_range_exception) << i;
    EXPECT_EQ(points.get_point_count(), 3);
}

TEST(Multi_point, add_points_takes_a_range_of_any_multi_vertex_geometry)
{
    Polyline polyline(get_default_vertex_description_3D());
    polyline.start_path(0, 0);
    polyline.line_to(1, 0);
    polyline.line_to(2, 0);
    polyline.set_attribute(Semantics::z, 2, 0, 5.0);
    Multi_point points;
    // An end of -1 reads to the last vertex. Source vertices 1 and 2 become 0 and 1 here, so the z
    // of 5 set on source vertex 2 is read back at index 1.
    points.add_points(polyline, 1, -1);
    EXPECT_EQ(points.get_point_count(), 2);
    EXPECT_EQ(points.get_xy(0), Point_2D(1, 0));
    EXPECT_EQ(points.get_xyz(1).z, 5.0);
    EXPECT_TRUE(points.has_attribute(Semantics::z));
    // The start lies behind the end, which is refused before any vertex is added.
    EXPECT_THROW(points.add_points(polyline, 2, 1), Invalid_argument_exception);
    EXPECT_EQ(points.get_point_count(), 2);
}

TEST(Multi_point, copies_clones_and_swaps_with_multipoints_only)
{
    Multi_point points;
    points.add(Point(1, 1));
    points.add(Point(2, 2));

    Polyline polyline;
    Point point(0, 0);
    EXPECT_THROW(points.copy_to(polyline), Invalid_argument_exception);
    EXPECT_THROW(points.copy_to(point), Invalid_argument_exception) << "a point has no implementation";
    Multi_point target;
    points.copy_to(target);
    EXPECT_TRUE(target.equals(points));
    // A bare implementation is accepted as a copy target, although swap refuses it further down.
    Multi_point_impl bare;
    points.copy_to(bare);
    EXPECT_EQ(bare.get_point_count(), 2);

    const auto copy = points.clone();
    EXPECT_EQ(copy->get_type(), 8710);
    // The clone has an implementation of its own, so equality below rests on content and not on a
    // shared pointer.
    EXPECT_NE(copy->get_impl(), points.get_impl());
    EXPECT_TRUE(copy->equals(points));
    EXPECT_FALSE(points.equals(polyline));

    Multi_point other;
    other.add(Point(5, 5));
    // The addresses are noted before the swap because it exchanges whole implementations;
    // comparing vertices alone would not tell that from a copy.
    const Multi_vertex_geometry_impl* mine = points.get_impl();
    const Multi_vertex_geometry_impl* theirs = other.get_impl();
    points.swap(other);
    EXPECT_EQ(points.get_impl(), theirs);
    EXPECT_EQ(other.get_impl(), mine);
    EXPECT_THROW(points.swap(bare), Invalid_argument_exception) << "an implementation is not a handle";
    EXPECT_THROW(points.swap(polyline), Invalid_argument_exception);
    EXPECT_EQ(points.get_impl(), theirs);
}

TEST(Multi_point, shared_slots_answer_for_the_implementation)
{
    Multi_point points(get_default_vertex_description_3D());
    EXPECT_EQ(points.get_type(), 8710);
    EXPECT_EQ(points.get_dimension(), 0);
    EXPECT_TRUE(points.is_empty());
    points.reserve(100);
    // Reserving raises the capacity only; the geometry still counts as empty.
    EXPECT_GE(points.get_impl()->get_reserved_count(), 100);
    EXPECT_TRUE(points.is_empty());
    points.add(Point(1, 2, 3));
    points.add(Point(4, 6, 9));
    EXPECT_EQ(points.calculate_area_2D(), 0.0);
    EXPECT_EQ(points.calculate_length_2D(), 0.0);
    EXPECT_EQ(points.get_boundary(), nullptr);
    EXPECT_EQ(points.estimate_memory_size(), points.get_impl()->estimate_memory_size() + 8);
    EXPECT_EQ(points.hash(), points.get_impl()->hash());
    Envelope_1D z = points.query_interval(Semantics::z, 0);
    EXPECT_EQ(z.vmin, 3.0);
    EXPECT_EQ(z.vmax, 9.0);
    Point_2D xy[4];
    // There is room for four points, but the range from 0 to the end holds two, so the result is
    // 2.
    EXPECT_EQ(points.query_coordinates_2D(xy, 4, 0, -1), 2);
    EXPECT_EQ(xy[1], Point_2D(4, 6));

    // Only the offsets are set, so (1, 2) moves to (2, 3) with no scaling or rotation.
    Transformation_2D shift;
    shift.xd = 1;
    shift.yd = 1;
    points.apply_transformation(shift);
    EXPECT_EQ(points.get_xy(0), Point_2D(2, 3));
    // Read again after the edits above, since touch is expected to add exactly one to the current
    // value.
    const int flag = points.get_state_flag();
    points.touch();
    EXPECT_EQ(points.get_state_flag(), flag + 1);
    EXPECT_EQ(points.get_impl()->get_state_flag(), flag + 1) << "one flag, the implementation's";
    points.set_empty();
    EXPECT_TRUE(points.is_empty());
}

} // namespace Multi_point_test
