#include "geometry/geodetic/area/Equal_area_zone_cache.h"
#include "geometry/geodetic/area/Operator_shape_preserving_area.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

struct Case
{
    std::shared_ptr<Polygon> polygon;
    std::shared_ptr<Spatial_reference> spatial_reference;
};

std::shared_ptr<Polygon> cell(double lon, double lat, double size)
{
    auto ring = std::make_shared<Polygon>();
    ring->start_path(lon, lat);
    ring->line_to(lon, lat + size);
    ring->line_to(lon + size, lat + size);
    ring->line_to(lon + size, lat);
    return ring;
}

// Cells of every zone: the world zone and both polar caps in two geographic
// systems that take each other's slots, the zone of 180 degrees for a cell
// at the range's edge, and the equatorial zones of 0, 90 and -90 degrees
// for squares of UTM zones there (a system that does not pan never takes
// the world zone).
std::vector<Case> cases()
{
    auto degrees = Spatial_reference::create(4326);
    auto radians = Spatial_reference::create_from_wkt(
        "GEOGCS[\"GCS_WGS_1984_Radians\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Radian\",1.0]]");
    const double degree = 3.141592653589793 / 180.0;
    std::vector<Case> all;
    const double places[][3] = { { 10, 40, 2 }, { 20, 84, 3 }, { -40, -86, 2 }, { 60, 80, 10 }, { 178.5, 0, 1 },
        { -100, 83, 5 }, { -10, -84, 3 }, { 140, 82, 6 } };
    for (const auto& p : places) {
        all.push_back({ cell(p[0], p[1], p[2]), degrees });
        all.push_back({ cell(p[0] * degree, p[1] * degree, p[2] * degree), radians });
    }
    for (int utm : { 32633, 32645, 32615 }) {
        auto square = std::make_shared<Polygon>();
        square->start_path(400000, 4000000);
        square->line_to(400000, 4200000);
        square->line_to(600000, 4200000);
        square->line_to(600000, 4000000);
        all.push_back({ square, Spatial_reference::create(utm) });
    }
    return all;
}

} // namespace

// Eight threads measure polygons of every zone at once, on two geographic
// systems that keep replacing each other's cached systems: each result is
// the one a lone thread gets, and the cache serves most of the lookups.
TEST(Operator_shape_preserving_area_threads, eight_threads_share_the_zone_cache)
{
    const std::vector<Case> all = cases();
    const auto op = Operator_shape_preserving_area::local();
    std::vector<double> expected;
    for (const Case& c : all)
        expected.push_back(op->execute(*c.polygon, c.spatial_reference, nullptr));

    const long long hits = Equal_area_zone_cache::instance().get_hit_count();
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 6; ++round) {
                for (std::size_t i = 0; i < all.size(); ++i) {
                    const std::size_t k = (i + static_cast<std::size_t>(t) * 3) % all.size();
                    if (op->execute(*all[k].polygon, all[k].spatial_reference, nullptr) != expected[k])
                        ++mismatches;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_GT(Equal_area_zone_cache::instance().get_hit_count(), hits);
}
