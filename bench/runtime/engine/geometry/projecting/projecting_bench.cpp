// Same inputs on both sides, made by the benchmark: 1e6 vertices projected
// forward and inverse through web Mercator and UTM 33N beside PROJ's
// proj_trans_generic, 1e6 points along a geodesic beside GeographicLib's
// GeodesicLine::Position; folding a 1e5-vertex polygon across 180 degrees
// and inserting meridian crossings into 1e5 segments (reported).

#include "support/Ratio_reporter.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/helpers/fold_into_x_range.h"
#include "geometry/projecting/helpers/geodesic_line_points.h"
#include "geometry/projecting/helpers/meridian_crossings.h"
#include "geometry/projecting/helpers/vertex_projection.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Also the number of points along the geodesic, where it must be at least 2 because the step
// divides by vertex_count - 1.
constexpr int vertex_count = 1000000;
constexpr double pi = 3.14159265358979323846;

// Adds to the two names of a system the range of longitudes from which its test points are drawn.
struct Target
{
    int wkid;
    const char* peer;
    double lon_min, lon_max;
};

// Web Mercator gets nearly the whole globe, while UTM 33N gets six degrees on either side of its
// central meridian at 15, since the projection suits only a narrow band.
const Target targets[] = { { 3857, "EPSG:3857", -179, 179 }, { 32633, "EPSG:32633", 9, 21 } };

std::vector<Point_2D> lon_lat(const Target& target)
{
    std::mt19937 random(93);
    std::uniform_real_distribution<double> lon(target.lon_min, target.lon_max);
    // Stays clear of the poles, where Mercator's y grows without bound.
    std::uniform_real_distribution<double> lat(-80, 80);
    std::vector<Point_2D> points(vertex_count);
    for (Point_2D& p : points)
        p = Point_2D(lon(random), lat(random));
    return points;
}

std::shared_ptr<Multi_point> multipoint(const std::vector<Point_2D>& points)
{
    auto result = std::make_shared<Multi_point>();
    result->get_impl()->add_xy_pairs(points.data(), static_cast<int>(points.size()));
    return result;
}

PJ* peer_transformation(PJ_CONTEXT* context, const char* target)
{
    // The axis order of EPSG:4326 is latitude first, so the raw transformation would read the
    // points the wrong way round. Normalizing makes x the longitude. The caller destroys the
    // returned object before the context.
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", target, nullptr);
    PJ* normalized = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    return normalized;
}

void engine_project(benchmark::State& state, Target target, bool inverse)
{
    auto sr = Spatial_reference::create(target.wkid);
    const auto points = lon_lat(target);
    auto geometry = multipoint(points);
    // The inverse needs projected coordinates as input, so the points are first projected forward
    // in place, outside the timing.
    if (inverse)
        project_vertices_forward(sr, *geometry);
    // A scratch geometry that each iteration overwrites, so the original in geometry stays intact.
    auto work = std::shared_ptr<Geometry>(geometry->clone());
    for (auto _ : state) {
        state.PauseTiming();
        // The projection works in place, so its input has to be restored before each pass. The
        // timer is paused, which leaves only the projection in the result.
        geometry->copy_to(*work);
        state.ResumeTiming();
        if (inverse)
            project_vertices_inverse(sr, *work, 0.0);
        else
            project_vertices_forward(sr, *work);
    }
}

void proj_project(benchmark::State& state, Target target, bool inverse)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* transformation = peer_transformation(context, target.peer);
    const auto points = lon_lat(target);
    std::vector<double> x0, y0;
    for (const Point_2D& p : points) {
        x0.push_back(p.x);
        y0.push_back(p.y);
    }
    // PROJ prepares its inverse input with its own forward projection, as the engine does with its
    // own.
    if (inverse)
        proj_trans_generic(transformation, PJ_FWD, x0.data(), sizeof(double), x0.size(), y0.data(), sizeof(double),
            y0.size(), nullptr, 0, 0, nullptr, 0, 0);
    std::vector<double> x = x0, y = y0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refills the arrays that the last pass overwrote, with the timer stopped as on the engine
        // side.
        x = x0;
        y = y0;
        state.ResumeTiming();
        proj_trans_generic(transformation, inverse ? PJ_INV : PJ_FWD, x.data(), sizeof(double), x.size(), y.data(),
            sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
    }
    proj_destroy(transformation);
    proj_context_destroy(context);
}

