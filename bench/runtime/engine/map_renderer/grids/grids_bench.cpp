// The grid models beside GeographicLib: points per second through
// Projection_cache::wgs84_to_map into a UTM map beside UTMUPS::Forward (aim:
// at least 0.5 of it; ours goes through the general projection engine and a
// point geometry), the Transverse Mercator series beside
// TransverseMercator::Forward (aim: at least 1, a fixed series), and the
// densification of a world graticule (180 meridians, 170 parallels) into
// Web Mercator and polar stereographic maps (reported).
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_line_densification.h"
#include "map_renderer/grids/transverse_mercator_series.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Vexa_runtimecore;
using Geometry::Point_2D;

namespace {

// The two constants must agree: UTM zone z has its central meridian at 6z − 183, so 33 gives 15.
// Changing one alone would move the points away from the zone they are projected into.
constexpr int utm_zone = 33;
constexpr double central_meridian = 15;

// Points in degrees, longitude in x and latitude in y, within 3° of the central meridian and north
// of the equator. The generator is created afresh with a fixed seed, so every benchmark that asks
// for 4096 gets the same points and the rates can be compared.
std::vector<Point_2D> zone_points(int count)
{
    std::mt19937 random(33);
    std::uniform_real_distribution<double> latitude(0, 84);
    std::uniform_real_distribution<double> offset(-3, 3);
    std::vector<Point_2D> points;
    for (int i = 0; i < count; ++i)
        points.push_back({ central_meridian + offset(random), latitude(random) });
    return points;
}

void projection_cache_into_utm(benchmark::State& state)
{
    const auto points = zone_points(4096);
    // 32600 + 33 = 32633, the EPSG code of WGS84 / UTM zone 33N. The northern code fits because no
    // point has a negative latitude. The cache is built once, outside the timing.
    Map_renderer::Projection_cache cache(Geometry::Spatial_reference::create(32600 + utm_zone));
    Point_2D out;
    for (auto _ : state) {
        for (const Point_2D& p : points) {
            cache.wgs84_to_map(p, out);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void geographiclib_utmups_forward(benchmark::State& state)
{
    const auto points = zone_points(4096);
    for (auto _ : state) {
        for (const Point_2D& p : points) {
            int zone = 0;
            bool north = false;
            double x = 0;
            double y = 0;
            // The last argument pins the projection to zone 33, the zone of the map above, instead
            // of having it worked out from each point. Latitude comes first here, so y is passed
            // before x.
            GeographicLib::UTMUPS::Forward(p.y, p.x, zone, north, x, y, utm_zone);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void tm_series_forward(benchmark::State& state)
{
    const auto points = zone_points(4096);
    // tm_forward takes radians while the points are in degrees. The conversion happens inside the
    // timed loop, so its few multiplications count towards the series.
    constexpr double degree = M_PI / 180;
    for (auto _ : state) {
        for (const Point_2D& p : points) {
            double x = 0;
            double y = 0;
            Map_renderer::tm_forward(p.y * degree, p.x * degree, central_meridian * degree, x, y);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void geographiclib_transverse_mercator_forward(benchmark::State& state)
{
    const auto points = zone_points(4096);
    // A shared instance owned by GeographicLib, already set up for WGS84 and the UTM scale factor,
    // so no construction is timed. It gives coordinates relative to the central meridian, without
    // the false easting of UTMUPS.
    const auto& projection = GeographicLib::TransverseMercator::UTM();
    for (auto _ : state) {
        for (const Point_2D& p : points) {
            double x = 0;
            double y = 0;
            // Degrees throughout, in the order central meridian, latitude, longitude.
            projection.Forward(central_meridian, p.y, p.x, x, y);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

// One pass over the world graticule: meridians every 2° from 80°S to 84°N
// and parallels every degree from 84°S to 85°N, each from −180 to 180.
void densify_graticule(benchmark::State& state, int wkid)
{
    Map_renderer::Projection_cache cache(Geometry::Spatial_reference::create(wkid));
    // One buffer serves all 350 lines; its size is read straight after each call, before the next
    // line uses it.
    std::vector<Point_2D> points;
    std::int64_t vertices = 0;
    for (auto _ : state) {
        // Reset per pass, so the counter reports the vertices of one graticule rather than a sum
        // that grows with the number of iterations.
        vertices = 0;
        for (int i = 0; i < 180; ++i) {
            // i = 179 gives 178, so the meridian at 180, the same line as −180, is not densified
            // twice.
            const double lon = -180 + 2 * i;
            Map_renderer::densify_geodetic_segment(
                { lon, -80 }, { lon, 84 }, cache, points, Map_renderer::grid_line_tolerance);
            vertices += static_cast<std::int64_t>(points.size());
        }
        for (int i = 0; i < 170; ++i) {
            // i = 0 gives −84 and i = 169 gives 85.
            const double lat = -84 + i;
            Map_renderer::densify_geodetic_segment(
                { -180, lat }, { 180, lat }, cache, points, Map_renderer::grid_line_tolerance);
            vertices += static_cast<std::int64_t>(points.size());
        }
    }
    state.counters["vertices_per_graticule"] = static_cast<double>(vertices);
    // 180 meridians + 170 parallels = 350, so the item rate is lines per second, not vertices per
    // second. It has to follow the two loop bounds.
    state.SetItemsProcessed(state.iterations() * 350);
}

} // namespace

BENCHMARK(projection_cache_into_utm);
BENCHMARK(geographiclib_utmups_forward);
BENCHMARK(tm_series_forward);
BENCHMARK(geographiclib_transverse_mercator_forward);
// The two maps load the densification differently. In Web Mercator meridians and parallels are
// both straight; in the polar map meridians stay straight but parallels become circles, which need
// many more vertices for the same tolerance.
BENCHMARK_CAPTURE(densify_graticule, web_mercator, 3857)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(densify_graticule, ups_north, 32661)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Context has to be added before the benchmarks run, as it is printed with the report's
    // header. The aim is information for the reader: no code here compares the rates.
    benchmark::AddCustomContext("aim",
        "wgs84_to_map at least 0.5 of UTMUPS::Forward; tm_forward at least 1 of "
        "TransverseMercator::Forward (items per second, ours over the peer's)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
