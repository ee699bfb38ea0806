// Same work on both sides: the same vertices and query points, results checked equal before timing.
//
// The nearest coordinate of a 1e5-vertex random-walk polyline beside GEOS's
// GEOSNearestPoints_r of the same line string, for a cycle of 256 query
// points; and the 10 nearest of 1e6 random vertices (a multipoint) within a
// radius that holds them all, kept by a bounded heap, beside computing every
// squared distance and a std::partial_sort of them.

#include "support/Ratio_reporter.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/proximity/Operator_proximity_2D.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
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

// Both walk() and its readers rely on this count: the GEOS sequence is sized with it and the query
// extent reads this many points from walk().data(), so the vector must hold exactly this many
// vertices.
constexpr int line_vertices = 100000;
constexpr int cloud_vertices = 1000000;
// Callers index with i % queries, so iteration 256 comes back to query 0 and both sides of a
// comparison see the same points in the same order.
constexpr int queries = 256;
// Must not exceed cloud_vertices, since partial_sorted forms the iterator begin() + k.
constexpr int k = 10;

const std::vector<Point_2D>& walk()
{
    // The vector is built on the first call and never deleted, so the reference stays valid until
    // the process ends. The fixed seed repeats the same input on later runs of the same build.
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937_64 random(108);
        std::uniform_real_distribution<double> step(-1.0, 1.0);
        Point_2D at(0, 0);
        for (int i = 0; i < line_vertices; ++i) {
            // The point is stored before it is moved, so the walk starts at (0, 0) and the last
            // step drawn is not used.
            v->push_back(at);
            at = at + Point_2D(step(random), step(random));
        }
        return v;
    }();
    return made;
}

const std::vector<Point_2D>& cloud()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937_64 random(1081);
        std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
        // C++ leaves open which of the two draws is made first, so x and y may trade places
        // between compilers. Both sides read this one stored vector, so their inputs still agree.
        for (int i = 0; i < cloud_vertices; ++i)
            v->emplace_back(coordinate(random), coordinate(random));
        return v;
    }();
    return made;
}

// Query points over the walk's extent (and the cloud's, scaled).
const std::vector<Point_2D>& query_points()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937_64 random(1082);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        Envelope_2D extent;
        // Drawing the queries inside the walk's bounding box mixes points close to the line with
        // points far from it.
        extent.set_from_points(walk().data(), line_vertices);
        for (int i = 0; i < queries; ++i)
            v->emplace_back(
                extent.xmin + unit(random) * extent.get_width(), extent.ymin + unit(random) * extent.get_height());
        return v;
    }();
    return made;
}

std::unique_ptr<Polyline> engine_line()
{
    const auto& w = walk();
    auto line = std::make_unique<Polyline>();
    line->reserve(line_vertices);
    // Vertex 0 opens the path, which is why the loop below starts at 1.
    line->start_path(w[0].x, w[0].y);
    for (int i = 1; i < line_vertices; ++i)
        line->line_to(w[std::size_t(i)].x, w[std::size_t(i)].y);
    return line;
}

std::unique_ptr<Multi_point> engine_cloud()
{
    auto points = std::make_unique<Multi_point>();
    points->reserve(cloud_vertices);
    // Adding in order keeps a vertex's index in the multipoint equal to its index in cloud();
    // check_results compares those indices directly.
    for (const Point_2D& p : cloud())
        points->add(Point(p.x, p.y));
    return points;
}

GEOSGeometry* geos_line(GEOSContextHandle_t context)
{
    const auto& w = walk();
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, line_vertices, 2);
    for (int i = 0; i < line_vertices; ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), w[std::size_t(i)].x, w[std::size_t(i)].y);
    // The line string takes ownership of the sequence, so callers destroy only the returned
    // geometry, using the same context.
    return GEOSGeom_createLineString_r(context, sequence);
}

std::vector<GEOSGeometry*> geos_queries(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> points;
    // Keeps the order of query_points(), so geos_points[i] and query_points()[i] are the same
    // location.
    for (const Point_2D& q : query_points())
        points.push_back(GEOSGeom_createPointFromXY_r(context, q.x, q.y));
    return points;
}

void engine_nearest_coordinate(benchmark::State& state)
{
    // The line, the operator and the queries are made before the loop, so only the lookups are
    // timed.
    const auto line = engine_line();
    const auto proximity = Operator_proximity_2D::local();
    const auto& q = query_points();
    std::size_t i = 0;
    for (auto _ : state) {
        const Proximity_2D_result r = proximity->get_nearest_coordinate(*line, q[i++ % queries], false, false);
        benchmark::DoNotOptimize(r);
    }
}

