// Same work on both sides: the same segments, noded by crack_and_cluster and
// by GEOSNode_r, results checked to have the same number of edges before
// timing.
//
// Random segments (10^3, 10^4, 10^5, about a tenth of them crossing another)
// loaded into a fresh edit shape and cracked and clustered, beside GEOS's
// noding of the same lines; the passes crack and cluster needed are the
// "passes" counter. Then 10^4 calls on two crossing triangles, where the cost
// of a call's pools (blocks of 256 KiB) shows: time per call and the peak
// resident size the calls left ("peak_rss_growth_kib").

#include "support/Ratio_reporter.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Shared_callback_ref.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/crack_and_cluster.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

struct Segment_soup
{
    std::vector<std::pair<Point_2D, Point_2D>> segments;
    double tolerance;
};

// n segments of length 40 in a square of side 100·√n: two random segments
// of length L in an area A cross with probability 2L²/(πA), so about one
// segment in ten crosses another.
const Segment_soup& soup(int n)
{
    static std::map<int, Segment_soup>& made = *new std::map<int, Segment_soup>();
    auto found = made.find(n);
    if (found != made.end())
        return found->second;
    Segment_soup s;
    std::mt19937 random(72u + unsigned(n));
    const double side = 100.0 * std::sqrt(double(n));
    std::uniform_real_distribution<double> coordinate(0.0, side);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * M_PI);
    Envelope_2D extent;
    extent.set_empty();
    for (int i = 0; i < n; ++i) {
        const Point_2D a(coordinate(random), coordinate(random));
        const double t = angle(random);
        const Point_2D b(a.x + 40.0 * std::cos(t), a.y + 40.0 * std::sin(t));
        s.segments.emplace_back(a, b);
        extent.merge(a);
        extent.merge(b);
    }
    s.tolerance = extent.calculate_tolerance();
    return made.emplace(n, std::move(s)).first->second;
}

std::unique_ptr<Polyline> engine_lines(const Segment_soup& s)
{
    auto polyline = std::make_unique<Polyline>();
    for (const auto& [a, b] : s.segments) {
        polyline->start_path(a.x, a.y);
        polyline->line_to(b.x, b.y);
    }
    return polyline;
}

GEOSGeometry* geos_lines(GEOSContextHandle_t context, const std::vector<std::vector<Point_2D>>& paths)
{
    std::vector<GEOSGeometry*> lines;
    for (const auto& path : paths) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(path.size()), 2);
        for (std::size_t i = 0; i < path.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), path[i].x, path[i].y);
        lines.push_back(GEOSGeom_createLineString_r(context, sequence));
    }
    return GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), unsigned(lines.size()));
}

std::vector<std::vector<Point_2D>> paths_of(const Segment_soup& s)
{
    std::vector<std::vector<Point_2D>> paths;
    for (const auto& [a, b] : s.segments)
        paths.push_back({ a, b });
    return paths;
}

int count_segments(const Edit_shape& shape)
{
    int count = 0;
    for (int g = shape.get_first_geometry(); g != -1; g = shape.get_next_geometry(g))
        for (int path = shape.get_first_path(g); path != -1; path = shape.get_next_path(path))
            count += shape.get_path_size(path) - (shape.is_closed_path(path) ? 0 : 1);
    return count;
}

int count_segments(GEOSContextHandle_t context, const GEOSGeometry* lines)
{
    int count = 0;
    for (int i = 0, n = GEOSGetNumGeometries_r(context, lines); i < n; ++i)
        count += GEOSGeomGetNumPoints_r(context, GEOSGetGeometryN_r(context, lines, i)) - 1;
    return count;
}

// Counts the passes that split something; one more ran at the end.
Progress_tracker pass_counter(int& passes)
{
    Progress_tracker tracker;
    tracker.owner = std::shared_ptr<int>(&passes, [](int*) { });
    tracker.callback = [](Progress_tracker* self) { ++*static_cast<int*>(self->owner.get()); };
    return tracker;
}

void check_results(int n);

void engine_segments(benchmark::State& state)
{
    check_results(int(state.range(0)));
    const Segment_soup& s = soup(int(state.range(0)));
    const auto lines = engine_lines(s);
    int passes = 0;
    int segments = 0;
    for (auto _ : state) {
        passes = 1;
        Progress_tracker tracker = pass_counter(passes);
        auto shape = std::make_shared<Edit_shape>();
        shape->add_geometry(*lines);
        crack_and_cluster(*shape, &tracker, s.tolerance);
        segments = count_segments(*shape);
        benchmark::DoNotOptimize(segments);
    }
    state.counters["passes"] = passes;
    state.counters["segments"] = segments;
}

