/*
 * Checks Elliptic_arc against values known from plane geometry: lengths, boxes, closest points,
 * crossings, affine maps and the stored form. Most cases build an arc from its ends, from a centre
 * with angles or from three points, and then query it. Where no closed answer is at hand, the arc
 * is tested against itself: lengths go to a parameter and back, and a mapped arc is compared with
 * the mapped points of its source. Exact comparisons mark values that must come back without
 * rounding, such as stored ends; tolerances mark computed ones.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Segment_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/process_counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Elliptic_arc_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

// Sweep angles are compared with this by exact equality, so it has to be the same double the arc
// works with.
const double pi = std::acos(-1.0);

// Counter-clockwise from (1, 0) to (-1, 0) about the origin.
void make_half_circle(Elliptic_arc& arc)
{
    // After the ends come two flags, then the centre, the semi-major axis, the ratio of the axes
    // and the rotation. The second flag true gives counter-clockwise travel. The first one matters
    // when the ends coincide, see construction_edge_cases.
    arc.construct_from_endpoints({ 1, 0 }, { -1, 0 }, false, true, { 0, 0 }, 1, 1, 0);
}

// The tolerance holds for x and y separately, not for the distance. A tolerance of 0 demands equal
// coordinates.
void expect_near(const Point_2D& p, const Point_2D& q, double tolerance)
{
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
}

TEST(Elliptic_arc, counter_clockwise_unit_half_circle)
{
    Elliptic_arc arc;
    make_half_circle(arc);
    EXPECT_EQ(arc.get_type(), 5124);
    EXPECT_EQ(arc.get_sweep_angle(), pi);
    EXPECT_EQ(arc.get_start_angle(), 0);
    // A sweep of exactly pi does not count as major: the counterclockwise flag has to stand alone.
    EXPECT_EQ(arc.get_flags(), Elliptic_arc::counterclockwise);
    EXPECT_DOUBLE_EQ(arc.calculate_length_2D(), pi);
    // The term is the integral of y dx. This arc runs from right to left above the x axis, so the
    // half disc's area pi / 2 comes out negative.
    EXPECT_DOUBLE_EQ(arc.calculate_area_term(), -pi / 2);
    Envelope_2D box;
    arc.query_envelope_2D(box);
    EXPECT_NEAR(box.xmin, -1, 1e-15);
    EXPECT_EQ(box.xmax, 1);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_NEAR(box.ymax, 1, 1e-15);
    // The loose box takes in the whole circle, so ymin is -1 although the arc itself stays at y >=
    // 0.
    arc.query_loose_envelope_2D(box);
    EXPECT_EQ(box.xmin, -1);
    EXPECT_EQ(box.ymin, -1);
    EXPECT_EQ(box.xmax, 1);
    EXPECT_EQ(box.ymax, 1);
    expect_near(arc.get_coord_2D(0.5), { 0, 1 }, 1e-15);
    expect_near(arc.get_mid_point(), { 0, 1 }, 1e-15);
    EXPECT_EQ(arc.get_coord_2D(1), Point_2D(-1, 0)); // the stored end, exactly
    // The tangent is the derivative by t, not a unit vector: t from 0 to 1 covers pi radians at
    // radius 1, hence length pi.
    expect_near(arc.get_tangent(0), { 0, pi }, 1e-15);
    EXPECT_EQ(arc.estimate_memory_size(), 56 + 104);
    EXPECT_TRUE(arc.is_curve());
    EXPECT_FALSE(arc.is_line());

    // Closest points: beyond the end without extrapolation, and the centre.
    EXPECT_EQ(arc.get_closest_coordinate({ -2, -1 }, false), 1);
    EXPECT_EQ(arc.get_closest_coordinate({ 0, 0 }, false), 0); // angle 0
    EXPECT_NEAR(arc.get_closest_coordinate({ 0, 5 }, false), 0.5, 1e-15);

    // Crossings with the horizontal line y = 0.5: two, ordered by x.
    double xs[2];
    double ts[2];
    // The circle has y = 0.5 at the angles pi / 6 and 5 pi / 6, so t is 1/6 and 5/6. Ordering by x
    // puts the larger t first.
    ASSERT_EQ(arc.intersection_with_axis(true, 0.5, xs, ts), 2);
    EXPECT_NEAR(xs[0], -std::sqrt(0.75), 1e-15);
    EXPECT_NEAR(ts[0], 5.0 / 6.0, 1e-15);
    EXPECT_NEAR(xs[1], std::sqrt(0.75), 1e-15);
    EXPECT_NEAR(ts[1], 1.0 / 6.0, 1e-15);
    EXPECT_TRUE(std::isnan(arc.x_at_y(-0.5, 0))); // the ellipse reaches it, the arc does not
    EXPECT_TRUE(std::isnan(arc.x_at_y(3, 0)));
    EXPECT_EQ(arc.x_at_y(0, 42), 42); // start y = end y

    EXPECT_THROW(arc.get_y_monotonic_parts(nullptr, 1), Invalid_argument_exception);
    Transformation_3D t3;
    Elliptic_arc copy;
    make_half_circle(copy);
    EXPECT_THROW(copy.apply_transformation(t3), Not_implemented_exception);
    double t[1];
    // The point is on the arc, but a non-null array with room for 0 results is refused instead of
    // being left unfilled.
    EXPECT_THROW(arc.intersection_with_point({ 0, 1 }, t, 0, 0), Out_of_range_exception);
}

TEST(Elliptic_arc, lengths_of_ellipses)
{
    Elliptic_arc half;
    half.construct_from_center_angles(2, 0.5, { 0, 0 }, 0, pi, 0);
    // Half the perimeter of an ellipse with semi-axes 2 and 1. This fixed number anchors the round
    // trips below, which alone would accept two conversions that are wrong in the same way.
    EXPECT_NEAR(half.calculate_length_2D(), 4.844224110273838, 1e-13);
    EXPECT_NEAR(half.t_to_length(1), half.calculate_length_2D(), 1e-13);

    const struct
    {
        double start_angle;
        // Both directions of travel, with ranges that pass several vertices of the ellipse: -0.5
        // with sweep 4 ends at 3.5 and so passes 0, pi / 2 and pi.
        double sweep;
    } arcs[] = { { 0.3, 2.5 }, { 0.3, -2.5 }, { -2.0, -3.0 }, { -0.5, 4.0 }, { 2.0, -5.5 } };
    for (const auto& c : arcs) {
        SCOPED_TRACE(testing::Message() << c.start_angle << " / " << c.sweep);
        Elliptic_arc arc;
        arc.construct_from_center_angles(3, 0.4, { 1, 2 }, c.start_angle, c.sweep, 0.7);
        const double total = arc.calculate_length_2D();
        EXPECT_GT(total, 0);
        for (double fraction : { 0.1, 0.5, 0.9 }) {
            const double length = total * fraction;
            EXPECT_NEAR(arc.t_to_length(arc.length_to_t(length)), length, 1e-12 * total);
        }
    }
}

TEST(Elliptic_arc, construction_edge_cases)
{
    Elliptic_arc full;
    // Equal ends could mean a full turn or nothing. The first flag true picks the full turn, and
    // the second one false makes it clockwise, hence -2 pi; the false, true pair below gives sweep
    // 0.
    EXPECT_FALSE(full.construct_from_endpoints({ 2, 0 }, { 2, 0 }, true, false, { 0, 0 }, 2, 1, 0));
    EXPECT_EQ(full.get_sweep_angle(), -2 * pi);
    EXPECT_NEAR(full.calculate_length_2D(), 4 * pi, 1e-14);
    Elliptic_arc empty;
    empty.construct_from_endpoints({ 2, 0 }, { 2, 0 }, false, true, { 0, 0 }, 2, 1, 0);
    EXPECT_EQ(empty.get_sweep_angle(), 0);
    EXPECT_EQ(empty.get_mid_point(), Point_2D(2, 0));

    Elliptic_arc grown;
    // The ends are 6 apart, out of reach for radius 1. The axis grows to half the chord, 3, and
    // the centre moves to the chord's midpoint, whatever centre was passed; the result true
    // reports the change.
    EXPECT_TRUE(grown.construct_from_endpoints({ -3, 0 }, { 3, 0 }, false, true, { 5, 5 }, 1, 1, 0));
    EXPECT_EQ(grown.get_center(), Point_2D(0, 0));
    EXPECT_DOUBLE_EQ(grown.get_semi_major_axis(), 3);

    Elliptic_arc flat;
    // A ratio of 0 leaves no ellipse, so the arc becomes the straight line between its ends:
    // midpoint (2, 1), length sqrt(16 + 4) and the same tangent (4, 2) along its whole length.
    EXPECT_TRUE(flat.construct_from_endpoints({ 0, 0 }, { 4, 2 }, false, true, { 1, 1 }, 3, 0, 0));
    EXPECT_TRUE(flat.is_line_form());
    EXPECT_EQ(flat.get_coord_2D(0.5), Point_2D(2, 1));
    EXPECT_DOUBLE_EQ(flat.calculate_length_2D(), std::sqrt(20.0));
    EXPECT_EQ(flat.get_tangent(0.3), Point_2D(4, 2));
    Envelope_2D loose;
    flat.query_loose_envelope_2D(loose);
    EXPECT_EQ(loose.xmax, 4);
    EXPECT_EQ(loose.ymax, 2);

    Elliptic_arc far_side;
    // The third point lies between the ends on the arc. Going from angle 0 to pi / 2 by way of
    // (-1, 0) takes the long way round, three quarters of the circle.
    far_side.construct_three_point({ 1, 0 }, { 0, 1 }, { -1, 0 });
    EXPECT_NEAR(far_side.get_sweep_angle(), -1.5 * pi, 1e-15); // clockwise through (0, -1)
    EXPECT_TRUE(far_side.get_flags() & Elliptic_arc::major);
    // The expected midpoint is the interior point passed in, not the point at half the sweep,
    // which would be near (-0.71, -0.71).
    EXPECT_EQ(far_side.get_mid_point(), Point_2D(-1, 0));
    expect_near(far_side.get_center(), { 0, 0 }, 1e-15);
    EXPECT_NEAR(far_side.get_semi_major_axis(), 1, 1e-15);
    Elliptic_arc near_side;
    near_side.construct_three_point({ 1, 0 }, { -1, 0 }, { 0, -1 });
    EXPECT_NEAR(near_side.get_sweep_angle(), -pi, 1e-15);
    Elliptic_arc collinear;
    collinear.construct_three_point({ 0, 0 }, { 4, 0 }, { 1, 0 });
    EXPECT_EQ(collinear.get_center().y, 0);

    Elliptic_arc reversed;
    make_half_circle(reversed);
    // Reversing twice has to restore angles, sweep and flags exactly, so no rounding may build up.
    reversed.reverse_curve();
    reversed.reverse_curve();
    EXPECT_EQ(reversed.get_start_angle(), 0);
    EXPECT_EQ(reversed.get_sweep_angle(), pi);
    EXPECT_EQ(reversed.get_flags(), Elliptic_arc::counterclockwise);
}

TEST(Elliptic_arc, points_against_the_arc)
{
    Elliptic_arc thin;
    thin.construct_from_center_angles(4, 0.25, { 0, 0 }, 0, pi, 0);
    double t = -1;
    // The semi-axes are 4 and 1, so the centre is 1 away from the nearest point of the arc, far
    // more than 0.1.
    EXPECT_EQ(thin.intersection_with_point({ 0, 0 }, &t, 1, 0.1), 0);
    EXPECT_EQ(thin.intersection_with_point({ 0, 1 }, &t, 1, 1e-9), 1); // the minor vertex
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_TRUE(thin.is_intersecting_point({ 0, 1 }, 1e-9, true));
    EXPECT_FALSE(thin.is_intersecting_point({ 4, 0 }, 1e-9, true));
    // The nearest point of an ellipse by root finding.
    const double u = thin.get_closest_coordinate({ 3, 3 }, false);
    const Point_2D p = thin.get_coord_2D(u);
    // No known answer is needed: a closest point must be at least as near as its neighbours on
    // both sides.
    for (double du : { -1e-4, 1e-4 }) {
        const Point_2D q = thin.get_coord_2D(u + du);
        EXPECT_LE(std::hypot(p.x - 3, p.y - 3), std::hypot(q.x - 3, q.y - 3));
    }
}

TEST(Elliptic_arc, transformed_arcs_pass_through_the_transformed_points)
{
    // The mirrors reverse the direction of travel, so the sweep has to change sign. Half turn,
    // scale and rotation keep a circle a circle, while the shear makes it an ellipse with new
    // axes.
    Transformation_2D mirror_x { -1, 0, 2, 0, 1, 0 };
    Transformation_2D mirror_y { 1, 0, 0, 0, -1, 3 };
    Transformation_2D half_turn { -2, 0, 1, 0, -2, 1 };
    Transformation_2D scale { 3, 0, 1, 0, 3, -2 };
    Transformation_2D rotation;
    rotation.set_rotate(0.6);
    rotation.xd = 5;
    Transformation_2D shear { 1, 0.7, 0, 0, 1, 0 };
    const Transformation_2D maps[] = { mirror_x, mirror_y, half_turn, scale, rotation, shear };
    const char* names[] = { "mirror x", "mirror y", "half turn", "scale", "rotation", "shear" };
    for (int elliptic_form = 0; elliptic_form < 2; ++elliptic_form) {
        for (double ratio : { 1.0, 0.5 }) {
            for (int m = 0; m < 6; ++m) {
                SCOPED_TRACE(testing::Message() << names[m] << " ratio " << ratio << " form " << elliptic_form);
                Elliptic_arc arc;
                arc.construct_from_center_angles(2, ratio, { 1, -1 }, 0.4, 2.2, 0.3);
                // The first stored element holds the flags as a double. Setting elliptic_form
                // there and reading the array back sends the same arc through the maps in both
                // forms.
                double stored[Elliptic_arc::stored_form_size];
                arc.write_stored_form(stored);
                if (elliptic_form)
                    stored[0] = double(int(stored[0]) | Elliptic_arc::elliptic_form);
                arc.read_stored_form(stored);
                Elliptic_arc moved;
                arc.copy_to(moved);
                moved.apply_transformation(maps[m]);
                // Comparing at equal t asks for more than the same curve: start, direction and
                // pace along the arc must carry over as well.
                for (double t : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
                    const Point_2D p = arc.get_coord_2D(t);
                    expect_near(moved.get_coord_2D(t), maps[m].transform_xy(p.x, p.y), 1e-12);
                }
            }
        }
    }
}

TEST(Elliptic_arc, stored_form_copy_and_cache)
{
    Elliptic_arc arc;
    arc.construct_from_center_angles(2, 0.5, { 1, 1 }, 0.2, 1.5, 0.4);
    double stored[Elliptic_arc::stored_form_size];
    arc.write_stored_form(stored);
    EXPECT_EQ(stored[1], 2);
    EXPECT_EQ(stored[2], 0.5);
    EXPECT_EQ(stored[3], 0.4);
    Elliptic_arc loaded;
    // The ends are set separately and before the read, since the stored form describes the ellipse
    // and the angles between them.
    loaded.set_start_xy(arc.get_start_xy().x, arc.get_start_xy().y);
    loaded.set_end_xy(arc.get_end_xy().x, arc.get_end_xy().y);
    loaded.read_stored_form(stored);
    EXPECT_TRUE(loaded.equals(arc));
    EXPECT_EQ(loaded.hash(), arc.hash());

    // Two separately built equal arcs share one data object.
    Elliptic_arc twin;
    twin.construct_from_center_angles(2, 0.5, { 1, 1 }, 0.2, 1.5, 0.4);
    EXPECT_EQ(arc.get_cached_ellipse_data(), twin.get_cached_ellipse_data());
    EXPECT_DOUBLE_EQ(arc.get_cached_ellipse_data()->m, 0.75);

    // A buffer copy owns its own equal arc.
    Segment_buffer buffer;
    arc.copy_to(buffer.create(5124));
    Segment_buffer copy(buffer);
    EXPECT_TRUE(copy.get()->equals(arc));
    buffer.get()->set_start_xy(9, 9);
    EXPECT_TRUE(copy.get()->equals(arc));

    Point start(arc.get_start_xy());
    start.set_m(1);
    Point end(arc.get_end_xy());
    end.set_m(5);
    arc.set_endpoint(0, start);
    arc.set_endpoint(1, end);
    const auto piece = arc.cut(0.25, 0.75);
    expect_near(piece->get_coord_2D(0.5), arc.get_coord_2D(0.5), 1e-12);
    // The cut must start on exactly the point the arc itself gives at 0.25, hence tolerance 0.
    expect_near(piece->get_start_xy(), arc.get_coord_2D(0.25), 0);
    EXPECT_NEAR(piece->get_end_attribute(0, Semantics::m, 0), arc.get_attribute_at(0.25, Semantics::m, 0), 1e-15);
    EXPECT_NEAR(arc.get_attribute_at(1, Semantics::m, 0), 5, 1e-15);
}

TEST(Elliptic_arc, live_curve_count_follows_the_arcs)
{
    // The counter belongs to the whole process, so the test looks at the change and not at the
    // absolute value.
    const int before = Vexa_runtimecore::Common::live_curve_count.load();
    {
        Elliptic_arc one;
        auto two = std::make_unique<Elliptic_arc>();
        EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), before + 2);
    }
    EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), before);
}

} // namespace Elliptic_arc_test
