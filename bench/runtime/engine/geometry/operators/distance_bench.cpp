// Same work on both sides: the same two line strings, distances checked equal before timing.
//
// The distance between two 1e5-vertex polylines that zig-zag along the x
// axis in bands of height 1: near, the second band 0.02 above the first;
// far, 2000 above it. Beside GEOS's
// GEOSDistance_r (segment pairs pruned by rectangles, like the engine) and,
// reported only, GEOSDistanceIndexed_r (an R-tree of the segments).

#include "support/Ratio_reporter.h"

#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/distance/Operator_distance.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Builds two fixed pairs of polylines and times the distance within each pair through three
// routes: the engine's operator, plain GEOS and indexed GEOS. The pairs are made once and shared
// as plain point vectors, so each library turns the same coordinates into its own geometry. main
// first runs check_results, which ends the process if the three answers disagree, and only then
// starts the timing. The small named functions at the end bind one route to one pair, and their
// names are the keys by which main matches engine rows with GEOS rows.
constexpr int vertices = 100000;

// A zig-zag band: x steps by 0.01, y random within [base, base + 1].
std::vector<Point_2D> band(unsigned seed, double x0, double base)
{
    // The generator is local and seeded by the caller, so the same arguments give the same band
    // again: both pairs hold an identical first line, from seed 1091. Only one number is drawn per
    // point, for y.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point_2D> points;
    points.reserve(vertices);
    for (int i = 0; i < vertices; ++i)
        points.emplace_back(x0 + i * 0.01, base + unit(random));
    return points;
}

struct Pair
{
    std::vector<Point_2D> first;
    std::vector<Point_2D> second;
};

const Pair& near_pair()
{
    // The first band stays below y = 1 and the second starts at 1.02, so the lines never cross and
    // the distance is at least 0.02. The shift of 0.003 in x keeps the vertices of one line from
    // standing exactly above those of the other. The pair is allocated once and deliberately not
    // freed, so no destructor runs on it at exit.
    static const Pair& made = *new Pair { band(1091, 0.0, 0.0), band(1092, 0.003, 1.02) };
    return made;
}

const Pair& far_pair()
{
    // Where the bands overlap in x, the vertical gap lies between 1999 and 2001 everywhere, so the
    // closest pair of segments is hardly nearer than its neighbours.
    static const Pair& made = *new Pair { band(1091, 0.0, 0.0), band(1092, 0.003, 2000.0) };
    return made;
}

// Needs at least one point, since the first one opens the single path and the rest extend it.
std::unique_ptr<Polyline> engine_line(const std::vector<Point_2D>& points)
{
    auto line = std::make_unique<Polyline>();
    line->reserve(int(points.size()));
    line->start_path(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        line->line_to(points[i].x, points[i].y);
    return line;
}

// The line string takes ownership of the coordinate sequence, so only the returned geometry is
// left for the caller to destroy, with the same context.
GEOSGeometry* geos_line(GEOSContextHandle_t context, const std::vector<Point_2D>& points)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(points.size()), 2);
    for (std::size_t i = 0; i < points.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), points[i].x, points[i].y);
    return GEOSGeom_createLineString_r(context, sequence);
}

// Returns a plain reference, not a share of the operator, so it relies on the factory keeping the
// operator alive. The cast is unchecked: the type code and the class named here must belong
// together.
const Operator_distance& distance()
{
    return static_cast<const Operator_distance&>(
        *Operator_factory_local::get_instance()->get_operator(Operator_type::Distance));
}

double engine_distance(const Pair& pair)
{
    const auto a = engine_line(pair.first);
    const auto b = engine_line(pair.second);
    return distance().execute(*a, *b, nullptr);
}

// Taking the GEOS function as a template argument lets one body serve both the plain and the
// indexed call, which share this signature. Everything is built and destroyed within a context of
// its own, used for a single answer in check_results.
template <int (*Geos_distance)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*, double*)>
double geos_distance(const Pair& pair)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* a = geos_line(context, pair.first);
    GEOSGeometry* b = geos_line(context, pair.second);
    double d = 0;
    Geos_distance(context, a, b, &d);
    GEOSGeom_destroy_r(context, a);
    GEOSGeom_destroy_r(context, b);
    GEOS_finish_r(context);
    return d;
}

// Both polylines are built before the loop and so stay out of the timing. The operator look-up in
// distance() is inside it and counts towards each iteration.
void run_engine(benchmark::State& state, const Pair& pair)
{
    const auto a = engine_line(pair.first);
    const auto b = engine_line(pair.second);
    for (auto _ : state) {
        const double d = distance().execute(*a, *b, nullptr);
        benchmark::DoNotOptimize(d);
    }
}

template <int (*Geos_distance)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*, double*)>
void run_geos(benchmark::State& state, const Pair& pair)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* a = geos_line(context, pair.first);
    GEOSGeometry* b = geos_line(context, pair.second);
    for (auto _ : state) {
        double d = 0;
        Geos_distance(context, a, b, &d);
        // Keeps the result observable, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(d);
    }
    GEOSGeom_destroy_r(context, a);
    GEOSGeom_destroy_r(context, b);
    GEOS_finish_r(context);
}

void engine_near(benchmark::State& state)
{
    run_engine(state, near_pair());
}
void geos_distance_near(benchmark::State& state)
{
    run_geos<GEOSDistance_r>(state, near_pair());
}
void geos_indexed_near(benchmark::State& state)
{
    run_geos<GEOSDistanceIndexed_r>(state, near_pair());
}
void engine_far(benchmark::State& state)
{
    run_engine(state, far_pair());
}
void geos_distance_far(benchmark::State& state)
{
    run_geos<GEOSDistance_r>(state, far_pair());
}
void geos_indexed_far(benchmark::State& state)
{
    run_geos<GEOSDistanceIndexed_r>(state, far_pair());
}

// Before timing: the engine's distances are GEOS's.
void check_results()
{
    for (const Pair* pair : { &near_pair(), &far_pair() }) {
        const double ours = engine_distance(*pair);
        const double theirs = geos_distance<GEOSDistance_r>(*pair);
        const double indexed = geos_distance<GEOSDistanceIndexed_r>(*pair);
        // The tolerance is relative to GEOS's plain answer: about 2e-11 for a near distance of
        // 0.02, about 2e-6 for a far one of 1999. Both comparisons use that same answer as their
        // scale.
        if (std::fabs(ours - theirs) > 1e-9 * theirs || std::fabs(ours - indexed) > 1e-9 * theirs) {
            std::fprintf(stderr, "distance %.17g, GEOS %.17g, indexed %.17g\n", ours, theirs, indexed);
            std::exit(1);
        }
    }
}

} // namespace

BENCHMARK(engine_near)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_distance_near)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_indexed_near)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_far)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_distance_far)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_indexed_far)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // This also makes both static pairs, so their construction cannot fall into a benchmark run.
    check_results();
    benchmark::Initialize(&argc, argv);
    // Each entry names an engine benchmark and its GEOS peer exactly as BENCHMARK registers them,
    // by function name. Renaming a function means changing its string here too.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_near", "geos_distance_near" },
        { "engine_near", "geos_indexed_near" },
        { "engine_far", "geos_distance_far" },
        { "engine_far", "geos_indexed_far" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
