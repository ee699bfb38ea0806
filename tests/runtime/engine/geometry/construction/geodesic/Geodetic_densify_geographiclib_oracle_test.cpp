// Geodetic densify beside GeographicLib: new vertices lie on the geodesic (or
// the rhumb line) between the input's vertices, and no piece is longer than
// the limit.

#include "geometry/construction/geodesic/Geodetic_densify.h"

#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Geodetic_densify_geographiclib_oracle_test {

using namespace Vexa_runtimecore::Geometry;

struct Oracle
{
    bool rhumb;
    double distance(double lon1, double lat1, double lon2, double lat2) const
    {
        double s = 0.0;
        if (rhumb) {
            double azimuth = 0.0;
            GeographicLib::Rhumb::WGS84().Inverse(lat1, lon1, lat2, lon2, s, azimuth);
        } else {
            GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, s);
        }
        return s;
    }
};

// Random segments away from the poles and not crossing the antimeridian, so
// that the result is one path whose vertices can be matched to the input.
void check_curve(int curve_type, bool rhumb, double limit)
{
    std::mt19937 random(curve_type * 7919 + 17);
    std::uniform_real_distribution<double> lon(-170.0, 170.0);
    std::uniform_real_distribution<double> lat(-70.0, 70.0);
    std::uniform_real_distribution<double> step(-12.0, 12.0);
    const auto wgs84 = Spatial_reference::create(4326);
    const Oracle oracle { rhumb };
    for (int k = 0; k < 50; ++k) {
        const double x1 = lon(random);
        const double y1 = lat(random);
        const double x2 = std::fmax(-179.0, std::fmin(179.0, x1 + step(random)));
        const double y2 = std::fmax(-80.0, std::fmin(80.0, y1 + step(random)));
        auto polyline = std::make_shared<Polyline>();
        polyline->start_path(x1, y1);
        polyline->line_to(x2, y2);
        const auto result = Geodetic_densify::densify(polyline, wgs84, curve_type, nullptr, limit, 0.0);
        const auto& densified = static_cast<const Polyline&>(*result);
        ASSERT_EQ(densified.get_path_count(), 1);
        const int n = densified.get_point_count();
        const double whole = oracle.distance(x1, y1, x2, y2);
        EXPECT_EQ(n - 1, int(std::ceil(whole / limit - 1e-9)) < 1 ? 1 : int(std::ceil(whole / limit - 1e-9)));
        for (int i = 0; i + 1 < n; ++i) {
            const Point_2D p = densified.get_xy(i);
            const Point_2D q = densified.get_xy(i + 1);
            EXPECT_LE(oracle.distance(p.x, p.y, q.x, q.y), limit + 1e-6) << k << " piece " << i;
            if (i > 0) {
                const double via = oracle.distance(x1, y1, p.x, p.y) + oracle.distance(p.x, p.y, x2, y2);
                EXPECT_LE(std::fabs(via - whole), 1e-6) << k << " vertex " << i;
            }
        }
    }
}

TEST(Geodetic_densify_oracle, geodesic_vertices_lie_on_GeographicLib_geodesics)
{
    check_curve(geodesic, false, 50000.0);
}

TEST(Geodetic_densify_oracle, loxodrome_vertices_lie_on_GeographicLib_rhumb_lines)
{
    check_curve(loxodrome, true, 50000.0);
}

TEST(Geodetic_densify_oracle, deviation_alone_refines_until_chords_follow_the_geodesic)
{
    // No length limit: a 2000 km segment at 60 degrees north is halved until
    // the longitude/latitude chord midpoints lie near the geodesic.
    const auto wgs84 = Spatial_reference::create(4326);
    auto polyline = std::make_shared<Polyline>();
    polyline->start_path(0.0, 60.0);
    polyline->line_to(30.0, 62.0);
    const auto result = Geodetic_densify::densify(polyline, wgs84, geodesic, nullptr, 0.0, 50.0);
    const auto& densified = static_cast<const Polyline&>(*result);
    const int n = densified.get_point_count();
    ASSERT_GT(n, 4);
    const Oracle oracle { false };
    const double whole = oracle.distance(0.0, 60.0, 30.0, 62.0);
    for (int i = 0; i + 1 < n; ++i) {
        const Point_2D p = densified.get_xy(i);
        const Point_2D q = densified.get_xy(i + 1);
        if (i > 0) {
            EXPECT_LE(
                std::fabs(oracle.distance(0.0, 60.0, p.x, p.y) + oracle.distance(p.x, p.y, 30.0, 62.0) - whole), 1e-6);
        }
        // The chord's midpoint in the plane lies within the deviation of the
        // geodesic between the two vertices (to the sampling's accuracy).
        const Point_2D m(0.5 * (p.x + q.x), 0.5 * (p.y + q.y));
        const double via = oracle.distance(p.x, p.y, m.x, m.y) + oracle.distance(m.x, m.y, q.x, q.y);
        const double direct = oracle.distance(p.x, p.y, q.x, q.y);
        // A point h off the middle of a chord of length L adds about 2h²/L
        // to the path through it.
        const double off = std::sqrt(std::fmax(via - direct, 0.0) * direct / 2.0);
        EXPECT_LE(off, 50.0 * 1.05) << i;
    }
}

} // namespace Geodetic_densify_geographiclib_oracle_test
