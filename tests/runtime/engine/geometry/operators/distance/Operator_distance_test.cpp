/*
 * Runs the distance operator on small shapes whose answers can be worked out by hand, and checks
 * the number it returns and the records it fills for the two sides. The calls go through one
 * factory-held operator, mostly by way of a helper that supplies a NaN cap, meaning no limit. A
 * record names a point, a vertex index and a parameter t; where a call must leave it alone, it
 * starts from a sentinel value and is compared with that afterwards. The cases cover empty input,
 * containment, crossings, caps, refused geometry types, cancellation through a tracker, and
 * implementation objects passed in place of their handles.
 */
#include "geometry/operators/distance/Operator_distance.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/distance/Closest_point_info.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include "geometry/support/Coordinate_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Operator_distance_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;

// Serves two purposes: as a cap it sets no limit, and as an expected t it stands for a point that
// lies on no segment.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

using Path = Testing::Coordinate_list;
using Testing::make;
using Testing::make_multi_point;

Operator_distance& distance()
{
    return static_cast<Operator_distance&>(
        *Operator_factory_local::get_instance()->get_operator(Operator_type::Distance));
}

// A record no search writes.
const Closest_point_info untouched { { -7, -7 }, -7, -7 };

// The comparisons are exact, so callers pick coordinates whose results are representable doubles;
// the curve tests use EXPECT_NEAR instead.
void expect_record(const Closest_point_info& r, Point_2D point, int vertex, double t)
{
    EXPECT_EQ(r.point, point);
    EXPECT_EQ(r.vertex_index, vertex);
    // NaN is unequal to itself, so EXPECT_EQ would fail even when both values are NaN; an expected
    // NaN needs its own check.
    if (std::isnan(t))
        EXPECT_TRUE(std::isnan(r.t)) << r.t;
    else
        EXPECT_EQ(r.t, t);
}

// The cap comes before the records here but last in execute, and no tracker is passed. A null
// record pointer means the caller doesn't want that side.
double measure(const Geometry& a, const Geometry& b, double cap = nan, Closest_point_info* n1 = nullptr,
    Closest_point_info* n2 = nullptr)
{
    return distance().execute(a, b, nullptr, n1, n2, cap);
}

TEST(Operator_distance, is_the_factory_operator_of_code_10100)
{
    const auto op = Operator_factory_local::get_instance()->get_operator(Operator_type::Distance);
    EXPECT_EQ(static_cast<int>(op->get_type()), 10100);
}

TEST(Operator_distance, an_empty_side_gives_nan_and_writes_nothing)
{
    const Point empty_point;
    const Polygon empty_polygon;
    const Envelope empty_envelope;
    const Envelope envelope(0, 0, 1, 1);
    const auto line = make<Polyline>({ { { 0, 0 }, { 1, 1 } } });
    const Line segment(0, 0, 1, 1);
    // The last pair holds a lone segment, a type that is refused with an exception against a
    // non-empty point. Here it gives NaN, so emptiness has to be decided before the type is
    // refused.
    const std::pair<const Geometry*, const Geometry*> pairs[] = {
        { &empty_point, line.get() },
        { line.get(), &empty_polygon },
        { &empty_polygon, &empty_envelope },
        { &empty_envelope, &envelope },
        { &empty_point, &segment },
    };
    for (const auto& [a, b] : pairs) {
        Closest_point_info n1 = untouched;
        Closest_point_info n2 = untouched;
        EXPECT_TRUE(std::isnan(distance().execute(*a, *b, nullptr, &n1, &n2, nan)));
        // The reversed order goes through the short form of execute, which takes neither records
        // nor a cap.
        EXPECT_TRUE(std::isnan(distance().execute(*b, *a, nullptr)));
        expect_record(n1, untouched.point, untouched.vertex_index, untouched.t);
        expect_record(n2, untouched.point, untouched.vertex_index, untouched.t);
    }
}

TEST(Operator_distance, two_points_give_their_planar_distance_with_themselves_as_records)
{
    // The z values differ by 200 and must not count: the planar offsets are 3 and 4, so the
    // distance is 5.
    const Point a(1, 1, 100);
    const Point b(4, 5, -100);
    Closest_point_info n1;
    Closest_point_info n2;
    EXPECT_EQ(measure(a, b, nan, &n1, &n2), 5);
    expect_record(n1, { 1, 1 }, 0, 0);
    expect_record(n2, { 4, 5 }, 0, 0);
    EXPECT_EQ(distance().execute(b, a, nullptr), 5);
}

