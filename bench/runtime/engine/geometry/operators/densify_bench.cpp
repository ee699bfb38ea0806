// Same work on both sides: the same generated lines and rings, the vertex
// counts checked equal before timing.
//
// Densify by length of a 1e6-vertex random-walk polyline, and of 1e4 rings of
// 10 to 60 vertices one geometry at a time (the engine's cursor form over
// them all, GEOS one call per ring), beside GEOS's GEOSDensify_r. The rings
// are GEOS linear rings: a GEOS polygon would also be checked for validity.
// Results are built and destroyed in each iteration on both sides.

#include "support/Ratio_reporter.h"

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"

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

// Times cutting long segments into shorter ones in the engine and in GEOS, on one very long line
// and on many small rings. walk() and rings() generate the points once, and the engine_ and geos_
// builders convert them to each library's geometries outside the timed loops. The loops cover
// densifying, counting the result's vertices and freeing it. main() calls check_results() before
// any timing, and a difference in vertex counts ends the process.
constexpr int walk_vertices = 1000000;
constexpr int ring_count = 10000;
// Segments of the walk and ring edges average about 1: most are cut into two
// to four pieces.
constexpr double max_segment_length = 0.4;

// The fixed seed gives the same walk on each run with the same standard library. The vector is
// never deleted, so references to it last as long as the process.
const std::vector<Point_2D>& walk()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937_64 random(201);
        std::uniform_real_distribution<double> step(-1.0, 1.0);
        Point_2D p(1000.0, 2000.0);
        for (int i = 0; i < walk_vertices; ++i) {
            // The point is stored before the step is taken, so the walk starts exactly at (1000,
            // 2000).
            v->push_back(p);
            // Braces fix the order of the two draws, x before y; as function arguments their order
            // would be unspecified. Both sums read the old p, which is replaced after the new
            // point is complete.
            p = { p.x + step(random), p.y + step(random) };
        }
        return v;
    }();
    return made;
}

// Star-shaped rings of radius about 2 to 6 scattered over a square.
const std::vector<std::vector<Point_2D>>& rings()
{
    static const std::vector<std::vector<Point_2D>>& made = *[] {
        auto* v = new std::vector<std::vector<Point_2D>>();
        std::mt19937_64 random(202);
        std::uniform_real_distribution<double> place(0.0, 10000.0);
        std::uniform_real_distribution<double> radius(2.0, 6.0);
        std::uniform_int_distribution<int> size(10, 60);
        for (int r = 0; r < ring_count; ++r) {
            const Point_2D centre(place(random), place(random));
            const int n = size(random);
            std::vector<Point_2D> ring;
            // Stops at n - 1, so the first vertex is not repeated; geos_sequence() adds the
            // closing point where GEOS needs it.
            for (int i = 0; i < n; ++i) {
                const double angle = 6.283185307179586 * i / n;
                // Scaling by n keeps the spacing along the ring independent of the vertex count:
                // reach * 2 * pi / n is radius * 2 * pi / 35, about 0.36 to 1.08. A ring of 35
                // vertices reaches 2 to 6 from its centre, one of 10 vertices about 0.6 to 1.7,
                // and one of 60 about 3.4 to 10.3.
                const double reach = radius(random) * n / 35.0;
                ring.push_back({ centre.x + reach * std::cos(angle), centre.y + reach * std::sin(angle) });
            }
            v->push_back(std::move(ring));
        }
        return v;
    }();
    return made;
}

std::shared_ptr<Geometry> engine_walk()
{
    auto line = std::make_shared<Polyline>();
    // The cast is unchecked and relies on a Polyline's implementation being a Multi_path_impl. mp
    // refers into line, so it must not outlive it.
    auto& mp = static_cast<Multi_path_impl&>(*line->get_impl());
    mp.reserve(walk_vertices);
    const auto& xy = walk();
    mp.start_path(xy[0]);
    for (std::size_t i = 1; i < xy.size(); ++i)
        mp.line_to(xy[i]);
    return line;
}

// The vector is shared, so a benchmark can start a new cursor over the same polygons without
// building them again.
std::shared_ptr<Simple_geometry_cursor::Geometry_vector> engine_rings()
{
    auto v = std::make_shared<Simple_geometry_cursor::Geometry_vector>();
    for (const auto& ring : rings()) {
        auto polygon = std::make_shared<Polygon>();
        auto& mp = static_cast<Multi_path_impl&>(*polygon->get_impl());
        mp.start_path(ring[0]);
        for (std::size_t i = 1; i < ring.size(); ++i)
            mp.line_to(ring[i]);
        v->push_back(std::move(polygon));
    }
    return v;
}

// With closed set, one extra point is written and the remainder wraps it to the start: for 10
// points n is 11, and index 10 reads point 0. xy must then not be empty, as the remainder would
// divide by zero. The caller owns the sequence until a geometry takes it over.
GEOSCoordSequence* geos_sequence(GEOSContextHandle_t context, const std::vector<Point_2D>& xy, bool closed)
{
    const unsigned n = unsigned(xy.size() + (closed ? 1 : 0));
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, n, 2);
    for (unsigned i = 0; i < n; ++i)
        GEOSCoordSeq_setXY_r(context, sequence, i, xy[i % xy.size()].x, xy[i % xy.size()].y);
    return sequence;
}

