/*
 * Runs the densify operators through accepted and refused arguments, then through real geometries.
 * Inputs are wrapped in a cursor that counts how often it is read, which shows that a refusal
 * happens before any geometry is pulled. Densified lines are measured again with GeographicLib, so
 * the expected lengths do not come from the engine itself. The streaming test depends on call
 * order, because ids and read counts are checked between successive reads of one cursor.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_cursor.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_densify.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <limits>

namespace geodetic_densify_operators_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

// NaN makes every ordered comparison false, so a check written as length <= 0 would let it
// through; the refusal cases below include it for that reason.
const double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Returns the concrete cursor type rather than a base pointer, so a test can still read the calls
// counter after handing the same object to an operator.
std::shared_ptr<Counting_cursor> counting(std::vector<std::shared_ptr<Geometry>> geometries)
{
    return std::make_shared<Counting_cursor>(std::move(geometries));
}

// The cursor's checks, in their order, at execute and before any input is
// read.
TEST(Operator_geodetic_densify_cursor, checks_fire_in_order_before_the_input_is_read)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto local = Spatial_reference::create_local();
    struct Case
    {
        const char* name;
        std::shared_ptr<Spatial_reference> sr;
        int curve;
        double length, deviation, angle;
        int code; // 0: accepted
    };
    // Rows carry several faults at once to pin the order. The first two also have a null reference
    // and a NaN length, which later rows show to be invalid_argument, so getting not_implemented
    // proves the angle and deviation checks run earlier. The two accepted rows show that a
    // negative length or deviation is tolerated as long as the other limit is positive.
    const Case cases[] = {
        { "a positive angle comes first", nullptr, 2, not_a_number, 5, 1, not_implemented },
        { "a deviation needs the shape-preserving curve", nullptr, 2, not_a_number, 5, 0, not_implemented },
        { "then the reference", nullptr, 4, 1, 5, 0, invalid_argument },
        { "a local reference", local, 0, 1, -1, 0, invalid_argument },
        { "no positive limit", wgs84, 0, 0, -1, 0, invalid_argument },
        { "a NaN length", wgs84, 0, not_a_number, not_a_number, -1, invalid_argument },
        { "a negative length", wgs84, 1, -5, 0, 0, invalid_argument },
        { "shape preserving takes a deviation", wgs84, 4, -1, 5, 0, 0 },
        { "a length alone", wgs84, 3, 1000, -1, -1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = counting({ std::make_shared<Point>(1, 2) });
        // Only constructs the cursor and never calls next(), so an expected error has to come from
        // the constructor.
        auto make = [&] {
            Operator_geodetic_densify_cursor cursor(input, c.sr, c.curve, nullptr, c.length, c.deviation, c.angle);
        };
        if (c.code == 0)
            make();
        else
            expect_engine_error(make, c.code, "");
        // Holds for the accepted rows too: building a cursor must not pull a geometry ahead of the
        // first next().
        EXPECT_EQ(input->calls, 0);
    }
}

TEST(Operator_geodetic_densify_by_length, refuses_lengths_and_references_at_execute)
{
    auto op = Operator_geodetic_densify_by_length::local();
    auto wgs84 = Spatial_reference::create(4326);
    for (double length : { 0.0, -3.0, not_a_number }) {
        auto input = counting({ polyline({ { 0, 0 }, { 1, 1 } }) });
        expect_engine_error([&] { op->execute(input, length, wgs84, 0, nullptr); }, invalid_argument, "");
        EXPECT_EQ(input->calls, 0);
    }
    // The length of 1000 is valid here, so the null reference is what gets refused, this time in
    // the form that takes one geometry.
    expect_engine_error(
        [&] {
            op->execute(polyline({ { 0, 0 }, { 1, 1 } }), 1000, nullptr, 0, nullptr);
        },
        invalid_argument, "");
}

TEST(Operator_geodetic_densify_by_length, streams_with_the_input_ids_and_keeps_point_sets_as_they_are)
{
    auto op = Operator_geodetic_densify_by_length::local();
    auto wgs84 = Spatial_reference::create(4326);
    auto point = std::make_shared<Point>(1, 2);
    auto points = multi_point({ { 1, 2 }, { 3, 4 } });
    auto empty = std::make_shared<Polyline>();
    auto line = polyline({ { 0, 0 }, { 3, 2 } });
    auto envelope = std::make_shared<Envelope>(0, 0, 1, 1);
    // Order matters below: the ids expected from the output start at 10 for the first geometry, so
    // the line in fourth place has 13 and the envelope in fifth place has 14.
    auto input = counting({ point, points, empty, line, envelope });
    auto cursor = op->execute(input, 20000, wgs84, 0, nullptr);
    // Compares shared pointers, so the very same object must come back and an equal copy would
    // fail.
    EXPECT_EQ(cursor->next(), point);
    EXPECT_EQ(cursor->get_geometry_id(), 10);
    EXPECT_EQ(cursor->next(), points);
    EXPECT_EQ(cursor->next(), empty);

    const auto densified = cursor->next();
    EXPECT_EQ(cursor->get_geometry_id(), 13);
    const auto& dense = static_cast<const Polyline&>(*densified);
    // The line is about 400 km long, so a 20 km limit needs some twenty pieces. ASSERT stops the
    // test here, since the loop below would prove little on an undivided line.
    ASSERT_GT(dense.get_point_count(), 2);
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    double total = 0;
    for (int i = 0; i + 1 < dense.get_point_count(); ++i) {
        double s = 0;
        // GeographicLib takes latitude before longitude, hence y before x.
        geodesic.Inverse(dense.get_xy(i).y, dense.get_xy(i).x, dense.get_xy(i + 1).y, dense.get_xy(i + 1).x, s);
        // The relative slack amounts to 0.02 mm on 20 km and absorbs rounding only.
        EXPECT_LE(s, 20000 * (1 + 1e-9)) << i;
        total += s;
    }
    // Pieces add up to the direct distance only if each vertex lies on the geodesic; a vertex off
    // to the side would make the sum longer. The tolerance is one millimetre.
    double whole = 0;
    geodesic.Inverse(0, 0, 2, 3, whole);
    EXPECT_NEAR(total, whole, 1e-3) << "the pieces lie on the geodesic";

    EXPECT_EQ(cursor->next()->get_type(), Geometry_type::Polygon);
    EXPECT_EQ(cursor->get_geometry_id(), 14);
    // Taken after the last geometry has been delivered, so the difference counts only the reads
    // made past the end. The cursor does not remember that it is finished: each further next()
    // reads the input once more.
    const int calls = input->calls;
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(cursor->next(), nullptr);
    EXPECT_EQ(input->calls, calls + 2) << "the input is asked again after its end";

    // The single-geometry form.
    EXPECT_EQ(op->execute(point, 20000, wgs84, 0, nullptr), point);
}

TEST(Operator_shape_preserving_densify, follows_the_line_as_drawn_and_refuses_an_angle)
{
    auto op = Operator_shape_preserving_densify::local();
    auto wgs84 = Spatial_reference::create(4326);
    // Along a parallel the line as drawn keeps its latitude.
    auto parallel = polyline({ { 0, 60 }, { 20, 60 } });
    const auto dense = op->execute(parallel, wgs84, 50000, -1, 0, nullptr);
    const auto& result = static_cast<const Polyline&>(*dense);
    // Twenty degrees along the 60th parallel is roughly 1,100 km, so pieces of at most 50 km need
    // more than 20 vertices. A geodesic between the same ends would bow towards the pole and fail
    // the latitude check that follows.
    ASSERT_GT(result.get_point_count(), 20);
    for (int i = 0; i < result.get_point_count(); ++i)
        EXPECT_NEAR(result.get_xy(i).y, 60, 1e-9) << i;

    expect_engine_error([&] { op->execute(parallel, wgs84, 50000, -1, 0.1, nullptr); }, not_implemented, "");
    // With length and deviation both negative no limit is left, and the call is refused.
    expect_engine_error([&] { op->execute(parallel, wgs84, -1, -1, 0, nullptr); }, invalid_argument, "");
    auto input = counting({ parallel });
    expect_engine_error([&] { op->execute(input, nullptr, 1, 1, 0, nullptr); }, invalid_argument, "");
    EXPECT_EQ(input->calls, 0);
    // A deviation alone is a limit of its own.
    EXPECT_NO_THROW(op->execute(parallel, wgs84, -1, 100, 0, nullptr));
}

} // namespace geodetic_densify_operators_test
