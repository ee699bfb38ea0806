// Same work on both sides: the same polygon, each query uncached on both sides or cached on both, equal results.
//
// One noisy clockwise star polygon of 1e6 vertices in the multipath storage
// beside GEOS and Boost.Geometry: building it (with and without room made
// first), length, area and envelope uncached and cached, hash and equality.
// The counter bytes_per_vertex reports the storage's memory estimate.

#include "support/Ratio_reporter.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;
namespace bg = boost::geometry;

namespace {

// Times building, measuring and comparing one polygon in three libraries, with star() as the
// single source of points. engine_polygon(), geos_polygon() and boost_polygon() turn that list
// into each library's own form, and the timed functions work on the results. engine_measure() and
// geos_measure() hold the shared loops, so a measure supplies just the call to time. main() runs
// check_results() first, which ends the process on a mismatch, and then gives the reporter the
// pairs of benchmark names that belong together.
constexpr int count = 1000000;
using Mvgi = Multi_vertex_geometry_impl;
using Bg_point = bg::model::d2::point_xy<double>;
using Bg_polygon = bg::model::polygon<Bg_point>; // clockwise, closed

// Clockwise: the angle decreases; the radius alternates with some noise.
const std::vector<Point_2D>& star()
{
    // Made on the first call and never deleted, so references to the points stay valid until the
    // process ends.
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        v->reserve(count);
        const double step = 2 * std::acos(-1.0) / count;
        for (int i = 0; i < count; ++i) {
            // Odd vertices lie 97 to 103 from the origin and even ones 57 to 63. Vertex 0 is (60,
            // 0), and vertex 1 has radius 100 + 3 * sin(0.37), about 101.1.
            const double r = (i % 2 ? 100.0 : 60.0) + std::sin(i * 0.37) * 3.0;
            // The minus sign makes the ring clockwise. Boost's default polygon has a positive area
            // just for that direction, while GEOS reports an area without sign, so turning the
            // ring round would make check_results() fail on the area.
            v->emplace_back(r * std::cos(-i * step), r * std::sin(-i * step));
        }
        return v;
    }();
    return made;
}

// Adds the million vertices one by one, so the two build benchmarks differ just in whether
// reserve() came first. The first vertex is not repeated at the end, unlike in the GEOS and Boost
// forms.
std::unique_ptr<Multi_path_impl> engine_polygon(bool reserved)
{
    const auto& s = star();
    auto mp = std::make_unique<Multi_path_impl>(true);
    if (reserved)
        mp->reserve(count);
    mp->start_path(s[0]);
    for (int i = 1; i < count; ++i)
        mp->line_to(s[std::size_t(i)]);
    return mp;
}

// The caller owns the returned polygon and must destroy it with the same context. The sequence
// passes to the ring and the ring to the polygon, so neither may be freed separately.
GEOSGeometry* geos_polygon(GEOSContextHandle_t context)
{
    const auto& s = star();
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, count + 1, 2);
    for (int i = 0; i <= count; ++i) {
        // GEOS needs a ring whose last point equals its first: at i = 1000000 the remainder is 0,
        // which writes vertex 0 again.
        const Point_2D& p = s[std::size_t(i % count)];
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), p.x, p.y);
    }
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(context, sequence);
    return GEOSGeom_createPolygon_r(context, ring, nullptr, 0);
}

Bg_polygon boost_polygon()
{
    Bg_polygon polygon;
    auto& outer = polygon.outer();
    outer.reserve(count + 1);
    for (const Point_2D& p : star())
        outer.emplace_back(p.x, p.y);
    // Bg_polygon is a closed type, so the first point has to be stored again at the end. The
    // reserve above already counts it.
    outer.push_back(outer.front());
    return polygon;
}

void engine_build_reserved(benchmark::State& state)
{
    // Makes the shared points before the loop, so that generating them cannot fall into the first
    // timed iteration. The other build benchmarks do the same.
    star();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_polygon(true));
    // Taken from a separate polygon after the loop, so the estimate adds nothing to the measured
    // time.
    state.counters["bytes_per_vertex"] = double(engine_polygon(true)->estimate_memory_size()) / count;
}

void engine_build(benchmark::State& state)
{
    star();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_polygon(false));
    // Grown a third at a time: up to a third of the room is spare.
    state.counters["bytes_per_vertex"] = double(engine_polygon(false)->estimate_memory_size()) / count;
}

