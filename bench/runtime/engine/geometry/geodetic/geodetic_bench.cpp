// Same inputs on both sides, made by the benchmark: the geodetic length of a
// 1e6-vertex polyline beside summed GeographicLib Geodesic::Inverse; the
// distance between two multipoints of 2e3 points beside nested Inverse
// (with the rows the box bound skipped); a 1e4-vertex geodesic ellipse
// beside GeodesicLine positions; the shape-preserving length of 1e5
// segments (reported with its evaluations per segment); the geodesic and
// the loxodrome area beside GeographicLib's PolygonArea and
// PolygonAreaRhumb of a 1e4-vertex zigzag ring, of 1e4 one-degree cells at
// 0, 45 and 80 degrees and of a 1e5-vertex country-like outline, with the
// refinement levels per polygon and the midpoints per edge (visited by the
// levels, and solved); the
// shape-preserving area of the same cells and outline, and of the outline
// drawn in Web Mercator, beside PolygonArea of the same vertices, with the
// adaptive passes and refinement evaluations per polygon and the share of
// equal-area systems the zone cache served.

#include "support/Ratio_reporter.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/geodetic/area/Equal_area_zone_cache.h"
#include "geometry/geodetic/area/Geodetic_area_calculator.h"
#include "geometry/geodetic/area/calculate_shape_preserving_area.h"
#include "geometry/geodetic/distance/Geodetic_distance_calculator.h"
#include "geometry/geodetic/ellipse_and_sector/construct_geodesic_ellipse.h"
#include "geometry/geodetic/length/Operator_geodetic_length.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/PolygonArea.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
constexpr double pi = 3.14159265358979323846;

// A random walk of short steps, like a digitised line.
std::vector<Point_2D> walk(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> step(-0.01, 0.01);
    std::vector<Point_2D> points;
    Point_2D p(10, 45);
    for (int i = 0; i < count; ++i) {
        points.push_back(p);
        p = Point_2D(
            std::fmin(std::fmax(p.x + step(random), -170), 170), std::fmin(std::fmax(p.y + step(random), -80), 80));
    }
    return points;
}

std::vector<Point_2D> scatter(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> lon(-170, 170);
    std::uniform_real_distribution<double> lat(-80, 80);
    std::vector<Point_2D> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(lon(random), lat(random));
    return points;
}