void geos_nearest_points(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* line = geos_line(context);
    const std::vector<GEOSGeometry*> points = geos_queries(context);
    std::size_t i = 0;
    for (auto _ : state) {
        // GEOS returns a new sequence that the caller owns. It is destroyed in the loop, so its
        // allocation and release count in the timing.
        GEOSCoordSequence* nearest = GEOSNearestPoints_r(context, line, points[i++ % queries]);
        benchmark::DoNotOptimize(nearest);
        GEOSCoordSeq_destroy_r(context, nearest);
    }
    // Geometries go before the context they were created with.
    for (GEOSGeometry* p : points)
        GEOSGeom_destroy_r(context, p);
    GEOSGeom_destroy_r(context, line);
    GEOS_finish_r(context);
}

Point_2D cloud_query(std::size_t i)
{
    // Folds a walk query into the cloud's square of 0 to 1000: a query of (-1234.5, 20) becomes
    // (234.5, 20). The sign is dropped first because fmod keeps the sign of its first argument.
    const Point_2D& q = query_points()[i % queries];
    return { std::fmod(std::fabs(q.x), 1000.0), std::fmod(std::fabs(q.y), 1000.0) };
}

void engine_k_nearest(benchmark::State& state)
{
    const auto points = engine_cloud();
    const auto proximity = Operator_proximity_2D::local();
    std::size_t i = 0;
    for (auto _ : state) {
        // The farthest two points of the square are about 1414 apart, so a radius of 2000 excludes
        // no vertex and the result is limited by k alone.
        const auto nearest = proximity->get_nearest_vertices(*points, cloud_query(i++), 2000.0, k);
        benchmark::DoNotOptimize(nearest.data());
    }
}

// Every squared distance with its index, the k smallest sorted first.
std::vector<std::pair<double, int>> partial_sorted(const std::vector<Point_2D>& points, const Point_2D& q)
{
    // One entry per vertex is allocated for each query, and std_partial_sort counts that in its
    // time.
    std::vector<std::pair<double, int>> all(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        const double dx = points[j].x - q.x;
        const double dy = points[j].y - q.y;
        // Distances stay squared, which keeps their order without a square root. Pairs compare by
        // distance and then by index, so of two equally distant vertices the lower index comes
        // first.
        all[j] = { dx * dx + dy * dy, int(j) };
    }
    // Only the first k places end up sorted; the rest are left in no particular order and are cut
    // off by the resize.
    std::partial_sort(all.begin(), all.begin() + k, all.end());
    all.resize(k);
    return all;
}

void std_partial_sort(benchmark::State& state)
{
    const auto& points = cloud();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto nearest = partial_sorted(points, cloud_query(i++));
        benchmark::DoNotOptimize(nearest.data());
    }
}

// Before timing: the same nearest points as GEOS for every query, and the
// same k nearest as the sort.
void check_results()
{
    const auto line = engine_line();
    const auto points = engine_cloud();
    const auto proximity = Operator_proximity_2D::local();
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* geos = geos_line(context);
    const std::vector<GEOSGeometry*> geos_points = geos_queries(context);
    int failures = 0;
    for (std::size_t i = 0; i < queries; ++i) {
        const Proximity_2D_result r = proximity->get_nearest_coordinate(*line, query_points()[i], false, false);
        GEOSCoordSequence* nearest = GEOSNearestPoints_r(context, geos, geos_points[i]);
        double x = 0;
        double y = 0;
        // Entry 0 is the point on the first geometry passed, the line; entry 1 would be the query
        // point itself.
        GEOSCoordSeq_getXY_r(context, nearest, 0, &x, &y);
        GEOSCoordSeq_destroy_r(context, nearest);
        // Locations are compared, not vertex indices, with room for rounding in the last digits.
        if (std::hypot(r.get_coordinate().x - x, r.get_coordinate().y - y) > 1e-9)
            ++failures;
    }
    // Each of these queries scans the whole cloud for the sort, so eight of them already cost
    // eight million distances.
    for (std::size_t i = 0; i < 8; ++i) {
        const auto ours = proximity->get_nearest_vertices(*points, cloud_query(i), 2000.0, k);
        const auto sorted = partial_sorted(cloud(), cloud_query(i));
        // Position j must match in both lists, so the engine has to return the same vertices and
        // also in order of rising distance.
        for (int j = 0; j < k; ++j)
            if (ours[std::size_t(j)].get_vertex_index() != sorted[std::size_t(j)].second)
                ++failures;
    }
    for (GEOSGeometry* p : geos_points)
        GEOSGeom_destroy_r(context, p);
    GEOSGeom_destroy_r(context, geos);
    GEOS_finish_r(context);
    // Failures are counted over both loops first, then the process ends with status 1 before a
    // benchmark has run.
    if (failures != 0) {
        std::fprintf(stderr, "%d results differ from the peers'\n", failures);
        std::exit(1);
    }
}

} // namespace

// The function name becomes the benchmark's name, and main repeats it as a string in its pairs.
// Rename both together.
BENCHMARK(engine_nearest_coordinate)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_nearest_points)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_k_nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(std_partial_sort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs before the command line is parsed, so benchmark flags do not skip it. It also builds
    // the shared static inputs ahead of the timed code.
    check_results();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_nearest_coordinate", "geos_nearest_points" },
        { "engine_k_nearest", "std_partial_sort" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
