// Same work on both sides: the same lines and deviation, results checked equal before timing.
//
// Generalize of a 1e6-vertex random walk beside GEOS's Douglas-Peucker
// simplification (GEOSSimplify_r) of the same line, and of Douglas-Peucker's
// worst case: a zig-zag of growing amplitude, whose farthest vertex is always
// the last but one, so that every split peels a single vertex off (n^2 / 2
// vertices examined) and every vertex stays.

#include "support/Ratio_reporter.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/generalize/Operator_generalize.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Times line simplification in the engine and in GEOS on two inputs, a random walk and a zig-zag,
// each with its own deviation. Both inputs are built once as point vectors and converted by
// engine_line and geos_line into what each library takes. Before any timing, check_results
// compares the vertices kept by the two libraries and uses a progress callback to confirm that the
// zig-zag really costs the engine quadratic work. The timed functions receive the input as a
// function pointer, fetch it before their loop, and report how many vertices were kept.
constexpr int walk_size = 1000000;
constexpr double walk_deviation = 2.0;
constexpr int zigzag_size = 20000;
constexpr double zigzag_deviation = 0.5;

const std::vector<Point_2D>& random_walk()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937_64 random(10204);
        std::uniform_real_distribution<double> step(-1.0, 1.0);
        Point_2D at(0, 0);
        for (int i = 0; i < walk_size; ++i) {
            v->push_back(at);
            // The order in which the two steps are drawn is left to the compiler, so which draw
            // becomes x may differ between builds. Both libraries read the same stored points, so
            // the comparison does not depend on it.
            at = at + Point_2D(step(random), step(random));
        }
        return v;
    }();
    return made;
}

// The points run (0, 0), (1, -1), (2, 2), (3, -3) and so on. With 20,000 of them the last is
// (19999, -19999), and the first chord is y = -x: odd vertices lie on it, while an even vertex i
// is i times the square root of 2 away, so 19998 is farthest. The next chord, y = x, picks 19997
// in the same way. The last split, at vertex 1, still has a distance of about 1.41, above the
// deviation of 0.5, so no vertex is dropped.
const std::vector<Point_2D>& zigzag()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        for (int i = 0; i < zigzag_size; ++i)
            v->emplace_back(double(i), i % 2 == 0 ? double(i) : -double(i));
        return v;
    }();
    return made;
}

std::shared_ptr<Geometry> engine_line(const std::vector<Point_2D>& points)
{
    auto polyline = std::make_shared<Polyline>();
    // Hands over the whole array in one call on the implementation object, where the distance
    // benchmark adds vertices one by one. The cast relies on a Polyline being backed by a
    // Multi_path_impl.
    static_cast<Multi_path_impl&>(*polyline->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
    return polyline;
}

GEOSGeometry* geos_line(GEOSContextHandle_t context, const std::vector<Point_2D>& points)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(points.size()), 2);
    for (unsigned i = 0; i < points.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, i, points[i].x, points[i].y);
    return GEOSGeom_createLineString_r(context, sequence);
}

// Copies the kept vertices into a plain vector, the same form geos_result returns, so that the two
// can be compared directly.
std::vector<Point_2D> engine_result(const std::vector<Point_2D>& points, double deviation)
{
    const auto result = Operator_generalize::local()->execute(engine_line(points), deviation, false, nullptr);
    const Multi_vertex_geometry_impl& vertices = *result->get_impl();
    std::vector<Point_2D> kept;
    for (int i = 0; i < vertices.get_point_count(); ++i)
        kept.push_back(vertices.get_xy(i));
    return kept;
}

std::vector<Point_2D> geos_result(const std::vector<Point_2D>& points, double deviation)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* line = geos_line(context, points);
    GEOSGeometry* simplified = GEOSSimplify_r(context, line, deviation);
    // The sequence belongs to the simplified geometry and is only borrowed here: it is not
    // destroyed separately, and its coordinates must be copied out before the geometry goes.
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(context, simplified);
    unsigned size = 0;
    GEOSCoordSeq_getSize_r(context, sequence, &size);
    std::vector<Point_2D> kept(size);
    for (unsigned i = 0; i < size; ++i)
        GEOSCoordSeq_getXY_r(context, sequence, i, &kept[i].x, &kept[i].y);
    GEOSGeom_destroy_r(context, simplified);
    GEOSGeom_destroy_r(context, line);
    GEOS_finish_r(context);
    return kept;
}