std::shared_ptr<Polyline> polyline_of(const std::vector<Point_2D>& points)
{
    auto line = std::make_shared<Polyline>();
    line->start_path(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        line->line_to(points[i].x, points[i].y);
    return line;
}

std::shared_ptr<Multi_point> multi_point_of(const std::vector<Point_2D>& points)
{
    auto set = std::make_shared<Multi_point>();
    set->get_impl()->add_xy_pairs(points.data(), static_cast<int>(points.size()));
    return set;
}

// A star-shaped ring of 1e4 vertices, 2 to 10 degrees from (10, 45):
// simple, clockwise, its random radii making zigzag edges of up to some
// 900 km that the refinement must follow.
std::vector<Point_2D> star_ring(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> reach(2, 10);
    std::vector<Point_2D> points;
    for (int k = 0; k < 10000; ++k) {
        const double angle = -2 * pi * k / 10000;
        const double r = reach(random);
        points.emplace_back(10 + r * std::cos(angle), 45 + r * std::sin(angle));
    }
    return points;
}

// 1e4 clockwise one-degree cells whose southern edge lies on the given
// latitude, spread along it.
std::vector<std::vector<Point_2D>> cells(double latitude)
{
    std::vector<std::vector<Point_2D>> rings;
    for (int k = 0; k < 10000; ++k) {
        const double west = -179.0 + 358.0 * k / 10000;
        rings.push_back(
            { { west, latitude }, { west, latitude + 1 }, { west + 1, latitude + 1 }, { west + 1, latitude } });
    }
    return rings;
}

// A country-like outline of 1e5 vertices some 5 degrees across, around
// (10, 47): a clockwise ring whose radius wobbles at several scales, with
// edges of some tens of metres.
std::vector<std::vector<Point_2D>> country()
{
    std::mt19937 random(6);
    std::uniform_real_distribution<double> noise(-0.002, 0.002);
    std::vector<Point_2D> points;
    for (int k = 0; k < 100000; ++k) {
        const double angle = -2 * pi * k / 100000;
        const double r = 2.5 * (1 + 0.2 * std::sin(5 * angle) + 0.05 * std::sin(37 * angle))
            + 0.01 * std::sin(400 * angle) + noise(random);
        points.emplace_back(10 + r * std::cos(angle) / std::cos(47 * pi / 180), 47 + r * std::sin(angle));
    }
    return { points };
}

using Rings = std::vector<std::vector<Point_2D>>;

std::unique_ptr<Polygon> polygon_of(const std::vector<Point_2D>& points)
{
    auto ring = std::make_unique<Polygon>();
    ring->start_path(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        ring->line_to(points[i].x, points[i].y);
    return ring;
}

// Every ring measured on its own, as a caller measuring many features
// would; reports the refinement's cost for the geodesic family.
void engine_area(benchmark::State& state, const Rings& rings, int curve_type)
{
    std::vector<std::unique_ptr<Polygon>> polygons;
    long long edges = 0;
    for (const auto& ring : rings) {
        polygons.push_back(polygon_of(ring));
        edges += static_cast<long long>(ring.size());
    }
    const auto wgs84 = Spatial_reference::create(4326);
    long long levels = 0;
    long long midpoints = 0;
    long long solved = 0;
    for (auto _ : state) {
        double total = 0;
        for (const auto& polygon : polygons) {
            Geodetic_area_calculator calculator(wgs84, curve_type, nullptr);
            total += calculator.calculate(*polygon);
            levels += calculator.get_level_count();
            midpoints += calculator.get_midpoint_count();
            solved += calculator.get_solved_midpoint_count();
        }
        benchmark::DoNotOptimize(total);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["levels_per_polygon"] = static_cast<double>(levels) / (runs * static_cast<double>(rings.size()));
    state.counters["midpoints_per_edge"] = static_cast<double>(midpoints) / (runs * static_cast<double>(edges));
    state.counters["solved_per_edge"] = static_cast<double>(solved) / (runs * static_cast<double>(edges));
}

template <typename Polygon_area, typename Curves>
void geographiclib_area(benchmark::State& state, const Rings& rings)
{
    const Curves curves(wgs84_a, wgs84_f);
    for (auto _ : state) {
        double total = 0;
        for (const auto& ring : rings) {
            Polygon_area polygon(curves);
            for (const auto& p : ring)
                polygon.AddPoint(p.y, p.x);
            double perimeter = 0;
            double area = 0;
            polygon.Compute(false, true, perimeter, area);
            total += area;
        }
        benchmark::DoNotOptimize(total);
    }
}

// The area cases, each for geodesics beside PolygonArea and for loxodromes
// beside PolygonAreaRhumb; returns the pairs for the ratio report.
std::vector<std::pair<std::string, std::string>> register_area_cases()
{
    static const std::vector<std::pair<std::string, Rings>> cases = {
        { "zigzag_1e4", { star_ring(5) } },
        { "cells_1e4_lat0", cells(0) },
        { "cells_1e4_lat45", cells(45) },
        { "cells_1e4_lat80", cells(80) },
        { "country_1e5", country() },
    };
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, rings] : cases) {
        const std::string geodesic = "engine_geodetic_area_" + name;
        const std::string rhumb = "engine_loxodrome_area_" + name;
        const std::string polygon_area = "geographiclib_polygon_area_" + name;
        const std::string rhumb_area = "geographiclib_rhumb_area_" + name;
        const Rings* input = &rings;
        benchmark::RegisterBenchmark(geodesic.c_str(), [input](benchmark::State& state) {
            engine_area(state, *input, 0);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(polygon_area.c_str(), [input](benchmark::State& state) {
            geographiclib_area<GeographicLib::PolygonArea, GeographicLib::Geodesic>(state, *input);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(rhumb.c_str(), [input](benchmark::State& state) {
            engine_area(state, *input, 1);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(rhumb_area.c_str(), [input](benchmark::State& state) {
            geographiclib_area<GeographicLib::PolygonAreaRhumb, GeographicLib::Rhumb>(state, *input);
        })->Unit(benchmark::kMillisecond);
        pairs.emplace_back(geodesic, polygon_area);
        pairs.emplace_back(rhumb, rhumb_area);
    }
    return pairs;
}

// Web Mercator on the sphere of WGS 84's axis.
Rings in_web_mercator(const Rings& rings)
{
    Rings result;
    for (const auto& ring : rings) {
        std::vector<Point_2D> points;
        for (const auto& p : ring)
            points.emplace_back(wgs84_a * p.x * pi / 180, wgs84_a * std::log(std::tan(pi / 4 + p.y * pi / 360)));
        result.push_back(points);
    }
    return result;
}

// Every ring measured on its own, as drawn in the spatial reference;
// reports the cost of the two methods and the zone cache's share.
void engine_shape_preserving_area(benchmark::State& state, const Rings& rings, int wkid)
{
    std::vector<std::unique_ptr<Polygon>> polygons;
    for (const auto& ring : rings)
        polygons.push_back(polygon_of(ring));
    const auto spatial_reference = Spatial_reference::create(wkid);
    const Equal_area_zone_cache& cache = Equal_area_zone_cache::instance();
    Shape_preserving_area_counts counts;
    const long long hits = cache.get_hit_count();
    const long long builds = cache.get_build_count();
    for (auto _ : state) {
        double total = 0;
        for (const auto& polygon : polygons)
            total += calculate_shape_preserving_area(*polygon, spatial_reference, nullptr, &counts);
        benchmark::DoNotOptimize(total);
    }
    const double measured = static_cast<double>(state.iterations()) * static_cast<double>(rings.size());
    state.counters["passes_per_polygon"] = static_cast<double>(counts.adaptive_passes) / measured;
    state.counters["refinements_per_polygon"] = static_cast<double>(counts.refinement_evaluations) / measured;
    state.counters["zone_cache_hits_per_polygon"] = static_cast<double>(cache.get_hit_count() - hits) / measured;
    state.counters["zone_cache_builds"] = static_cast<double>(cache.get_build_count() - builds);
}

// The shape-preserving cases beside PolygonArea of the same vertices (whose
// edges are geodesics, not the drawn lines: the nearest common measure).
std::vector<std::pair<std::string, std::string>> register_shape_preserving_cases()
{
    static const std::vector<std::pair<std::string, Rings>> cases = {
        { "cells_1e4_lat0", cells(0) },
        { "cells_1e4_lat45", cells(45) },
        { "cells_1e4_lat80", cells(80) },
        { "country_1e5", country() },
    };
    static const Rings country_in_web_mercator = in_web_mercator(country());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, rings] : cases) {
        const std::string engine = "engine_shape_preserving_area_" + name;
        const std::string peer = "geographiclib_polygon_area_" + name;
        const Rings* input = &rings;
        benchmark::RegisterBenchmark(engine.c_str(), [input](benchmark::State& state) {
            engine_shape_preserving_area(state, *input, 4326);
        })->Unit(benchmark::kMillisecond);
        pairs.emplace_back(engine, peer);
    }
    const Rings* mercator = &country_in_web_mercator;
    benchmark::RegisterBenchmark("engine_shape_preserving_area_country_1e5_3857", [mercator](benchmark::State& state) {
        engine_shape_preserving_area(state, *mercator, 3857);
    })->Unit(benchmark::kMillisecond);
    pairs.emplace_back("engine_shape_preserving_area_country_1e5_3857", "geographiclib_polygon_area_country_1e5");
    return pairs;
}

void engine_length(benchmark::State& state)
{
    const auto line = polyline_of(walk(1000000, 1));
    const auto wgs84 = Spatial_reference::create(4326);
    const auto op = Operator_geodetic_length::local();
    for (auto _ : state)
        benchmark::DoNotOptimize(op->execute(*line, wgs84, 0, nullptr));
}

void geographiclib_length(benchmark::State& state)
{
    const auto points = walk(1000000, 1);
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            double s = 0;
            geodesic.Inverse(points[i].y, points[i].x, points[i + 1].y, points[i + 1].x, s);
            total += s;
        }
        benchmark::DoNotOptimize(total);
    }
}

void engine_distance(benchmark::State& state)
{
    const auto first = multi_point_of(scatter(2000, 2));
    const auto second = multi_point_of(scatter(2000, 3));
    Geodetic_distance_calculator calculator(Spatial_reference::create(4326), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.calculate(*first, *second));
    state.counters["rows_skipped"] = static_cast<double>(calculator.get_skipped_rows());
}

void geographiclib_distance(benchmark::State& state)
{
    const auto first = scatter(2000, 2);
    const auto second = scatter(2000, 3);
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    for (auto _ : state) {
        double best = INFINITY;
        for (const auto& p : first) {
            for (const auto& q : second) {
                double s = 0;
                geodesic.Inverse(p.y, p.x, q.y, q.x, s);
                best = std::fmin(best, s);
            }
        }
        benchmark::DoNotOptimize(best);
    }
}

void engine_ellipse(benchmark::State& state)
{
    const auto wgs84 = Spatial_reference::create(4326);
    for (auto _ : state) {
        benchmark::DoNotOptimize(construct_geodesic_ellipse(
            Geometry_type::Multi_point, wgs84, Point_2D(10, 45), 10000, nullptr, 50000, 50000, 0));
    }
}

void geographiclib_ellipse(benchmark::State& state)
{
    const GeographicLib::Geodesic geodesic(wgs84_a, wgs84_f);
    for (auto _ : state) {
        std::vector<Point_2D> points;
        points.reserve(10000);
        for (int k = 0; k < 10000; ++k) {
            const double azimuth = 90 + 360.0 * k / 10000;
            const GeographicLib::GeodesicLine line = geodesic.Line(45, 10, azimuth);
            double lat = 0, lon = 0;
            line.Position(50000, lat, lon);
            points.emplace_back(lon, lat);
        }
        benchmark::DoNotOptimize(points.data());
    }
}

void engine_shape_preserving_length(benchmark::State& state)
{
    const auto line = polyline_of(scatter(100001, 4));
    const auto wgs84 = Spatial_reference::create(4326);
    const auto op = Operator_shape_preserving_length::local();
    struct Counter
    {
        long long calls = 0;
    };
    auto counter = std::make_shared<Counter>();
    Progress_tracker tracker;
    tracker.owner = counter;
    tracker.callback = [](Shared_callback_ref* self) { ++static_cast<Counter*>(self->owner.get())->calls; };
    for (auto _ : state)
        benchmark::DoNotOptimize(op->execute(*line, wgs84, &tracker));
    // The tracker is called once per 1000 evaluations.
    state.counters["evaluations_per_segment"]
        = static_cast<double>(counter->calls) * 1000.0 / (1e5 * static_cast<double>(state.iterations()));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("engine_geodetic_length_1e6", engine_length)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geographiclib_inverse_sum_1e6", geographiclib_length)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_geodetic_distance_2e3", engine_distance)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geographiclib_nested_inverse_2e3", geographiclib_distance)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_geodesic_ellipse_1e4", engine_ellipse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geographiclib_line_positions_1e4", geographiclib_ellipse)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_shape_preserving_length_1e5", engine_shape_preserving_length)
        ->Unit(benchmark::kMillisecond);
    std::vector<std::pair<std::string, std::string>> pairs = register_area_cases();
    const std::vector<std::pair<std::string, std::string>> shape_preserving = register_shape_preserving_cases();
    pairs.insert(pairs.end(), shape_preserving.begin(), shape_preserving.end());
    const std::vector<std::pair<std::string, std::string>> others = {
        { "engine_geodetic_length_1e6", "geographiclib_inverse_sum_1e6" },
        { "engine_geodetic_distance_2e3", "geographiclib_nested_inverse_2e3" },
        { "engine_geodesic_ellipse_1e4", "geographiclib_line_positions_1e4" },
    };
    pairs.insert(pairs.end(), others.begin(), others.end());
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
