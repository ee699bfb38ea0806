// Same work on both sides: the same polyline and end points, results checked equal before timing.
//
// The boundary of a polyline of 1e5 open two-vertex paths whose ends meet in
// pairs, in threes and not at all (a third of the end points each), beside
// GEOS's boundary of the same lines; and the bucket sort of the 2e5 end
// indices beside std::sort of the same indices with the same order.

#include "support/Ratio_reporter.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/index/Bucket_sort.h"
#include "geometry/operators/boundary/boundary.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr int path_count = 100000;

// The two ends of every path: node locations repeated once, twice or three
// times, shuffled, so that ends meet in groups of one, two and three.
const std::vector<Point_2D>& ends()
{
    static const std::vector<Point_2D>& made = *[] {
        auto* v = new std::vector<Point_2D>();
        std::mt19937 random(56);
        std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
        for (int group = 1; int(v->size()) < 2 * path_count; group = group % 3 + 1) {
            const Point_2D node(coordinate(random), coordinate(random));
            for (int i = 0; i < group; ++i)
                v->push_back(node);
        }
        v->resize(2 * std::size_t(path_count));
        std::shuffle(v->begin(), v->end(), random);
        return v;
    }();
    return made;
}

std::unique_ptr<Multi_path_impl> engine_polyline()
{
    const auto& e = ends();
    auto mp = std::make_unique<Multi_path_impl>(false);
    mp->reserve(2 * path_count);
    for (int p = 0; p < path_count; ++p) {
        mp->start_path(e[std::size_t(2 * p)]);
        mp->line_to(e[std::size_t(2 * p + 1)]);
    }
    return mp;
}

GEOSGeometry* geos_polyline(GEOSContextHandle_t context)
{
    const auto& e = ends();
    std::vector<GEOSGeometry*> lines(path_count);
    for (int p = 0; p < path_count; ++p) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, 2, 2);
        for (unsigned i = 0; i < 2; ++i)
            GEOSCoordSeq_setXY_r(context, sequence, i, e[std::size_t(2 * p) + i].x, e[std::size_t(2 * p) + i].y);
        lines[std::size_t(p)] = GEOSGeom_createLineString_r(context, sequence);
    }
    return GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), path_count);
}

void engine_boundary(benchmark::State& state)
{
    const auto polyline = engine_polyline();
    int points = 0;
    for (auto _ : state) {
        const auto boundary = calculate_boundary(*polyline);
        points = boundary->get_impl()->get_point_count();
        benchmark::DoNotOptimize(points);
    }
    state.counters["boundary_points"] = points;
}

void geos_boundary(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* polyline = geos_polyline(context);
    int points = 0;
    for (auto _ : state) {
        GEOSGeometry* boundary = GEOSBoundary_r(context, polyline);
        points = GEOSGetNumGeometries_r(context, boundary);
        benchmark::DoNotOptimize(points);
        GEOSGeom_destroy_r(context, boundary);
    }
    state.counters["boundary_points"] = points;
    GEOSGeom_destroy_r(context, polyline);
    GEOS_finish_r(context);
}

// The end indices in path order and the polyline's positions.
struct Sort_input
{
    Sort_input()
        : polyline(engine_polyline())
        , positions(static_cast<const Attribute_stream_of_dbl&>(*polyline->get_attribute_stream(Semantics::position)))
        , indices(2 * std::size_t(path_count))
    {
        std::iota(indices.begin(), indices.end(), 0);
    }

    std::unique_ptr<Multi_path_impl> polyline;
    const Attribute_stream_of_dbl& positions;
    std::vector<int> indices;
};

void engine_bucket_sort(benchmark::State& state)
{
    const Sort_input input;
    std::vector<int> work;
    Bucket_sort sorter;
    for (auto _ : state) {
        work = input.indices;
        sorter.sort(work.data(), int(work.size()), input.positions);
        benchmark::DoNotOptimize(work.data());
    }
}

void std_sort(benchmark::State& state)
{
    const Sort_input input;
    const Block_array<double>& xy = input.positions.get_block_array();
    std::vector<int> work;
    for (auto _ : state) {
        work = input.indices;
        std::sort(work.begin(), work.end(), [&](int a, int b) {
            const double ya = xy[2 * a + 1];
            const double yb = xy[2 * b + 1];
            return ya < yb || (ya == yb && xy[2 * a] < xy[2 * b]);
        });
        benchmark::DoNotOptimize(work.data());
    }
}

// Before timing: the engine's boundary has GEOS's number of points, and the
// bucket sort orders the ends as std::sort does.
void check_results()
{
    const auto polyline = engine_polyline();
    const int engine_points = calculate_boundary(*polyline)->get_impl()->get_point_count();
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* geos = geos_polyline(context);
    GEOSGeometry* boundary = GEOSBoundary_r(context, geos);
    const int geos_points = GEOSGetNumGeometries_r(context, boundary);
    GEOSGeom_destroy_r(context, boundary);
    GEOSGeom_destroy_r(context, geos);
    GEOS_finish_r(context);

    const Sort_input input;
    const Block_array<double>& xy = input.positions.get_block_array();
    std::vector<int> bucket = input.indices;
    Bucket_sort().sort(bucket.data(), int(bucket.size()), input.positions);
    std::vector<int> sorted = input.indices;
    const auto before = [&](int a, int b) {
        const double ya = xy[2 * a + 1];
        const double yb = xy[2 * b + 1];
        return ya < yb || (ya == yb && xy[2 * a] < xy[2 * b]);
    };
    std::sort(sorted.begin(), sorted.end(), before);
    bool same_order = true;
    for (std::size_t i = 0; i < sorted.size(); ++i)
        same_order = same_order && !before(bucket[i], sorted[i]) && !before(sorted[i], bucket[i]);
    if (engine_points != geos_points || !same_order) {
        std::fprintf(stderr, "boundary points %d (GEOS %d), same order %d\n", engine_points, geos_points, same_order);
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_boundary)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_boundary)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_bucket_sort)->Unit(benchmark::kMillisecond);
BENCHMARK(std_sort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_boundary", "geos_boundary" },
        { "engine_bucket_sort", "std_sort" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