TEST(Operator_distance, a_point_inside_a_polygon_or_an_envelope_lies_at_0)
{
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    const Point inside(2, 3);
    Closest_point_info n1;
    Closest_point_info n2;
    EXPECT_EQ(measure(inside, *square, nan, &n1, &n2), 0);
    expect_record(n1, { 2, 3 }, 0, 0);
    // The polygon's record repeats the inside point itself. It lies on no segment of the ring,
    // hence vertex -1 and a NaN t, while the point's own record keeps vertex 0 and t 0.
    expect_record(n2, { 2, 3 }, -1, nan);
    EXPECT_EQ(measure(*square, inside, nan, &n1, &n2), 0);
    expect_record(n1, { 2, 3 }, -1, nan);
    expect_record(n2, { 2, 3 }, 0, 0);
    const Envelope envelope(0, 0, 10, 10);
    EXPECT_EQ(measure(envelope, inside), 0);
    // The gap runs from corner (1, 1) to corner (4, 5): 3 across and 4 up, so 5.
    EXPECT_EQ(measure(Envelope(0, 0, 1, 1), Envelope(4, 5, 6, 7)), 5);
    // In a hole the point lies outside, at its distance to the hole's ring.
    const auto holed
        = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, { { 1, 1 }, { 4, 1 }, { 4, 5 }, { 1, 5 } } });
    // The hole spans x 1 to 4 and y 1 to 5. From (2, 3) its left side is 1 away and the other
    // three sides are 2 away.
    EXPECT_EQ(measure(inside, *holed), 1);
}

TEST(Operator_distance, a_polygon_inside_another_lies_at_0_at_one_of_its_vertices)
{
    const auto outer = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    const auto inner = make<Polygon>({ { { 2, 2 }, { 2, 3 }, { 3, 3 } } });
    // Both orders must give the same records. Even the inner polygon, which owns the vertex (2,
    // 3), gets -1 and NaN, because the 0 comes from containment and not from a pair of segments.
    for (const bool swapped : { false, true }) {
        Closest_point_info n1;
        Closest_point_info n2;
        const Geometry& a = swapped ? static_cast<const Geometry&>(*inner) : *outer;
        const Geometry& b = swapped ? static_cast<const Geometry&>(*outer) : *inner;
        EXPECT_EQ(measure(a, b, nan, &n1, &n2), 0);
        // The end of the inner ring's first segment.
        expect_record(n1, { 2, 3 }, -1, nan);
        expect_record(n2, { 2, 3 }, -1, nan);
    }
}

TEST(Operator_distance, crossing_lines_meet_at_0_with_the_parameters_of_their_crossing)
{
    const auto a = make<Polyline>({ { { 0, 0 }, { 4, 4 } } });
    // The first path lies away from the crossing and takes vertices 0 and 1. The crossing segment
    // therefore starts at vertex 2, which shows that the index counts through the whole geometry
    // and doesn't restart with each path.
    const auto b = make<Polyline>({ { { 9, 9 }, { 8, 8 } }, { { 0, 3 }, { 4, 1 } } });
    Closest_point_info n1;
    Closest_point_info n2;
    EXPECT_EQ(measure(*a, *b, nan, &n1, &n2), 0);
    expect_record(n1, { 2, 2 }, 0, 0.5);
    // Halfway from (0, 3) to (4, 1) is (2, 2), which is also halfway along the other line, so t is
    // 0.5 on both sides.
    expect_record(n2, { 2, 2 }, 2, 0.5);
}

// Equal vertex counts put geometry2 in the outer loop, and the first of the
// segments' four end projections wins: geometry2's start onto geometry1.
TEST(Operator_distance, parallel_lines_take_the_first_end_projection_of_the_outer_one)
{
    const auto lower = make<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    const auto upper = make<Polyline>({ { { 0, 1 }, { 10, 1 } } });
    Closest_point_info n1;
    Closest_point_info n2;
    EXPECT_EQ(measure(*lower, *upper, nan, &n1, &n2), 1);
    // Every point of one line is 1 away from the other, so the distance alone can't tell which
    // pair won. Taking the far ends instead would give x = 10 and t = 1.
    expect_record(n1, { 0, 0 }, 0, 0);
    expect_record(n2, { 0, 1 }, 0, 0);
    EXPECT_EQ(measure(*upper, *lower, nan, &n1, &n2), 1);
    expect_record(n1, { 0, 1 }, 0, 0);
    expect_record(n2, { 0, 0 }, 0, 0);
}

