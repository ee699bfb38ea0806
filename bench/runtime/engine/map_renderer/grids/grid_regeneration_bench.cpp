// Grid regeneration against the 15 ms frame budget: one full generation
// pass of a level for a world view (the lat/lon graticule in 4326 and Web
// Mercator, the circles, the UTM zones in Web Mercator) and of the 1 km
// MGRS level over one zone, into an output that only counts. Each reports
// budget_over_ours = 15 ms / the time of one pass (aim: at least 1 for the
// world views). First, MGRS label texts per second through the geometry
// family's to_military_grid beside GeographicLib's MGRS::Forward of the
// same points (aim: at least 0.5 of it). Last, the 10 km level over one
// zone and over seven regular ones.
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_output.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_renderers.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vexa_runtimecore;
using Geometry::Point_2D;

namespace {

constexpr double frame_budget_seconds = 0.015;
constexpr double inches_per_metre = 39.37;
constexpr double inches_per_degree = 250826146.76335776 * 0.017453292519943295;

class Counting_output : public Map_renderer::Grid_output
{
public:
    void add_polyline(const Point_2D*, int count, const Map_renderer::Grid_level_properties&) override
    {
        vertices += count;
    }
    void add_segment(const Point_2D&, const Point_2D&, const Map_renderer::Grid_level_properties&) override
    {
        vertices += 2;
    }
    void add_label(
        const Point_2D&, const std::string&, int, int, int, float, const Map_renderer::Grid_level_properties&) override
    {
        ++labels;
    }
    std::int64_t vertices = 0;
    std::int64_t labels = 0;
};

std::vector<Point_2D> zone_points()
{
    std::mt19937 random(161);
    std::uniform_real_distribution<double> longitude(6, 12);
    std::uniform_real_distribution<double> latitude(40, 60);
    std::vector<Point_2D> points;
    for (int i = 0; i < 1024; ++i)
        points.push_back({ longitude(random), latitude(random) });
    return points;
}

void mgrs_texts_ours(benchmark::State& state)
{
    const auto points = zone_points();
    const auto reference = Geometry::Spatial_reference::create(4326);
    for (auto _ : state)
        benchmark::DoNotOptimize(reference->to_military_grid(points, 0, 0, false, false));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void mgrs_texts_geographiclib(benchmark::State& state)
{
    const auto points = zone_points();
    for (auto _ : state) {
        for (const Point_2D& p : points) {
            int zone = 0;
            bool northp = false;
            double x = 0;
            double y = 0;
            GeographicLib::UTMUPS::Forward(p.y, p.x, zone, northp, x, y);
            std::string text;
            GeographicLib::MGRS::Forward(zone, northp, x, y, p.y, 0, text);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

// level: the renderer of the grid type's levels to regenerate; any_scale
// lifts its scale ranges, so that a wide view draws a fine level.
void regenerate(benchmark::State& state, int wkid, int type, std::size_t level, double inches_per_unit,
    double half_width, const Point_2D& centre = { 0, 0 }, bool any_scale = false)
{
    const auto renderers = Map_renderer::make_grid_renderers(type, {}, -1);
    const auto& renderer = renderers.at(level);
    renderer->attach(Map_renderer::make_projection_cache(Geometry::Spatial_reference::create(wkid)));
    if (any_scale) {
        auto properties = renderer->level_properties();
        properties.lines_largest_scale = 0;
        properties.labels_largest_scale = 0;
        renderer->set_level_properties(properties);
    }
    const double resolution = 2 * half_width / 1024;
    const auto display = Map_renderer::Display_properties::create(
        1024, 768, 96, inches_per_unit, centre, resolution * 96 * inches_per_unit, 0);
    std::int64_t vertices = 0;
    std::int64_t labels = 0;
    for (auto _ : state) {
        // A pass of its own each time: the vertex budget is per pass.
        Counting_output output;
        renderer->set_level_properties(renderer->level_properties());
        const auto start = std::chrono::steady_clock::now();
        renderer->update(*display, output);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        vertices += output.vertices;
        labels += output.labels;
    }
    state.counters["vertices_per_pass"] = static_cast<double>(vertices) / state.iterations();
    state.counters["labels_per_pass"] = static_cast<double>(labels) / state.iterations();
    state.counters["budget_over_ours"]
        = benchmark::Counter(frame_budget_seconds * state.iterations(), benchmark::Counter::kIsRate);
}

void lat_lon_world_4326(benchmark::State& state)
{
    regenerate(state, 4326, 7, 1, inches_per_degree, 180);
}

void lat_lon_world_3857(benchmark::State& state)
{
    regenerate(state, 3857, 7, 1, inches_per_metre, 20037508.34);
}

void circles_world_3857(benchmark::State& state)
{
    regenerate(state, 3857, 7, 0, inches_per_metre, 20037508.34);
}

void utm_zones_world_3857(benchmark::State& state)
{
    regenerate(state, 3857, 2, 0, inches_per_metre, 20037508.34);
}

// The 1 km level at 1:50,000 near 9 E, 50 N in Web Mercator (zone 32).
void mgrs_1km_one_zone_3857(benchmark::State& state)
{
    const double half_width = 50000.0 / (96 * inches_per_metre) * 512;
    regenerate(state, 3857, 3, 3, inches_per_metre, half_width, { 1001875, 6446276 });
}

// The 10 km level near 9 E, 47 N in Web Mercator over zone 32 alone and
// over zones 29 to 35: regular zones are carried from one projected zone,
// so seven zones should cost well under seven times one.
constexpr double mercator_metres_per_degree = 20037508.34 / 180;

void mgrs_10km_one_zone_3857(benchmark::State& state)
{
    regenerate(state, 3857, 3, 2, inches_per_metre, 2 * mercator_metres_per_degree, { 1001875, 5942074 }, true);
}

void mgrs_10km_seven_zones_3857(benchmark::State& state)
{
    regenerate(state, 3857, 3, 2, inches_per_metre, 14 * mercator_metres_per_degree, { 1001875, 5942074 }, true);
}

} // namespace

BENCHMARK(mgrs_texts_ours);
BENCHMARK(mgrs_texts_geographiclib);
BENCHMARK(lat_lon_world_4326)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(lat_lon_world_3857)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(circles_world_3857)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(utm_zones_world_3857)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mgrs_1km_one_zone_3857)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mgrs_10km_one_zone_3857)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(mgrs_10km_seven_zones_3857)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