// Each ring takes over its sequence. The vector holds plain pointers, so the caller must destroy
// the rings before finishing the context.
std::vector<GEOSGeometry*> geos_rings(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> made;
    for (const auto& ring : rings())
        made.push_back(GEOSGeom_createLinearRing_r(context, geos_sequence(context, ring, true)));
    return made;
}

// For a polygon this leaves out the closing vertex, which geos_point_count() includes for a ring.
int point_count(const Geometry& g)
{
    return g.get_impl()->get_point_count();
}

int geos_point_count(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    return GEOSGeomGetNumPoints_r(context, g);
}

void engine_densify_walk(benchmark::State& state)
{
    const auto line = engine_walk();
    const auto op = Operator_densify_by_length::local();
    int points = 0;
    for (auto _ : state) {
        // With the limit at 0.4, a segment of length 1.0 needs at least three pieces, which means
        // two new vertices. The result is released at the end of the iteration, so freeing it is
        // timed, as the explicit destroy is for GEOS.
        const auto result = op->execute(line, max_segment_length, nullptr);
        points = point_count(*result);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = points;
}

void geos_densify_walk(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    // The line takes over the sequence, so destroying the line is enough.
    GEOSGeometry* line = GEOSGeom_createLineString_r(context, geos_sequence(context, walk(), false));
    int points = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSDensify_r(context, line, max_segment_length);
        points = geos_point_count(context, result);
        benchmark::DoNotOptimize(points);
        GEOSGeom_destroy_r(context, result);
    }
    state.counters["points"] = points;
    GEOSGeom_destroy_r(context, line);
    GEOS_finish_r(context);
}

void engine_densify_rings(benchmark::State& state)
{
    const auto polygons = engine_rings();
    const auto op = Operator_densify_by_length::local();
    long points = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports one pass over the rings and does not grow
        // with the number of iterations.
        points = 0;
        // A cursor is used up by reading it to its end, so each iteration needs a new one. Making
        // it is part of the timed work.
        const auto cursor = op->execute(std::make_shared<Simple_geometry_cursor>(polygons), max_segment_length, nullptr);
        // A null result ends the loop. Each result is released before the next is requested, so
        // the outputs are not collected.
        while (const auto result = cursor->next())
            points += point_count(*result);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}

void geos_densify_rings(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const std::vector<GEOSGeometry*> input = geos_rings(context);
    long points = 0;
    for (auto _ : state) {
        points = 0;
        for (GEOSGeometry* ring : input) {
            GEOSGeometry* result = GEOSDensify_r(context, ring, max_segment_length);
            points += geos_point_count(context, result);
            GEOSGeom_destroy_r(context, result);
        }
        benchmark::DoNotOptimize(points);
    }
    // This counter is 10000 higher than the engine's, one closing vertex for each ring, although
    // the work agrees.
    state.counters["points"] = double(points);
    for (GEOSGeometry* ring : input)
        GEOSGeom_destroy_r(context, ring);
    GEOS_finish_r(context);
}

// Before timing: the same vertex counts (GEOS writes each ring's first vertex
// again at its end).
void check_results()
{
    const auto op = Operator_densify_by_length::local();
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* line = GEOSGeom_createLineString_r(context, geos_sequence(context, walk(), false));
    GEOSGeometry* densified = GEOSDensify_r(context, line, max_segment_length);
    // Just the number of vertices is compared, not their positions.
    const int engine_walk_points = point_count(*op->execute(engine_walk(), max_segment_length, nullptr));
    const int geos_walk_points = geos_point_count(context, densified);
    GEOSGeom_destroy_r(context, densified);
    GEOSGeom_destroy_r(context, line);

    long engine_ring_points = 0;
    const auto cursor = op->execute(std::make_shared<Simple_geometry_cursor>(engine_rings()), max_segment_length, nullptr);
    // Adding 1 per ring stands for the closing vertex in GEOS's count, so the totals can be
    // compared exactly.
    while (const auto result = cursor->next())
        engine_ring_points += point_count(*result) + 1;
    long geos_ring_points = 0;
    // The loop keeps the temporary vector alive until it ends. The rings in it are destroyed one
    // by one in the body, after their results.
    for (GEOSGeometry* ring : geos_rings(context)) {
        GEOSGeometry* result = GEOSDensify_r(context, ring, max_segment_length);
        geos_ring_points += geos_point_count(context, result);
        GEOSGeom_destroy_r(context, result);
        GEOSGeom_destroy_r(context, ring);
    }
    GEOS_finish_r(context);
    // Any difference ends the process with status 1 before the benchmarks start, and the printed
    // counts show which of the two inputs disagrees.
    if (engine_walk_points != geos_walk_points || engine_ring_points != geos_ring_points) {
        std::fprintf(stderr, "walk points %d (GEOS %d), ring points %ld (GEOS %ld)\n", engine_walk_points,
            geos_walk_points, engine_ring_points, geos_ring_points);
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_densify_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_densify_walk)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_densify_rings)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_densify_rings)->Unit(benchmark::kMillisecond);

// The check runs ahead of Initialize(), so it takes place whatever options are given.
int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    // The pairs name benchmarks by their registered function names and have to be kept in step
    // with them.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_densify_walk", "geos_densify_walk" },
        { "engine_densify_rings", "geos_densify_rings" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
