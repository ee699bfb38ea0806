// The public geometry values beside the engine geometries they wrap: a
// polyline of 1e5 vertices built through startPath/lineTo and read back as
// points, the same through the bare engine Multi_path (the API's overhead,
// aimed at 10 % at most) and through GEOS's coordinate sequence (reported),
// beside the floor of any list of point values (copies of one point);
// then 1e6 point values copied (a shared implementation) and detached (a
// clone each) beside copies of the bare engine point.

#include "geometry/Point.h"
#include "geometry/Polyline.h"
#include "geometry/SpatialReference.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <QList>

#include <cmath>
#include <malloc.h>
#include <vector>

using namespace VexaRuntimeQt;
namespace Engine = Vexa_runtimecore::Geometry;

namespace {

constexpr int vertex_count = 100000;
constexpr int point_count = 1000000;

// A wavy line, the same for every side, made before anything is timed.
struct Wavy_line
{
    std::vector<double> x;
    std::vector<double> y;
};

const Wavy_line& line()
{
    static const Wavy_line wavy = [] {
        Wavy_line made;
        for (int i = 0; i < vertex_count; ++i) {
            made.x.push_back(i * 0.5);
            made.y.push_back(std::sin(i * 0.01) * 100.0);
        }
        return made;
    }();
    return wavy;
}

double x_of(int i)
{
    return line().x[std::size_t(i)];
}

double y_of(int i)
{
    return line().y[std::size_t(i)];
}

Polyline api_polyline(const SpatialReference& sr)
{
    Polyline polyline;
    polyline.setSpatialReference(sr);
    polyline.startPath(x_of(0), y_of(0));
    for (int i = 1; i < vertex_count; ++i)
        polyline.lineTo(x_of(i), y_of(i));
    return polyline;
}

void build_engine_polyline(Engine::Polyline& polyline)
{
    polyline.start_path(x_of(0), y_of(0));
    for (int i = 1; i < vertex_count; ++i)
        polyline.line_to(x_of(i), y_of(i));
}

// The engine's twin of points(): one point per vertex.
std::vector<Engine::Point> engine_points(const Engine::Polyline& polyline)
{
    std::vector<Engine::Point> points(std::size_t(polyline.get_point_count()));
    for (int i = 0; i < polyline.get_point_count(); ++i)
        polyline.get_point(i, points[std::size_t(i)]);
    return points;
}

void build_and_read_api(benchmark::State& state, int wkid)
{
    const SpatialReference sr(wkid);
    for (auto _ : state) {
        const Polyline polyline = api_polyline(sr);
        const QList<Point> points = polyline.points();
        benchmark::DoNotOptimize(points.constLast().x());
    }
}

void build_api(benchmark::State& state)
{
    const SpatialReference sr(4326);
    for (auto _ : state) {
        const Polyline polyline = api_polyline(sr);
        benchmark::DoNotOptimize(polyline.pointCount());
    }
}

void read_api(benchmark::State& state, int wkid)
{
    const Polyline polyline = api_polyline(SpatialReference(wkid));
    for (auto _ : state) {
        const QList<Point> points = polyline.points();
        benchmark::DoNotOptimize(points.constLast().x());
    }
}

// The floor of points(): a list of as many copies of one point, each a
// heap node of the list (a point is larger than a pointer) sharing one
// implementation. Every list of point values costs this much.
void list_of_one_point(benchmark::State& state)
{
    const Point point(1, 2, SpatialReference(4326));
    for (auto _ : state) {
        QList<Point> points;
        points.reserve(vertex_count);
        for (int i = 0; i < vertex_count; ++i)
            points.append(point);
        benchmark::DoNotOptimize(points.constLast().x());
    }
}

void build_and_read_engine(benchmark::State& state)
{
    for (auto _ : state) {
        Engine::Polyline polyline;
        build_engine_polyline(polyline);
        const std::vector<Engine::Point> points = engine_points(polyline);
        benchmark::DoNotOptimize(points.back().get_x());
    }
}

void build_engine(benchmark::State& state)
{
    for (auto _ : state) {
        Engine::Polyline polyline;
        build_engine_polyline(polyline);
        benchmark::DoNotOptimize(polyline.get_point_count());
    }
}

void read_engine(benchmark::State& state)
{
    Engine::Polyline polyline;
    build_engine_polyline(polyline);
    for (auto _ : state) {
        const std::vector<Engine::Point> points = engine_points(polyline);
        benchmark::DoNotOptimize(points.back().get_x());
    }
}

void build_and_read_geos(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<double> xy(2 * std::size_t(vertex_count));
    for (auto _ : state) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, vertex_count, 2);
        for (int i = 0; i < vertex_count; ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), x_of(i), y_of(i));
        GEOSGeometry* line = GEOSGeom_createLineString_r(context, sequence);
        const GEOSCoordSequence* read = GEOSGeom_getCoordSeq_r(context, line);
        for (int i = 0; i < vertex_count; ++i)
            GEOSCoordSeq_getXY_r(context, read, unsigned(i), &xy[2 * std::size_t(i)], &xy[2 * std::size_t(i) + 1]);
        benchmark::DoNotOptimize(xy.back());
        GEOSGeom_destroy_r(context, line);
    }
    GEOS_finish_r(context);
}