TEST(Operator_distance, a_multipoint_against_a_multipath_records_each_side_as_its_own)
{
    const auto points = make_multi_point({ { 20, 20 }, { 5, -2 }, { -3, 0 } });
    const auto line = make<Polyline>({ { { 0, 0 }, { 10, 0 } } });
    Closest_point_info n1;
    Closest_point_info n2;
    // (5, -2) is 2 from the line, (-3, 0) is 3 from its start and (20, 20) is over 22 from its
    // end. For the multipoint the record's index is the number of the point and t is 0.
    EXPECT_EQ(measure(*points, *line, nan, &n1, &n2), 2);
    expect_record(n1, { 5, -2 }, 1, 0);
    expect_record(n2, { 5, 0 }, 0, 0.5);
    const auto others = make_multi_point({ { 0, 9 }, { 3, 4 }, { 9, 9 }, { 6, 8 } });
    // The records still hold the previous answer, so this call has to overwrite both. (3, 4) is 5
    // from the origin; the nearest of the others, (0, 9), is 9 away.
    EXPECT_EQ(measure(*others, *make_multi_point({ { 0, 0 }, { 50, 50 } }), nan, &n1, &n2), 5);
    expect_record(n1, { 3, 4 }, 1, 0);
    expect_record(n2, { 0, 0 }, 0, 0);
}

TEST(Operator_distance, a_cap_keeps_only_distances_below_it)
{
    const Point origin(0, 0);
    const auto line = make<Polyline>({ { { -5, 3 }, { 5, 3 } } });
    const auto far_line = make<Polyline>({ { { -5, 7 }, { 5, 7 } } });
    EXPECT_EQ(measure(origin, *line, 5), 3);
    EXPECT_TRUE(std::isnan(measure(origin, *far_line, 5)));
    Closest_point_info n1 = untouched;
    // The distance is exactly the cap. The comparison is strict, so nothing is found and the
    // record stays as it was.
    EXPECT_TRUE(std::isnan(measure(origin, Point(3, 4), 5, &n1)));
    expect_record(n1, untouched.point, untouched.vertex_index, untouched.t);
    // nextafter gives the smallest double above 5, the tightest cap that still admits a distance
    // of 5.
    EXPECT_EQ(measure(origin, Point(3, 4), std::nextafter(5.0, 6.0)), 5);
    // A negative cap shuts out even two equal points at distance 0. Negative infinity acts like
    // any other negative cap, while positive infinity sets no limit.
    for (const double negative : { -1.0, -infinity })
        EXPECT_TRUE(std::isnan(measure(origin, Point(0, 0), negative)));
    EXPECT_EQ(measure(origin, *far_line, infinity), 7);
}

// A cap below every segment's distance from the points skips every segment,
// so the points are never measured; the ones inside the polygon lie at 0 all
// the same.
TEST(Operator_distance, points_deep_inside_a_polygon_lie_at_0_under_a_small_cap)
{
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } } });
    const auto points = make_multi_point({ { 40, 40 }, { 50, 50 } });
    Closest_point_info n1;
    Closest_point_info n2;
    // The nearest side is 40 away from (40, 40), far beyond the cap of 1, so the answer has to
    // come from the containment test.
    EXPECT_EQ(measure(*square, *points, 1, &n1, &n2), 0);
    expect_record(n1, { 40, 40 }, -1, nan);
    expect_record(n2, { 40, 40 }, 0, 0);
    // The cap doesn't apply to containment: 0 isn't below a cap of 0, yet it is returned.
    EXPECT_EQ(measure(*points, *square, 0, &n1, &n2), 0);
    expect_record(n1, { 40, 40 }, 0, 0);
    // Points outside get no such exception. The nearer one is about 70.7 from the corner (100,
    // 100), so the cap of 1 leaves NaN.
    EXPECT_TRUE(std::isnan(measure(*square, *make_multi_point({ { 150, 150 }, { 151, 150 } }), 1)));
}

TEST(Operator_distance, a_lone_segment_on_either_side_is_not_implemented)
{
    const Point point(0, 0);
    const Line line(1, 1, 2, 2);
    Cubic_bezier bezier;
    Elliptic_arc arc;
    // Each segment type is refused on either side, and passing a cap makes no difference.
    for (const Segment* s : std::initializer_list<const Segment*> { &line, &bezier, &arc }) {
        EXPECT_THROW(distance().execute(point, *s, nullptr), Not_implemented_exception);
        EXPECT_THROW(distance().execute(*s, point, nullptr, nullptr, nullptr, 0.5), Not_implemented_exception);
    }
}