void geos_build(benchmark::State& state)
{
    star();
    GEOSContextHandle_t context = GEOS_init_r();
    for (auto _ : state) {
        GEOSGeometry* polygon = geos_polygon(context);
        benchmark::DoNotOptimize(polygon);
        // Destroying is timed here as well, to match the engine and Boost loops, whose temporary
        // polygons are destroyed within the iteration.
        GEOSGeom_destroy_r(context, polygon);
    }
    // A 2D coordinate sequence keeps x and y of every vertex and the closing one.
    state.counters["bytes_per_vertex"] = 16.0 * (count + 1) / count;
    GEOS_finish_r(context);
}

void boost_build(benchmark::State& state)
{
    star();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost_polygon());
}

// Engine measures: uncached (the dirty bit set again each time) or cached.
template <typename F>
void engine_measure(benchmark::State& state, std::uint32_t stale, F f)
{
    const auto mp = engine_polygon(true);
    // One call before timing fills the cache. With stale equal to 0 the loop then measures
    // repeated cached reads, without a first computation among them.
    f(*mp);
    for (auto _ : state) {
        // Setting the bits happens inside the timed loop, so the uncached figures include the cost
        // of notify_modified().
        if (stale != 0)
            mp->notify_modified(stale);
        benchmark::DoNotOptimize(f(*mp));
    }
}

double length_of(const Multi_path_impl& mp)
{
    return mp.calculate_length_2D();
}

double area_of(const Multi_path_impl& mp)
{
    return mp.calculate_area_2D();
}

// The query fills the whole box; returning one side of it gives engine_measure() a double, as the
// length and area do. geos_envelope_cached() hands back xmax too.
double envelope_of(const Multi_path_impl& mp)
{
    Envelope_2D e;
    mp.query_envelope_2D(e);
    return e.xmax;
}

void engine_length(benchmark::State& state)
{
    engine_measure(state, Mvgi::length_stale, length_of);
}

void engine_length_cached(benchmark::State& state)
{
    engine_measure(state, 0, length_of);
}

void engine_area(benchmark::State& state)
{
    engine_measure(state, Mvgi::ring_areas_stale, area_of);
}

void engine_area_cached(benchmark::State& state)
{
    engine_measure(state, 0, area_of);
}

void engine_envelope(benchmark::State& state)
{
    // Both envelope bits are set, so neither kind of envelope stays marked as current between
    // iterations.
    engine_measure(state, Mvgi::envelope_stale | Mvgi::exact_envelope_stale, envelope_of);
}

void engine_envelope_cached(benchmark::State& state)
{
    engine_measure(state, 0, envelope_of);
}

// Has no counterpart in main()'s pairs, so it is timed on its own.
void engine_hash(benchmark::State& state)
{
    const auto mp = engine_polygon(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(mp->hash());
}

void engine_equals(benchmark::State& state)
{
    const auto a = engine_polygon(true);
    // A second polygon with equal vertices but grown storage: the operands are distinct objects,
    // and no differing vertex can end the comparison early.
    const auto b = engine_polygon(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(a->equals(*b));
}

// Context and polygon are made once outside the loop. f writes its result through the third
// argument, because the GEOS calls return a status and not the value.
template <typename F>
void geos_measure(benchmark::State& state, F f)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* polygon = geos_polygon(context);
    for (auto _ : state) {
        double value = 0;
        f(context, polygon, value);
        benchmark::DoNotOptimize(value);
    }
    GEOSGeom_destroy_r(context, polygon);
    GEOS_finish_r(context);
}

void geos_length(benchmark::State& state)
{
    geos_measure(state, [](GEOSContextHandle_t c, GEOSGeometry* g, double& v) { GEOSLength_r(c, g, &v); });
}

void geos_area(benchmark::State& state)
{
    geos_measure(state, [](GEOSContextHandle_t c, GEOSGeometry* g, double& v) { GEOSArea_r(c, g, &v); });
}

// GEOS keeps a geometry's envelope from its construction on: its extent is
// the cached envelope read, as the engine's cached query is. (GEOSEnvelope_r
// would build a new polygon on every call, which the engine does not do.)
void geos_envelope_cached(benchmark::State& state)
{
    geos_measure(state, [](GEOSContextHandle_t c, GEOSGeometry* g, double& v) {
        double xmin = 0;
        double ymin = 0;
        double xmax = 0;
        double ymax = 0;
        GEOSGeom_getExtent_r(c, g, &xmin, &ymin, &xmax, &ymax);
        v = xmax;
    });
}

void geos_equals(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* a = geos_polygon(context);
    // Built separately from a, so that two distinct geometries are compared, as in
    // engine_equals().
    GEOSGeometry* b = geos_polygon(context);
    for (auto _ : state)
        benchmark::DoNotOptimize(GEOSEqualsExact_r(context, a, b, 0.0));
    GEOSGeom_destroy_r(context, a);
    GEOSGeom_destroy_r(context, b);
    GEOS_finish_r(context);
}

// Boost's polygon stores points and no measures, so each call walks the ring again. That is why
// the Boost figures are paired with the engine's uncached ones.
void boost_length(benchmark::State& state)
{
    const Bg_polygon polygon = boost_polygon();
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::perimeter(polygon));
}

