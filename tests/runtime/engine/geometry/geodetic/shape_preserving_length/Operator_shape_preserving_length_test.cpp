/*
 * Measures lines that are straight in their own coordinates, not geodesics between their ends, and
 * compares the lengths with a numerical integral over the ellipsoid. The integral is written out
 * here, so the expected values do not depend on the operator. Other tests cover non-linear
 * geometries, refused references, parts beyond a pole, Web Mercator input and the progress
 * tracker.
 */
#include "geometry/geodetic/geodetic_test_support.h"

#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/segments/Line.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

namespace Operator_shape_preserving_length_test {

using namespace Vexa_runtimecore::Geometry;
using namespace geodetic_test;

double length(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr)
{
    return Operator_shape_preserving_length::local()->execute(geometry, sr, nullptr);
}

// The length of the straight segment of longitude and latitude on the
// ellipsoid: ds^2 = (M dphi)^2 + (N cos phi dlambda)^2, by composite Simpson.
double quadrature_length(const std::pair<double, double>& p, const std::pair<double, double>& q)
{
    const double e2 = wgs84_f * (2 - wgs84_f);
    const double dlon = (q.first - p.first) * degree;
    const double dlat = (q.second - p.second) * degree;
    // The derivative of length by t, where t goes from 0 at p to 1 at q. m is the radius of
    // curvature along the meridian and n the one across it; n * cos(phi) is the radius of the
    // parallel. Since dlat and dlon cover the whole segment, integrating over t gives metres
    // directly.
    auto speed = [&](double t) {
        const double phi = (p.second + t * (q.second - p.second)) * degree;
        const double w = 1 - e2 * std::sin(phi) * std::sin(phi);
        const double n = wgs84_a / std::sqrt(w);
        const double m = wgs84_a * (1 - e2) / (w * std::sqrt(w));
        return std::hypot(m * dlat, n * std::cos(phi) * dlon);
    };
    // Simpson's rule needs an even number of intervals. The ends weigh 1, odd points 4 and inner
    // even points 2, and the sum is scaled by the step 1 / 4000 divided by 3.
    const int intervals = 4000;
    double sum = speed(0) + speed(1);
    for (int i = 1; i < intervals; ++i)
        sum += speed(static_cast<double>(i) / intervals) * (i % 2 ? 4 : 2);
    return sum / (3.0 * intervals);
}

TEST(Operator_shape_preserving_length, the_equator_the_meridian_and_the_parallel)
{
    auto wgs84 = Spatial_reference::create(4326);
    const double a_degree = wgs84_a * pi / 180;
    EXPECT_NEAR(length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84), a_degree, a_degree * 1e-8);

    const double meridian = length(*polyline({ { 0, 0 }, { 0, 1 } }), wgs84);
    // Flattening makes the meridian curve more tightly at the equator, so its first degree is
    // about 110574 m against 111319 m along the equator.
    EXPECT_LT(meridian, a_degree);
    EXPECT_NEAR(meridian, quadrature_length({ 0, 0 }, { 0, 1 }), meridian * 1e-8);

    // Straight in latitude means along the parallel, longer than the
    // geodesic between the same ends.
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    double shortest = 0;
    // Latitude comes first here: from 60 north, 0 east to 60 north, 30 east.
    geodesic.Inverse(60, 0, 60, 30, shortest);
    const double parallel = length(*polyline({ { 0, 60 }, { 30, 60 } }), wgs84);
    EXPECT_GT(parallel, shortest);
    EXPECT_NEAR(parallel, quadrature_length({ 0, 60 }, { 30, 60 }), parallel * 1e-8);
}