void engine_generalize(benchmark::State& state, const std::vector<Point_2D>& (*points)(), double deviation)
{
    const auto line = engine_line(points());
    const auto op = Operator_generalize::local();
    int kept = 0;
    for (auto _ : state) {
        // The result is released at the end of each iteration, inside the timed region, as
        // GEOSGeom_destroy_r does for the GEOS side. Both timings thus include freeing the output.
        const auto result = op->execute(line, deviation, false, nullptr);
        kept = result->get_impl()->get_point_count();
        benchmark::DoNotOptimize(kept);
    }
    // Shows the count from the last iteration beside the time. The input never changes, so the two
    // libraries' rows for one input should show the same number.
    state.counters["kept"] = kept;
}

void geos_simplify(benchmark::State& state, const std::vector<Point_2D>& (*points)(), double deviation)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* line = geos_line(context, points());
    int kept = 0;
    for (auto _ : state) {
        GEOSGeometry* simplified = GEOSSimplify_r(context, line, deviation);
        kept = GEOSGeomGetNumPoints_r(context, simplified);
        benchmark::DoNotOptimize(kept);
        GEOSGeom_destroy_r(context, simplified);
    }
    state.counters["kept"] = kept;
    GEOSGeom_destroy_r(context, line);
    GEOS_finish_r(context);
}

void engine_generalize_random_walk(benchmark::State& state)
{
    engine_generalize(state, random_walk, walk_deviation);
}

void geos_simplify_random_walk(benchmark::State& state)
{
    geos_simplify(state, random_walk, walk_deviation);
}

void engine_generalize_zigzag(benchmark::State& state)
{
    engine_generalize(state, zigzag, zigzag_deviation);
}

void geos_simplify_zigzag(benchmark::State& state)
{
    geos_simplify(state, zigzag, zigzag_deviation);
}

// Counts the vertices examined, through the tracker called every 1024.
void count_call(Progress_tracker* tracker)
{
    // The callback receives only the tracker, so the counter travels in its owner, which must
    // point to a long as check_results sets it up.
    ++*static_cast<long*>(tracker->owner.get());
}

// Before timing: both keep the same vertices, and the zig-zag is the worst
// case it is meant to be.
void check_results()
{
    for (const auto& [points, deviation] :
        { std::make_pair(&random_walk(), walk_deviation), std::make_pair(&zigzag(), zigzag_deviation) }) {
        // Simplification only selects input vertices and computes no new ones, so the results are
        // compared without a tolerance, in number and in order.
        if (engine_result(*points, deviation) != geos_result(*points, deviation)) {
            std::fprintf(stderr, "GEOS keeps other vertices of the %zu-vertex line\n", points->size());
            std::exit(1);
        }
    }
    Progress_tracker tracker;
    tracker.owner = std::make_shared<long>(0);
    tracker.callback = count_call;
    Operator_generalize::local()->execute(engine_line(zigzag()), zigzag_deviation, false, &tracker);
    // Each call stands for 1024 vertices, so this estimate leaves out a remainder that did not
    // reach the next call.
    const long examined = 1024 * *static_cast<long*>(tracker.owner.get());
    // For 20,000 vertices this is 199,990,000. Counting only the vertices strictly between the
    // ends of each chord gives 19999 * 19998 / 2 = 199,970,001, so the test below allows a
    // shortfall of 40,000, which covers that difference and the rounding to 1024.
    const long worst = long(zigzag_size) * (zigzag_size - 1) / 2;
    if (examined < worst - 2 * long(zigzag_size)) {
        std::fprintf(stderr, "the zig-zag examines about %ld vertices, not %ld\n", examined, worst);
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_generalize_random_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_simplify_random_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_generalize_zigzag)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_simplify_zigzag)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    // The strings must equal the names of the registered functions. The ratios here are asked for
    // on the CPU clock.
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> {
            { "engine_generalize_random_walk", "geos_simplify_random_walk" },
            { "engine_generalize_zigzag", "geos_simplify_zigzag" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
