// Same work on both sides: the same triples, the engine's signs checked equal to GEOS's (both exact) before timing.
//
// orientation_2D on ten million triples (one million distinct triples, each
// evaluated ten times per iteration: 1% exactly collinear at large
// coordinates, 1% nearly collinear below the floating filter's reach) beside
// GEOS's GEOSOrientationIndex_r and Boost.Geometry's side_by_triangle (the
// side strategy of the Boost on this system). Boost's strategy is not exact:
// it answers some nearly collinear triples differently (counted before the
// run), so it is timed for reference but not paired as a peer. Also the
// interned vertex description look-ups at 1 and 8 threads.

#include "support/Ratio_reporter.h"

#include "geometry/base/Point_2D.h"
#include "geometry/base/VertexDescriptionHash.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::Point_2D;

constexpr int distinct = 1000000;
constexpr int repeats = 10;

struct Triple
{
    Point_2D p, q, r;
};

const std::vector<Triple>& triples()
{
    static const std::vector<Triple> made = [] {
        std::mt19937_64 random(52);
        std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
        std::uniform_int_distribution<int> step(1, 1000);
        std::vector<Triple> v(distinct);
        for (int i = 0; i < distinct; ++i) {
            Triple& t = v[std::size_t(i)];
            if (i % 100 == 0) {
                // Exactly collinear, far from the origin.
                const double big = std::ldexp(1.0, 52);
                const double a = step(random);
                const double b = step(random);
                t = { { 2, 6 }, { 2 + a * big, 6 + 3 * a * big }, { 2 + b * big, 6 + 3 * b * big } };
            } else if (i % 100 == 1) {
                // A few units in the last place off a diagonal: the exact path.
                const double e = std::ldexp(1.0, -53) * step(random);
                t = { { 0.5 + e, 0.5 }, { 12, 12 }, { 24, 24 } };
            } else {
                t = { { coordinate(random), coordinate(random) }, { coordinate(random), coordinate(random) },
                    { coordinate(random), coordinate(random) } };
            }
        }
        return v;
    }();
    return made;
}

// The engine's floating filter, repeated here only to count the calls that
// go on to the exact path.
bool needs_exact(const Triple& t)
{
    const double eps = 2.220446049250313e-16;
    const double dx1 = t.q.x - t.p.x, dy1 = t.q.y - t.p.y, dx2 = t.r.x - t.p.x, dy2 = t.r.y - t.p.y;
    const double p1 = dx1 * dy2, p2 = dx2 * dy1;
    auto error = [&](double p, double u, double v) {
        const double eu = std::fabs(u) * eps, ev = std::fabs(v) * eps;
        return std::fabs(p) * eps + std::fabs(u) * ev + std::fabs(v) * eu + eu * ev;
    };
    const double det = p1 - p2;
    const double bound = error(p1, dx1, dy2) + error(p2, dx2, dy1) + std::fabs(det) * eps;
    return !(std::fabs(det) > bound) && bound != 0.0;
}

void engine_orientation_2D(benchmark::State& state)
{
    const auto& v = triples();
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k < repeats; ++k)
            for (const Triple& t : v)
                sum += Point_2D::orientation_2D(t.p, t.q, t.r);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(distinct) * repeats);
}

void geos_orientation_index(benchmark::State& state)
{
    const auto& v = triples();
    GEOSContextHandle_t context = GEOS_init_r();
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k < repeats; ++k)
            for (const Triple& t : v)
                sum += GEOSOrientationIndex_r(context, t.p.x, t.p.y, t.q.x, t.q.y, t.r.x, t.r.y);
        benchmark::DoNotOptimize(sum);
    }
    GEOS_finish_r(context);
    state.SetItemsProcessed(state.iterations() * std::int64_t(distinct) * repeats);
}

void boost_side_by_triangle(benchmark::State& state)
{
    using point = boost::geometry::model::d2::point_xy<double>;
    using side = boost::geometry::strategy::side::side_by_triangle<>;
    const auto& v = triples();
    for (auto _ : state) {
        int sum = 0;
        for (int k = 0; k < repeats; ++k)
            for (const Triple& t : v)
                sum += side::apply(point(t.p.x, t.p.y), point(t.q.x, t.q.y), point(t.r.x, t.r.y));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(distinct) * repeats);
}

// The engine and GEOS give every triple the same orientation; Boost's
// differences are only counted.
void check_signs()
{
    using point = boost::geometry::model::d2::point_xy<double>;
    using side = boost::geometry::strategy::side::side_by_triangle<>;
    GEOSContextHandle_t context = GEOS_init_r();
    int geos_differences = 0;
    int boost_differences = 0;
    for (const Triple& t : triples()) {
        const int engine = Point_2D::orientation_2D(t.p, t.q, t.r);
        geos_differences += engine != GEOSOrientationIndex_r(context, t.p.x, t.p.y, t.q.x, t.q.y, t.r.x, t.r.y);
        boost_differences += engine != side::apply(point(t.p.x, t.p.y), point(t.q.x, t.q.y), point(t.r.x, t.r.y));
    }
    GEOS_finish_r(context);
    std::printf("Boost's side strategy answers %d of %d triples differently\n", boost_differences, distinct);
    if (geos_differences != 0) {
        std::fprintf(stderr, "the engine and GEOS disagree on %d triples\n", geos_differences);
        std::exit(1);
    }
}

void description_look_up(benchmark::State& state)
{
    const int mask = int(state.range(0));
    for (auto _ : state) {
        const auto* d = Vexa_runtimecore::Geometry::get_vertex_description(mask);
        benchmark::DoNotOptimize(d);
        Vexa_runtimecore::Geometry::release_vertex_description(d);
    }
}

} // namespace

BENCHMARK(engine_orientation_2D)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_orientation_index)->Unit(benchmark::kMillisecond);
BENCHMARK(boost_side_by_triangle)->Unit(benchmark::kMillisecond);
BENCHMARK(description_look_up)->Arg(3)->Arg(5)->Threads(1)->Threads(8);

int main(int argc, char** argv)
{
    int exact = 0;
    for (const Triple& t : triples())
        exact += needs_exact(t) ? 1 : 0;
    std::printf("orientation_2D: %.3f%% of the calls take the exact path\n", 100.0 * exact / distinct);
    check_signs();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_orientation_2D", "geos_orientation_index" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