TEST(Operator_distance, curves_in_two_multipaths_need_disjoint_envelopes)
{
    Cubic_bezier bezier;
    bezier.set_start_xy(0, 0);
    bezier.set_control_points({ 0, 10 }, { 10, 10 });
    bezier.set_end_xy(10, 0);
    Polyline curved;
    // Passing true makes the segment begin a new path. The cast is needed because the segment is
    // added through the implementation object behind the polyline.
    static_cast<Multi_path_impl&>(*curved.get_impl()).add_segment(bezier, true);
    // The line runs down x = 5 to y = 5, below the curve's top at 7.5, so the two envelopes
    // overlap and the call throws.
    const auto crossing = make<Polyline>({ { { 5, 20 }, { 5, 5 } } });
    EXPECT_THROW(measure(curved, *crossing), Internal_error_exception);
    // Apart, the distance comes from the four end projections: here the end
    // (5, 10) onto the curve, whose top is at (5, 7.5).
    const auto above = make<Polyline>({ { { 5, 30 }, { 5, 10 } } });
    Closest_point_info n1;
    Closest_point_info n2;
    EXPECT_NEAR(measure(curved, *above, nan, &n1, &n2), 2.5, 1e-12);
    // With its ends at y = 0 and both control points at y = 10, the curve at t = 0.5 has y = (3 *
    // 10 + 3 * 10) / 8 = 7.5. The projection onto a curve is compared with a tolerance.
    EXPECT_NEAR(n1.point.y, 7.5, 1e-12);
    EXPECT_NEAR(n1.t, 0.5, 1e-12);
    // (5, 10) is the second vertex of the vertical line, so its record names segment 0 with t = 1.
    expect_record(n2, { 5, 10 }, 0, 1);
    // A curve against points needs no intersection test.
    EXPECT_NEAR(measure(curved, Point(5, 5)), 2.5, 1e-12);
}

TEST(Operator_distance, without_any_segment_or_point_to_compare_nothing_is_found)
{
    Polyline lone_vertices;
    const Point_2D vertex(1, 1);
    // Builds a path of one vertex, which has no segment.
    static_cast<Multi_path_impl&>(*lone_vertices.get_impl()).insert_path(-1, &vertex, 0, 1, true);
    // The geometry must count as non-empty; otherwise the result would be the NaN of an empty side
    // and not the outcome of a search with nothing to compare.
    ASSERT_EQ(lone_vertices.get_point_count(), 1);
    Closest_point_info n1 = untouched;
    EXPECT_EQ(
        distance().execute(lone_vertices, *make<Polyline>({ { { 5, 5 }, { 6, 6 } } }), nullptr, &n1, nullptr, nan),
        infinity);
    expect_record(n1, untouched.point, untouched.vertex_index, untouched.t);
    // The same fruitless search under a finite cap gives NaN, where without a cap it gives
    // infinity.
    EXPECT_TRUE(std::isnan(measure(lone_vertices, *make<Polyline>({ { { 5, 5 }, { 6, 6 } } }), 100)));
}

// The state is shared between a test and the callback: the test keeps its own pointer, so it can
// read the count and switch cancelling on between calls.
struct Tracker_calls
{
    int calls = 0;
    bool cancel = false;
};

void on_progress(Progress_tracker* tracker)
{
    // The owner is cast without a check, so a tracker using this callback must own a
    // Tracker_calls.
    auto& state = *static_cast<Tracker_calls*>(tracker->owner.get());
    // Counting comes before the throw, so a cancelled call is counted too.
    ++state.calls;
    if (state.cancel)
        throw std::runtime_error("cancelled");
}

TEST(Operator_distance, the_tracker_is_called_once_and_its_exception_ends_the_call)
{
    const auto a = make<Polyline>({ { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 0 } } });
    const auto b = make<Polyline>({ { { 0, 5 }, { 1, 5 }, { 2, 5 }, { 3, 5 } } });
    auto state = std::make_shared<Tracker_calls>();
    Progress_tracker tracker;
    tracker.owner = state;
    tracker.callback = on_progress;
    EXPECT_EQ(distance().execute(*a, *b, &tracker), 5);
    EXPECT_EQ(state->calls, 1);
    state->cancel = true;
    Closest_point_info n1 = untouched;
    EXPECT_THROW(distance().execute(*a, *b, &tracker, &n1, nullptr, nan), std::runtime_error);
    // A call ended by the tracker leaves the caller's record unwritten.
    expect_record(n1, untouched.point, untouched.vertex_index, untouched.t);
    // One further callback, the one that threw, came from the cancelled call.
    EXPECT_EQ(state->calls, 2);
}

TEST(Operator_distance, implementation_objects_measure_like_their_handles)
{
    const auto square = make<Polygon>({ { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } } });
    const auto line = make<Polyline>({ { { 12, 5 }, { 20, 5 } } });
    // The cast to const Geometry& selects the const get_impl, whose result is itself a Geometry
    // that the operator accepts.
    const Geometry& square_impl = *static_cast<const Geometry&>(*square).get_impl();
    const Geometry& line_impl = *static_cast<const Geometry&>(*line).get_impl();
    // The square's right side at x = 10 is 2 from the line's start at (12, 5); the next check
    // shows that containment works on the implementation object as well.
    EXPECT_EQ(measure(square_impl, line_impl), 2);
    EXPECT_EQ(measure(square_impl, Point(5, 5)), 0);
}

} // namespace Operator_distance_test