void boost_area(benchmark::State& state)
{
    const Bg_polygon polygon = boost_polygon();
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::area(polygon));
}

void boost_envelope(benchmark::State& state)
{
    const Bg_polygon polygon = boost_polygon();
    for (auto _ : state) {
        bg::model::box<Bg_point> box;
        bg::envelope(polygon, box);
        benchmark::DoNotOptimize(box);
    }
}

// Relative comparison, scaled by the larger magnitude: the perimeter is about 4e7 (a million edges
// of about 40), so a difference of about 0.04 passes. Two zeros are equal, values of opposite sign
// are not, and a NaN on either side gives false.
bool close(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
}

// The engine and its peers agree on every measured quantity before anything
// is timed: lengths and areas up to the summation order, envelopes and
// equality exactly.
void check_results()
{
    const auto mp = engine_polygon(true);
    const Bg_polygon polygon = boost_polygon();
    GEOSContextHandle_t c = GEOS_init_r();
    GEOSGeometry* g = geos_polygon(c);
    GEOSGeometry* g2 = geos_polygon(c);
    double geos_length = 0;
    double geos_area = 0;
    GEOSLength_r(c, g, &geos_length);
    GEOSArea_r(c, g, &geos_area);
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    GEOSGeom_getExtent_r(c, g, &xmin, &ymin, &xmax, &ymax);
    Envelope_2D envelope;
    mp->query_envelope_2D(envelope);
    const auto box = bg::return_envelope<bg::model::box<Bg_point>>(polygon);
    // The envelopes must match to the last bit, since each side is a coordinate copied from the
    // same input. Boost's box is compared on its least x and greatest y. GEOSEqualsExact_r can
    // also return 2 for an exception, hence the test against 1.
    const bool agree = close(mp->calculate_length_2D(), geos_length)
        && close(mp->calculate_length_2D(), bg::perimeter(polygon)) && close(mp->calculate_area_2D(), geos_area)
        && close(mp->calculate_area_2D(), bg::area(polygon)) && envelope.xmin == xmin && envelope.ymin == ymin
        && envelope.xmax == xmax && envelope.ymax == ymax && box.min_corner().x() == xmin
        && box.max_corner().y() == ymax && mp->equals(*engine_polygon(false)) && GEOSEqualsExact_r(c, g, g2, 0.0) == 1;
    GEOSGeom_destroy_r(c, g);
    GEOSGeom_destroy_r(c, g2);
    GEOS_finish_r(c);
    // Stops with a failing exit status before any benchmark runs, so no ratios are printed for
    // unequal work.
    if (!agree) {
        std::fprintf(stderr, "the engine and its peers disagree on the polygon\n");
        std::exit(1);
    }
}

} // namespace

// Registration uses the function's name as the benchmark's name, which is what the pairs in main()
// refer to.
BENCHMARK(engine_build_reserved)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_build)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_build)->Unit(benchmark::kMillisecond);
BENCHMARK(boost_build)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_length)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_length)->Unit(benchmark::kMicrosecond);
BENCHMARK(boost_length)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_area)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_area)->Unit(benchmark::kMicrosecond);
BENCHMARK(boost_area)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_envelope)->Unit(benchmark::kMicrosecond);
BENCHMARK(boost_envelope)->Unit(benchmark::kMicrosecond);
// The cached reads are reported in nanoseconds, as they do not walk the million vertices.
BENCHMARK(engine_length_cached)->Unit(benchmark::kNanosecond);
BENCHMARK(engine_area_cached)->Unit(benchmark::kNanosecond);
BENCHMARK(engine_envelope_cached)->Unit(benchmark::kNanosecond);
BENCHMARK(geos_envelope_cached)->Unit(benchmark::kNanosecond);
BENCHMARK(engine_hash)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_equals)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_equals)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    // The strings must match the registered names, so renaming a benchmark means changing its
    // pairs too. The cached envelope is paired with GEOS's cached extent and the uncached one with
    // Boost's full pass.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_build_reserved", "geos_build" },
        { "engine_build", "geos_build" },
        { "engine_build_reserved", "boost_build" },
        { "engine_length", "geos_length" },
        { "engine_length", "boost_length" },
        { "engine_area", "geos_area" },
        { "engine_area", "boost_area" },
        { "engine_envelope", "boost_envelope" },
        { "engine_envelope_cached", "geos_envelope_cached" },
        { "engine_equals", "geos_equals" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