TEST(Operator_shape_preserving_length, kinds_of_geometry_and_refusals)
{
    auto wgs84 = Spatial_reference::create(4326);
    EXPECT_EQ(length(Point(1, 2), wgs84), 0.0);
    EXPECT_EQ(length(*multi_point({ { 1, 2 }, { 3, 4 } }), wgs84), 0.0);
    EXPECT_EQ(length(Polyline(), wgs84), 0.0);
    EXPECT_EQ(length(Line(0, 0, 2, 3), wgs84), length(*polyline({ { 0, 0 }, { 2, 3 } }), wgs84));
    // The ring lists the envelope's corners. The comparison allows a few units in the last place,
    // as the same four sides may be summed with different rounding.
    EXPECT_DOUBLE_EQ(
        length(Envelope(0, 0, 2, 1), wgs84), length(*polygon({ { 0, 0 }, { 0, 1 }, { 2, 1 }, { 2, 0 } }), wgs84));

    // An empty polyline measures 0 under WGS 84, so the error comes from the reference alone.
    expect_engine_error([&] { length(Polyline(), nullptr); }, invalid_argument, "");
    expect_engine_error([&] { length(Polyline(), Spatial_reference::create_local()); }, invalid_argument, "");
}

TEST(Operator_shape_preserving_length, parts_beyond_the_poles_are_cut_off)
{
    auto wgs84 = Spatial_reference::create(4326);
    // Of the 40 degrees from latitude 80 to 120, only the 10 up to the pole may count.
    EXPECT_NEAR(length(*polyline({ { 10, 80 }, { 10, 120 } }), wgs84),
        length(*polyline({ { 10, 80 }, { 10, 90 } }), wgs84), 1e-6);
}

TEST(Operator_shape_preserving_length, a_projected_line_is_followed_as_drawn)
{
    // In Web Mercator a straight line is a loxodrome; its length is the
    // quadrature of the straight line of the geographic system only along
    // meridians and parallels, where both are straight.
    auto mercator = Spatial_reference::create(3857);
    auto wgs84 = Spatial_reference::create(4326);
    // This x is one degree of longitude in Web Mercator, 6378137 * pi / 180, so the line matches
    // the one-degree line measured in WGS 84.
    const double along_equator = length(*polyline({ { 0, 0 }, { 111319.49079327357, 0 } }), mercator);
    EXPECT_NEAR(along_equator, length(*polyline({ { 0, 0 }, { 1, 0 } }), wgs84), along_equator * 1e-8);
}

// Random straight segments of longitude and latitude beside the quadrature.
TEST(Operator_shape_preserving_length, agrees_with_the_quadrature_on_random_segments)
{
    auto wgs84 = Spatial_reference::create(4326);
    std::mt19937_64 random(1114);
    for (int trial = 0; trial < 40; ++trial) {
        // Two vertices make one segment. Its longitudes may differ by more than 180 degrees, and
        // the quadrature takes the plain difference, so the operator must not take the shorter way
        // round.
        const Vertices ends = random_vertices(random, 2, -170, 170, -80, 80);
        SCOPED_TRACE(trial);
        const double expected = quadrature_length(ends[0], ends[1]);
        EXPECT_NEAR(length(*polyline(ends), wgs84), expected, expected * 1e-8);
    }
}

TEST(Operator_shape_preserving_length, the_tracker_is_called_every_thousand_evaluations_and_may_abandon)
{
    auto wgs84 = Spatial_reference::create(4326);
    struct Counter
    {
        int calls = 0;
    };
    auto counter = std::make_shared<Counter>();
    Progress_tracker tracker;
    tracker.owner = counter;
    // The lambda captures nothing and finds the counter through the owner pointer, so the owner
    // must be set before the operator runs.
    tracker.callback = [](Shared_callback_ref* self) { ++static_cast<Counter*>(self->owner.get())->calls; };
    std::mt19937_64 random(7);
    auto long_line = polyline(random_vertices(random, 200, -170, 170, -80, 80));
    Operator_shape_preserving_length::local()->execute(*long_line, wgs84, &tracker);
    // The 199 segments need enough evaluations for repeated calls; the exact number is left open.
    EXPECT_GT(counter->calls, 1);

    Progress_tracker abandoning;
    // The exception must leave execute with its type intact. No owner is set because this callback
    // does not use its argument.
    abandoning.callback = [](Shared_callback_ref*) { throw std::runtime_error("stop"); };
    EXPECT_THROW(
        Operator_shape_preserving_length::local()->execute(*long_line, wgs84, &abandoning), std::runtime_error);
}

} // namespace Operator_shape_preserving_length_test
