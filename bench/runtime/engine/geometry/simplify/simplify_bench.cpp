// Same polygons on both sides, made by the benchmark: the simplicity test and
// the repair of 1e5 and 1e6-vertex polygons, clean (a wavy star) and
// self-crossing (a bow tie every 100 vertices), beside GEOS's validity test
// and make-valid (reported).

#include "support/Ratio_reporter.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/simplify/simplify_geometry.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Builds star polygons of two sizes, in plain and vertex-swapped form, and times the engine's
// simplicity test and repair on them beside GEOS's validity test and make-valid. Each polygon is
// built once for both libraries from one vertex list, before any timing, and handed by pointer to
// the four benchmarks that use it. All GEOS calls go through one context created on first use. The
// names registered in main are also paired up for the reporter, engine first.
constexpr double pi = 3.14159265358979323846;

GEOSContextHandle_t geos()
{
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// With crossing, every 100th vertex swaps places with the next one: a small
// bow tie every 100 vertices.
std::vector<Point_2D> star(int vertices, bool crossing)
{
    std::vector<Point_2D> ring;
    for (int i = 0; i < vertices; ++i) {
        // The minus sign makes the ring run clockwise with y pointing up.
        const double angle = -2 * pi * i / vertices;
        // The sine moves the radius between 80 and 120 in seven waves, and odd vertices lie 0.1
        // percent farther out. With 100000 vertices, vertex 0 is at radius 100 and vertex 1 at
        // about 100.09, while their angular spacing is only about 0.006, so the outline zigzags
        // finely.
        const double radius = 100 * (1 + 0.2 * std::sin(7 * angle)) * (i % 2 == 0 ? 1.0 : 1.001);
        ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    if (crossing)
        for (int i = 50; i + 1 < vertices; i += 100)
            std::swap(ring[std::size_t(i)], ring[std::size_t(i + 1)]);
    return ring;
}

// Copies share the same two geometries, so passing an Input by value duplicates no vertices.
struct Input
{
    std::shared_ptr<Polygon> engine;
    GEOSGeometry* peer;
};

Input make(int vertices, bool crossing)
{
    const auto ring = star(vertices, crossing);
    auto polygon = std::make_shared<Polygon>();
    static_cast<Multi_path_impl&>(*polygon->get_impl()).insert_path(-1, ring.data(), 0, int(ring.size()), true);
    // GEOS requires a closed ring, hence one extra coordinate; at i == ring.size() the modulo
    // wraps to vertex 0. The engine is given the ring without that repeat.
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(geos(), unsigned(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(geos(), s, unsigned(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
    // The linear ring takes ownership of the sequence and the polygon that of the ring, so neither
    // may be destroyed separately.
    return { polygon, GEOSGeom_createPolygon_r(geos(), GEOSGeom_createLinearRing_r(geos(), s), nullptr, 0) };
}

void engine_test(benchmark::State& state, Input input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(is_simple_planar(*input.engine, nullptr, true, nullptr, nullptr));
}

void geos_test(benchmark::State& state, Input input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GEOSisValid_r(geos(), input.peer));
}

void engine_repair(benchmark::State& state, Input input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(simplify_geometry(input.engine, nullptr, true, nullptr));
}

void geos_repair(benchmark::State& state, Input input)
{
    // The caller owns each repaired geometry, so it is freed on every pass, and that cost is part
    // of the measured time.
    for (auto _ : state)
        GEOSGeom_destroy_r(geos(), GEOSMakeValid_r(geos(), input.peer));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int vertices : { 100000, 1000000 })
        for (const bool crossing : { false, true }) {
            const Input input = make(vertices, crossing);
            const std::string name = std::to_string(vertices) + (crossing ? "_crossing" : "_clean");
            benchmark::RegisterBenchmark(("engine_test_" + name).c_str(), engine_test, input)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("geos_is_valid_" + name).c_str(), geos_test, input)
                ->Unit(benchmark::kMillisecond);
            // Both strings must match the registered names exactly, such as
            // engine_test_100000_clean with geos_is_valid_100000_clean.
            pairs.push_back({ "engine_test_" + name, "geos_is_valid_" + name });
            benchmark::RegisterBenchmark(("engine_simplify_" + name).c_str(), engine_repair, input)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("geos_make_valid_" + name).c_str(), geos_repair, input)
                ->Unit(benchmark::kMillisecond);
            pairs.push_back({ "engine_simplify_" + name, "geos_make_valid_" + name });
        }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