void engine_geodesic_points(benchmark::State& state)
{
    // The flattening of the WGS 84 ellipsoid. The engine is given the squared eccentricity
    // instead, (2 - f) * f, about 0.00669438, together with the equatorial radius of 6378137
    // metres.
    const double f = 1 / 298.257223563;
    std::vector<Point_2D> points(vertex_count);
    // The same end points as in the GeographicLib run, longitude -10, latitude 20 to longitude
    // 120, latitude 60, but converted to radians.
    for (auto _ : state)
        benchmark::DoNotOptimize(geodesic_line_points(points.data(), vertex_count, 6378137.0, (2 - f) * f,
            -10 * pi / 180, 20 * pi / 180, 120 * pi / 180, 60 * pi / 180, 0.0));
}

void geographiclib_geodesic_points(benchmark::State& state)
{
    // GeographicLib takes degrees, and latitude before longitude.
    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(20, -10, 60, 120);
    // A million points leave 999999 gaps, so k = 0 falls on the start and the last k on the end of
    // the line, up to rounding.
    const double step = line.Distance() / (vertex_count - 1);
    std::vector<Point_2D> points(vertex_count);
    for (auto _ : state) {
        // Position writes latitude first, hence y before x. Each point is computed from its
        // distance to the start, so rounding does not build up from point to point.
        for (int k = 0; k < vertex_count; ++k)
            line.Position(k * step, points[k].y, points[k].x);
        benchmark::DoNotOptimize(points.data());
    }
}

// A zigzag band of n vertices from 100 to 260 degrees, across 180.
std::shared_ptr<Polygon> wide_polygon(int n)
{
    std::vector<Point_2D> ring;
    // The upper edge runs west to east with latitudes alternating between 10 and 11. For n =
    // 100000 it has 50000 vertices, the last at 100 + 160 * 49999 / 50000 = 259.9968 degrees.
    for (int i = 0; i < n / 2; ++i)
        ring.emplace_back(100 + 160.0 * i / (n / 2), 10 + (i % 2));
    // The lower edge goes back from east to west, so the ring closes round the band without
    // crossing itself. Both halves have n / 2 vertices, so an odd n gives one vertex fewer.
    for (int i = n / 2 - 1; i >= 0; --i)
        ring.emplace_back(100 + 160.0 * i / (n / 2), -10 - (i % 2));
    auto polygon = std::make_shared<Polygon>();
    static_cast<Multi_path_impl&>(*polygon->get_impl()).insert_path(-1, ring.data(), 0, int(ring.size()), true);
    return polygon;
}

void engine_fold(benchmark::State& state)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto polygon = wide_polygon(100000);
    // The range starts at -180 and is 360 wide. The band runs on past 180, where a longitude such
    // as 200 corresponds to -160 within the range.
    for (auto _ : state)
        benchmark::DoNotOptimize(fold_into_x_range(polygon, wgs84, false, -180, 360, 0));
}

void engine_meridian_crossings(benchmark::State& state)
{
    auto wgs84 = Spatial_reference::create(4326);
    auto line = std::make_shared<Polyline>();
    line->start_path(170, -60);
    // Odd vertices lie at 190 degrees and even ones at 170, so each of the 100000 segments crosses
    // the meridian at 180. Latitude climbs from -60 to 60 by 0.0012 a step; the constant 120.0
    // keeps the division in floating point.
    for (int i = 1; i <= 100000; ++i)
        line->line_to(i % 2 == 0 ? 170 : 190, -60 + 120.0 * i / 100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(insert_meridian_crossings(line, wgs84, 0, 0, 180));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Target& target : targets) {
        // Two targets in two directions make four pairs, with names such as engine_3857_forward
        // and proj_3857_forward.
        for (const bool inverse : { false, true }) {
            const std::string name = std::to_string(target.wkid) + (inverse ? "_inverse" : "_forward");
            benchmark::RegisterBenchmark(("engine_" + name).c_str(), engine_project, target, inverse)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("proj_" + name).c_str(), proj_project, target, inverse)
                ->Unit(benchmark::kMillisecond);
            pairs.push_back({ "engine_" + name, "proj_" + name });
        }
    }
    benchmark::RegisterBenchmark("engine_geodesic_line_points", engine_geodesic_points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geographiclib_geodesic_line", geographiclib_geodesic_points)
        ->Unit(benchmark::kMillisecond);
    pairs.push_back({ "engine_geodesic_line_points", "geographiclib_geodesic_line" });
    // This run and the next have no peer, so they are left out of pairs and only their own times
    // are reported.
    benchmark::RegisterBenchmark("engine_fold_100000", engine_fold)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_meridian_crossings_100000", engine_meridian_crossings)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Built after the last pair has been added, since it is handed the finished list.
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