void copy_points_api(benchmark::State& state)
{
    const Point point(1, 2, SpatialReference(4326));
    for (auto _ : state) {
        for (int i = 0; i < point_count; ++i) {
            const Point copy = point;
            benchmark::DoNotOptimize(copy.get_impl());
        }
    }
}

void detach_points_api(benchmark::State& state, int wkid)
{
    const Point point(1, 2, SpatialReference(wkid));
    for (auto _ : state) {
        for (int i = 0; i < point_count; ++i) {
            Point copy = point;
            copy.setX(i);
            benchmark::DoNotOptimize(copy.get_impl());
        }
    }
}

void copy_points_engine(benchmark::State& state)
{
    const Engine::Point point(1, 2);
    for (auto _ : state) {
        for (int i = 0; i < point_count; ++i) {
            Engine::Point copy(point);
            copy.set_x(i);
            benchmark::DoNotOptimize(copy.get_x());
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(build_and_read_api, polyline_api, 4326)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(build_and_read_api, polyline_api_no_reference, -1)->Unit(benchmark::kMillisecond);
BENCHMARK(build_and_read_engine)->Name("polyline_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(build_and_read_geos)->Name("polyline_geos")->Unit(benchmark::kMillisecond);
BENCHMARK(build_api)->Name("build_api")->Unit(benchmark::kMillisecond);
BENCHMARK(build_engine)->Name("build_engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_api, read_api, 4326)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_api, read_api_no_reference, -1)->Unit(benchmark::kMillisecond);
BENCHMARK(read_engine)->Name("read_engine")->Unit(benchmark::kMillisecond);
BENCHMARK(list_of_one_point)->Name("list_of_one_point")->Unit(benchmark::kMillisecond);
BENCHMARK(copy_points_api)->Name("copy_points_api")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(detach_points_api, detach_points_api, 4326)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(detach_points_api, detach_points_api_no_reference, -1)->Unit(benchmark::kMillisecond);
BENCHMARK(copy_points_engine)->Name("copy_points_engine")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Freed memory stays with malloc between iterations on every side, so the
    // timings measure the geometries, not the page faults of fresh memory.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    line();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "build_and_read_api/polyline_api", "polyline_engine" },
            { "build_and_read_api/polyline_api_no_reference", "polyline_engine" },
            { "build_and_read_api/polyline_api", "polyline_geos" },
            { "build_api", "build_engine" },
            { "read_api/read_api", "read_engine" },
            { "read_api/read_api_no_reference", "read_engine" },
            { "list_of_one_point", "read_engine" },
            { "list_of_one_point", "polyline_engine" },
            { "copy_points_api", "copy_points_engine" },
            { "detach_points_api/detach_points_api", "copy_points_engine" },
            { "detach_points_api/detach_points_api_no_reference", "copy_points_engine" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