void geos_segments(benchmark::State& state)
{
    const Segment_soup& s = soup(int(state.range(0)));
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* lines = geos_lines(context, paths_of(s));
    int segments = 0;
    for (auto _ : state) {
        GEOSGeometry* noded = GEOSNode_r(context, lines);
        segments = count_segments(context, noded);
        benchmark::DoNotOptimize(segments);
        GEOSGeom_destroy_r(context, noded);
    }
    state.counters["segments"] = segments;
    GEOSGeom_destroy_r(context, lines);
    GEOS_finish_r(context);
}

// Two triangles crossing in six points.
const std::vector<std::vector<Point_2D>>& triangles()
{
    static const std::vector<std::vector<Point_2D>> made {
        { { 0, 0 }, { 10, 0 }, { 5, 9 }, { 0, 0 } },
        { { 0, 6 }, { 5, -3 }, { 10, 6 }, { 0, 6 } },
    };
    return made;
}

std::vector<std::unique_ptr<Polygon>> engine_triangles()
{
    std::vector<std::unique_ptr<Polygon>> polygons;
    for (const auto& ring : triangles()) {
        auto polygon = std::make_unique<Polygon>();
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i + 1 < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

long peak_rss_kib()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

constexpr int triangle_calls = 10000;

void engine_triangle_calls(benchmark::State& state)
{
    const auto polygons = engine_triangles();
    const double tolerance = Envelope_2D(-1, -4, 11, 10).calculate_tolerance();
    const long before = peak_rss_kib();
    int segments = 0;
    for (auto _ : state) {
        for (int call = 0; call < triangle_calls; ++call) {
            auto shape = std::make_shared<Edit_shape>();
            shape->add_geometry(*polygons[0]);
            shape->add_geometry(*polygons[1]);
            crack_and_cluster(*shape, nullptr, tolerance);
            segments = count_segments(*shape);
            benchmark::DoNotOptimize(segments);
        }
    }
    state.counters["segments"] = segments;
    state.counters["peak_rss_growth_kib"] = double(peak_rss_kib() - before);
    state.counters["peak_rss_kib"] = double(peak_rss_kib());
}

void geos_triangle_calls(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* lines = geos_lines(context, triangles());
    const long before = peak_rss_kib();
    int segments = 0;
    for (auto _ : state) {
        for (int call = 0; call < triangle_calls; ++call) {
            GEOSGeometry* noded = GEOSNode_r(context, lines);
            segments = count_segments(context, noded);
            benchmark::DoNotOptimize(segments);
            GEOSGeom_destroy_r(context, noded);
        }
    }
    state.counters["segments"] = segments;
    state.counters["peak_rss_growth_kib"] = double(peak_rss_kib() - before);
    state.counters["peak_rss_kib"] = double(peak_rss_kib());
    GEOSGeom_destroy_r(context, lines);
    GEOS_finish_r(context);
}

// Before timing: both sides end with the same number of segments. Run by
// the segment benchmarks, after the triangles have taken their measure of
// the resident size.
void check_results(int n)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const Segment_soup& s = soup(n);
    auto shape = std::make_shared<Edit_shape>();
    shape->add_geometry(*engine_lines(s));
    crack_and_cluster(*shape, nullptr, s.tolerance);
    GEOSGeometry* lines = geos_lines(context, paths_of(s));
    GEOSGeometry* noded = GEOSNode_r(context, lines);
    const int engine = count_segments(*shape);
    const int geos = count_segments(context, noded);
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, lines);
    GEOS_finish_r(context);
    if (engine != geos) {
        std::fprintf(stderr, "%d segments: the engine ends with %d, GEOS with %d\n", n, engine, geos);
        std::exit(1);
    }
}

} // namespace

// The triangles first, so the peak resident size they leave is theirs.
BENCHMARK(geos_triangle_calls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(engine_triangle_calls)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(engine_segments)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_segments)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_triangle_calls/iterations:1", "geos_triangle_calls/iterations:1" },
        { "engine_segments/1000", "geos_segments/1000" },
        { "engine_segments/10000", "geos_segments/10000" },
        { "engine_segments/100000", "geos_segments/100000" },
    },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
