#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.141592653589793;

// The projection of a projected system as a bare operation, radians in:
// what proj_factors reads directly (given the system itself, it would build
// a transformation from its geographic system on every call).
PJ* projection_of(PJ_CONTEXT* context, const PJ* projected)
{
    std::string text = proj_as_proj_string(context, projected, PJ_PROJ_4, nullptr);
    text.erase(text.find(" +type=crs"));
    return proj_create(context, text.c_str());
}

// PROJ between a projected system and its own geographic system, longitude
// first: no datum change on the way, as for the engine's point helpers.
class Own_gcs_peer
{
public:
    explicit Own_gcs_peer(const std::string& target)
        : context_(proj_context_create())
        , projected_(proj_create(context_, target.c_str()))
        , conversion_(projection_of(context_, projected_))
    {
        PJ* geodetic = proj_crs_get_geodetic_crs(context_, projected_);
        PJ* raw = proj_create_crs_to_crs_from_pj(context_, geodetic, projected_, nullptr, nullptr);
        transformation_ = proj_normalize_for_visualization(context_, raw);
        proj_destroy(raw);
        proj_destroy(geodetic);
    }
    ~Own_gcs_peer()
    {
        proj_destroy(transformation_);
        proj_destroy(conversion_);
        proj_destroy(projected_);
        proj_context_destroy(context_);
    }
    Own_gcs_peer(const Own_gcs_peer&) = delete;
    Own_gcs_peer& operator=(const Own_gcs_peer&) = delete;

    Point_2D convert(const Point_2D& p, PJ_DIRECTION direction) const
    {
        const PJ_COORD c = proj_trans(transformation_, direction, proj_coord(p.x, p.y, 0, 0));
        return Point_2D(c.xy.x, c.xy.y);
    }

    // Meridian convergence at a point given in degrees.
    double convergence(const Point_2D& p) const
    {
        const PJ_FACTORS f = proj_factors(conversion_, proj_coord(p.x * pi / 180, p.y * pi / 180, 0, 0));
        return f.meridian_convergence;
    }

private:
    PJ_CONTEXT* context_;
    PJ* projected_;
    PJ* conversion_; // the projection alone, for its factors
    PJ* transformation_;
};

struct Oracle_case
{
    int wkid;
    double lon_min, lon_max, lat_min, lat_max; // the region drawn from
};

// 10^4 random points per system, inside the part of its domain the
// projection is meant for.
const Oracle_case cases[] = {
    { 3857, -180, 180, -85, 85 }, { 32633, 12, 18, 0, 84 }, // UTM 33 north
    { 32733, 12, 18, -80, 0 }, // UTM 33 south
    { 3034, -10, 40, 30, 70 }, // Lambert conformal conic, Europe
    { 2154, -5, 10, 41, 52 }, // Lambert conformal conic, France
    { 3413, -180, 180, 60, 89.9 }, // polar stereographic north
    { 3031, -180, 180, -89.9, -60 }, // polar stereographic south
};

std::vector<Point_2D> random_points(const Oracle_case& c, std::mt19937& random)
{
    std::uniform_real_distribution<double> lon(c.lon_min, c.lon_max);
    std::uniform_real_distribution<double> lat(c.lat_min, c.lat_max);
    std::vector<Point_2D> points(10000);
    for (Point_2D& p : points) {
        // One draw per statement, so every compiler makes the same points.
        const double y = lat(random);
        const double x = lon(random);
        p = Point_2D(x, y);
    }
    return points;
}

double worst_difference(const std::vector<Point_2D>& a, const std::vector<Point_2D>& b)
{
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max({ worst, std::fabs(a[i].x - b[i].x), std::fabs(a[i].y - b[i].y) });
    return worst;
}

// Runs check on every case with its peer and the engine's spatial reference.
template <typename Check>
void for_each_case(Check check)
{
    for (const Oracle_case& c : cases) {
        SCOPED_TRACE(c.wkid);
        const Own_gcs_peer peer("EPSG:" + std::to_string(c.wkid));
        const auto sr = Spatial_reference::create(c.wkid);
        check(c, peer, static_cast<const Spatial_reference_impl&>(*sr));
    }
}

} // namespace

TEST(Spatial_reference_gcs_oracle, points_go_to_the_geographic_system_and_back_as_proj_takes_them)
{
    std::mt19937 random(118);
    for_each_case([&](const Oracle_case& c, const Own_gcs_peer& peer, const Spatial_reference_impl& impl) {
        const std::vector<Point_2D> geographic = random_points(c, random);
        std::vector<Point_2D> expected_xy, expected_lonlat;
        for (const Point_2D& p : geographic)
            expected_xy.push_back(peer.convert(p, PJ_FWD));
        for (const Point_2D& p : expected_xy)
            expected_lonlat.push_back(peer.convert(p, PJ_INV));

        std::vector<Point_2D> xy(geographic.size());
        ASSERT_EQ(impl.from_gcs_points(geographic, xy), int(geographic.size()));
        // 1e-9 degrees is 0.1 mm on the ground.
        EXPECT_LE(worst_difference(xy, expected_xy), 1e-4);
        std::vector<Point_2D> lonlat(geographic.size());
        ASSERT_EQ(impl.to_gcs_points(expected_xy, lonlat), int(geographic.size()));
        EXPECT_LE(worst_difference(lonlat, expected_lonlat), 1e-9);
    });
}

TEST(Spatial_reference_gcs_oracle, the_convergence_angle_is_the_meridian_convergence_of_proj)
{
    std::mt19937 random(86);
    for_each_case([&](const Oracle_case& c, const Own_gcs_peer& peer, const Spatial_reference_impl& sr) {
        double worst = 0;
        for (const Point_2D& p : random_points(c, random)) {
            // PROJ measures from true north to grid north, the engine the
            // other way round; near a pole the angles wrap at a half turn.
            const double expected = -peer.convergence(p);
            const double angle = sr.convergence_angle(peer.convert(p, PJ_FWD));
            const double d = std::remainder(angle - expected, 2 * pi);
            worst = std::max(worst, std::fabs(d));
        }
        EXPECT_LE(worst, 1e-9);
    });
}
