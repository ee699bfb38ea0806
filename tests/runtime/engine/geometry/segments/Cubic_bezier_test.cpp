/*
 * Checks a cubic curve segment against values worked out by hand, against a straight Line and
 * against its own pieces. Each test builds its curves from four points through one helper, then
 * queries length, boxes, crossings, cuts and the stored form. Expected values are exact where an
 * end point or cached value must come back unchanged, and within a small tolerance where
 * arithmetic rounds. Two things outlast a single call: cached data, which equal curves share and a
 * reversal drops, and a live count of curves, which the last test compares before and after a
 * scope.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/process_counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace Cubic_bezier_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Not_implemented_exception;

// The points are given in order along the curve, whereas the setters take the two ends first and
// then both inner control points together.
void make(Cubic_bezier& curve, Point_2D p0, Point_2D p1, Point_2D p2, Point_2D p3)
{
    curve.set_start_xy(p0.x, p0.y);
    curve.set_end_xy(p3.x, p3.y);
    curve.set_control_points(p1, p2);
}

// Passes when f throws Kind with exactly this text. An exception of another type is not caught
// here and fails the calling test.
template <typename Kind>
void expect_message(const std::function<void()>& f, const char* message)
{
    try {
        f();
        ADD_FAILURE() << "no throw, expected " << message;
    } catch (const Kind& e) {
        // The branch must be chosen at compile time: a standard exception has no message(), so a
        // plain if would not compile for it.
        if constexpr (std::is_base_of_v<Vexa_runtimecore::Common::Exception, Kind>)
            EXPECT_EQ(e.message(), message);
        else
            EXPECT_STREQ(e.what(), message);
    }
}

TEST(Cubic_bezier, s_curve_length_box_and_extension)
{
    Cubic_bezier curve;
    // With these controls x = 3t and y = 6t(1 - t)(1 - 2t). The extremes of y fall at t = (1 ±
    // 1/√3) / 2, about 0.211 and 0.789, where t(1 - t) = 1/6 and so y = ±1/√3.
    make(curve, { 0, 0 }, { 1, 2 }, { 2, -2 }, { 3, 0 });
    EXPECT_EQ(curve.get_type(), 5123);
    const double length = curve.calculate_length_2D();
    EXPECT_NEAR(length, 3.9340662762791996, 3.9340662762791996 * 1e-12);
    EXPECT_EQ(curve.calculate_sub_length(0, 1), length); // the cached length
    Envelope_2D box;
    curve.query_envelope_2D(box);
    EXPECT_EQ(box.xmin, 0);
    EXPECT_EQ(box.xmax, 3);
    EXPECT_NEAR(box.ymin, -1 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(box.ymax, 1 / std::sqrt(3.0), 1e-15);
    curve.query_loose_envelope_2D(box);
    // The loose box takes in the control points, so it reaches the -2 of the second one, though
    // the curve itself goes no lower than about -0.577. It is cheap and still encloses the curve.
    EXPECT_EQ(box.ymin, -2);
    // The split parameters: 0, the y extremes, 1.
    const auto data = curve.get_cached_curve_data();
    ASSERT_EQ(data->split_parameters.size(), 4u);
    EXPECT_EQ(data->split_parameters.front(), 0);
    EXPECT_EQ(data->split_parameters.back(), 1);
    // Outside 0 to 1 the curve goes on straight along its end tangent, and the parameter counts
    // distance. The start tangent points along (1, 2), of length √5, so one unit back gives
    // (-1/√5, -2/√5).
    EXPECT_NEAR(curve.get_coord_x(-1), -1 / std::sqrt(5.0), 1e-15);
    EXPECT_NEAR(curve.get_coord_y(-1), -2 / std::sqrt(5.0), 1e-15);
    EXPECT_EQ(curve.get_coord_2D(1), Point_2D(3, 0));

    // The same rule for lengths: 0.5 past the end adds 0.5, and a length 2 beyond the end maps
    // back to 1 + 2 = 3.
    EXPECT_EQ(curve.t_to_length(1.5), length + 0.5);
    EXPECT_EQ(curve.t_to_length(-0.25), -0.25);
    EXPECT_EQ(curve.length_to_t(length + 2), 3);
    for (double t : { 0.1, 0.35, 0.5, 0.8 })
        EXPECT_NEAR(curve.length_to_t(curve.t_to_length(t)), t, 1e-12) << t;

    // A range that leaves 0 to 1 yields NaN and an empty one 0, while a range given backwards
    // throws.
    EXPECT_TRUE(std::isnan(curve.calculate_sub_length(-0.1, 0.5)));
    EXPECT_EQ(curve.calculate_sub_length(0.3, 0.3), 0);
    expect_message<Invalid_argument_exception>([&] { curve.calculate_sub_length(0.5, 0.25); }, "calculate_sub_length");
    // The curve itself is passed as the left half and null as the right; the call is refused with
    // the method's name as its message.
    expect_message<Invalid_argument_exception>([&] { curve.split_bezier_ignore_attributes(0.5, &curve, nullptr); },
        "Cubic_bezier::split_bezier_ignore_attributes");
    Transformation_3D t3;
    EXPECT_THROW(curve.apply_transformation(t3), Not_implemented_exception);
    EXPECT_THROW(curve.get_y_monotonic_parts(nullptr, 1), Invalid_argument_exception);

    // Reversing drops the cached data; the length is computed again.
    curve.reverse();
    // Reversal keeps the length, but the sum is formed in another order, hence a relative
    // tolerance and not equality.
    EXPECT_NEAR(curve.calculate_length_2D(), length, length * 1e-12);
    EXPECT_NE(curve.get_cached_curve_data(), data);
}

TEST(Cubic_bezier, crossings_of_a_curve_turning_back_in_x)
{
    Cubic_bezier curve;
    make(curve, { 0, 0 }, { 3, 1 }, { -2, 2 }, { 1, 3 });
    // A cubic meets a vertical line at most three times, which sets the size of both buffers.
    double ys[3];
    double ts[3];
    // Here y = 3t and x = 16t³ - 24t² + 9t. Setting x = 0.5 gives t = 0.5 and t = 0.5 ± √3/4,
    // about 0.067 and 0.933, so y is 0.201, 1.5 and 2.799. Crossings must come in rising parameter
    // order.
    ASSERT_EQ(curve.intersection_with_axis(false, 0.5, ys, ts), 3);
    EXPECT_NEAR(ys[0], 0.200961894323342, 1e-12);
    EXPECT_NEAR(ys[1], 1.5, 1e-12);
    EXPECT_NEAR(ys[2], 2.799038105676658, 1e-12);
    EXPECT_LT(ts[0], ts[1]);
    EXPECT_LT(ts[1], ts[2]);
    EXPECT_NEAR(curve.x_at_y(1.5, 0), 0.5, 1e-12);
    // The curve ends at y = 3, so y = 4 has no crossing and the answer is NaN.
    EXPECT_TRUE(std::isnan(curve.x_at_y(4, 0)));
}

TEST(Cubic_bezier, minimum_speed)
{
    Cubic_bezier arch;
    make(arch, { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 0 });
    double t = 0;
    // x' is 3 throughout and y' = 3 - 6t, so the speed is least where y' vanishes, at t = 0.5.
    EXPECT_TRUE(arch.get_min_speed_parameter(t));
    EXPECT_NEAR(t, 0.5, 1e-15);
    // Past the end the tangent stays that of the end; a cubic's fourth derivative is zero
    // everywhere.
    EXPECT_EQ(arch.get_tangent(2), arch.derivative(1, 1));
    EXPECT_EQ(arch.derivative(0.3, 4), Point_2D(0, 0));
}

TEST(Cubic_bezier, controls_on_the_chord_answer_as_the_line)
{
    Cubic_bezier straight;
    // The controls sit at one and two thirds of the chord, so x = 3t and y = 6t and parameters
    // agree with the line's, not just the shape.
    make(straight, { 0, 0 }, { 1, 2 }, { 2, 4 }, { 3, 6 });
    const Line chord(0, 0, 3, 6);
    EXPECT_NEAR(straight.calculate_length_2D(), chord.calculate_length_2D(), 1e-14);
    // The three points project onto the chord at 1/3, about -0.13 and about 1.27: within it,
    // before its start and past its end, each under both values of the flag.
    for (const Point_2D q : { Point_2D(5, 0), Point_2D(-4, 1), Point_2D(1, 9) }) {
        EXPECT_NEAR(straight.get_closest_coordinate(q, false), chord.get_closest_coordinate(q, false), 1e-15);
        EXPECT_NEAR(straight.get_closest_coordinate(q, true), chord.get_closest_coordinate(q, true), 1e-15);
    }
    double others[2];
    double ts[2];
    ASSERT_EQ(straight.intersection_with_axis(true, 3, others, ts), 1);
    EXPECT_EQ(others[0], 1.5);
    EXPECT_EQ(ts[0], 0.5);
    EXPECT_NEAR(straight.calculate_area_term(), chord.calculate_area_term(), 1e-14);
}

TEST(Cubic_bezier, split_cut_points_and_attributes)
{
    Cubic_bezier curve;
    make(curve, { 0, 0 }, { 1, 2 }, { 2, -2 }, { 3, 0 });
    Cubic_bezier left;
    Cubic_bezier right;
    curve.split_bezier_ignore_attributes(0.5, &left, &right);
    // Each half has its own 0 to 1, so t on the left is t / 2 on the whole curve and t on the
    // right is 0.5 + t / 2.
    for (double t : { 0.0, 0.3, 0.7, 1.0 }) {
        const Point_2D a = left.get_coord_2D(t);
        const Point_2D b = curve.get_coord_2D(t / 2);
        EXPECT_NEAR(a.x, b.x, 1e-15);
        EXPECT_NEAR(a.y, b.y, 1e-15);
        const Point_2D c = right.get_coord_2D(t);
        const Point_2D d = curve.get_coord_2D(0.5 + t / 2);
        EXPECT_NEAR(c.x, d.x, 1e-15);
        EXPECT_NEAR(c.y, d.y, 1e-15);
    }

    Point start(0, 0);
    start.set_m(0);
    Point end(3, 0);
    end.set_m(10);
    // The new ends have the same coordinates as before and add m, so the shape checked above is
    // unchanged.
    curve.set_endpoint(0, start);
    curve.set_endpoint(1, end);
    const auto piece = curve.cut(0.25, 0.75);
    ASSERT_EQ(piece->get_type(), 5123);
    // The middle of the piece from 0.25 to 0.75 is 0.25 + 0.5 · 0.5 = 0.5 on the curve.
    const Point_2D mid = piece->get_coord_2D(0.5);
    EXPECT_NEAR(mid.x, curve.get_coord_x(0.5), 1e-15);
    EXPECT_NEAR(mid.y, curve.get_coord_y(0.5), 1e-15);
    EXPECT_NEAR(piece->get_end_attribute(1, Semantics::m, 0), curve.get_attribute_at(0.75, Semantics::m, 0), 1e-15);
    EXPECT_EQ(curve.get_attribute_at(1, Semantics::m, 0), 10);

    double t[4];
    EXPECT_EQ(curve.intersection_with_point(curve.get_coord_2D(0.3), t, 4, 1e-9), 1);
    EXPECT_NEAR(t[0], 0.3, 1e-9);
    EXPECT_EQ(curve.intersection_with_point({ 10, 10 }, t, 4, 1e-9), 0);
    // With the last argument true, a point inside the curve counts and its end point (3, 0) does
    // not.
    EXPECT_TRUE(curve.is_intersecting_point(curve.get_coord_2D(0.6), 1e-9, true));
    EXPECT_FALSE(curve.is_intersecting_point({ 3, 0 }, 1e-9, true));

    double stored[Cubic_bezier::stored_form_size];
    curve.write_stored_form(stored);
    EXPECT_EQ(stored[1], 2);
    Cubic_bezier loaded;
    // The ends are set separately before the stored form supplies the controls; the equal hash
    // then shows that both curves match.
    loaded.set_start_xy(0, 0);
    loaded.set_end_xy(3, 0);
    loaded.read_stored_form(stored);
    EXPECT_EQ(loaded.get_control_point_2(), Point_2D(2, -2));
    EXPECT_EQ(loaded.hash_curve(), curve.hash_curve());
}

// De Casteljau at t = 1 rounds -7.3 + (-4.9 - -7.3) to -4.8999999999999995:
// pieces reaching an end must still meet the next segment exactly.
TEST(Cubic_bezier, pieces_keep_the_curves_end_points_and_may_be_points)
{
    Cubic_bezier curve;
    make(curve, { -7.3, 0 }, { 6.9, 1 }, { 5.3, 1 }, { -4.9, 0 });
    Segment_buffer buffer;
    // The buffer is filled anew by each cut, so a piece must be read before the next one.
    curve.cut(0.5, 1.0, buffer);
    EXPECT_EQ(buffer.get()->get_end_xy(), Point_2D(-4.9, 0));
    curve.cut(0.0, 0.5, buffer);
    EXPECT_EQ(buffer.get()->get_start_xy(), Point_2D(-7.3, 0));
    curve.cut(0.0, 0.0, buffer); // the start as a point, not NaN
    const auto& point = static_cast<const Cubic_bezier&>(*buffer.get());
    for (const Point_2D& p :
        { point.get_start_xy(), point.get_control_point_1(), point.get_control_point_2(), point.get_end_xy() })
        EXPECT_EQ(p, Point_2D(-7.3, 0));
}

TEST(Cubic_bezier, equal_curves_share_cached_data_and_count_as_live)
{
    // Taken as a baseline because curves may already be alive; the checks look at differences.
    const int before = Vexa_runtimecore::Common::live_curve_count.load();
    {
        Cubic_bezier a;
        Cubic_bezier b;
        EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), before + 2);
        make(a, { 0, 0 }, { 1, 3 }, { 2, 3 }, { 3, 0 });
        make(b, { 0, 0 }, { 1, 3 }, { 2, 3 }, { 3, 0 });
        // The two curves were built separately from equal points and still return the same cached
        // data.
        EXPECT_EQ(a.get_cached_curve_data(), b.get_cached_curve_data());
        EXPECT_EQ(a.estimate_memory_size() >= 56 + 40 + 24, true);
        Segment_buffer buffer;
        a.copy_to(buffer.create(5123));
        // detach hands the copy over to a temporary that dies with this statement, so the count
        // can return to the baseline after the scope.
        EXPECT_TRUE(buffer.detach()->equals(a));
    }
    EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), before);
}

} // namespace Cubic_bezier_test
