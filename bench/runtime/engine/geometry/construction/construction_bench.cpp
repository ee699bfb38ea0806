// Same inputs on both sides, made by the benchmark: buffers at 32 vertices a
// circle beside GEOS's buffer with 8 segments a quadrant (checked against it
// before timing, the output vertex counts reported; random walks, which cross themselves, and a gentle wave,
// whose outline does not), hulls beside GEOS's hull, and round offsets of zig-zags
// beside GEOS's offset curve (reported).

#include "support/Ratio_reporter.h"

#include "geometry/construction/buffer/Bufferer.h"
#include "geometry/construction/hull/convex_hull_of_vertices.h"
#include "geometry/construction/offset/offset_geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;

GEOSContextHandle_t geos()
{
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// A random walk of unit steps turning by up to 60 degrees.
std::vector<Point_2D> walk(int vertices, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-pi / 3, pi / 3);
    std::vector<Point_2D> points { { 0, 0 } };
    double heading = 0;
    for (int i = 1; i < vertices; ++i) {
        heading += turn(random);
        points.push_back(points.back() + Point_2D(std::cos(heading), std::sin(heading)));
    }
    return points;
}

std::shared_ptr<Polyline> engine_line(const std::vector<Point_2D>& points)
{
    auto line = std::make_shared<Polyline>();
    static_cast<Multi_path_impl&>(*line->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
    return line;
}

GEOSCoordSequence* sequence(const std::vector<Point_2D>& points, bool close)
{
    const unsigned n = unsigned(points.size() + (close ? 1 : 0));
    GEOSCoordSequence* s = GEOSCoordSeq_create_r(geos(), n, 2);
    for (unsigned i = 0; i < n; ++i)
        GEOSCoordSeq_setXY_r(geos(), s, i, points[i % points.size()].x, points[i % points.size()].y);
    return s;
}

// A square of side 2n with n x n small square holes (clockwise exterior,
// counter-clockwise holes, as the engine keeps rings).
std::vector<std::vector<Point_2D>> holed_square(int n)
{
    std::vector<std::vector<Point_2D>> rings;
    const double size = 2.0 * n;
    rings.push_back({ { 0, 0 }, { 0, size }, { size, size }, { size, 0 } });
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = 2.0 * i + 0.5;
            const double y = 2.0 * j + 0.5;
            rings.push_back({ { x, y }, { x + 1, y }, { x + 1, y + 1 }, { x, y + 1 } });
        }
    return rings;
}

struct Input
{
    std::shared_ptr<Geometry> engine;
    GEOSGeometry* peer = nullptr;
};

Input polyline_input(int vertices)
{
    const auto points = walk(vertices, 7);
    return { engine_line(points), GEOSGeom_createLineString_r(geos(), sequence(points, false)) };
}

// A gentle wave of unit steps, its bends far wider than the distance: an
// outline that keeps clear of itself.
Input smooth_input(int vertices)
{
    std::vector<Point_2D> points;
    for (int i = 0; i < vertices; ++i)
        points.push_back({ double(i), 10.0 * std::sin(i / 20.0) });
    return { engine_line(points), GEOSGeom_createLineString_r(geos(), sequence(points, false)) };
}

Input holed_input(int holes_per_side)
{
    const auto rings = holed_square(holes_per_side);
    auto polygon = std::make_shared<Polygon>();
    auto& impl = static_cast<Multi_path_impl&>(*polygon->get_impl());
    std::vector<GEOSGeometry*> holes;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        impl.insert_path(-1, rings[r].data(), 0, int(rings[r].size()), true);
        if (r > 0)
            holes.push_back(GEOSGeom_createLinearRing_r(geos(), sequence(rings[r], true)));
    }
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos(), sequence(rings[0], true));
    return { polygon, GEOSGeom_createPolygon_r(geos(), shell, holes.data(), unsigned(holes.size())) };
}

Input multipoint_input(int count)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    auto points = std::make_shared<Multi_point>();
    std::vector<GEOSGeometry*> peers;
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        points->add(Point(x, y));
        peers.push_back(GEOSGeom_createPointFromXY_r(geos(), x, y));
    }
    return { points, GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOINT, peers.data(), unsigned(peers.size())) };
}

std::shared_ptr<Geometry> engine_buffer_of(const Input& input, double distance)
{
    return Bufferer::Buffer(input.engine, nullptr, 32, nullptr, distance, std::numeric_limits<double>::quiet_NaN());
}

// The engine's polygon for GEOS: each clockwise ring starts a polygon, the
// counter-clockwise rings after it are its holes.
GEOSGeometry* geos_of(const Geometry& polygon)
{
    const auto& rings = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    std::vector<GEOSGeometry*> parts;
    GEOSGeometry* shell = nullptr;
    std::vector<GEOSGeometry*> holes;
    const auto close_part = [&] {
        if (shell)
            parts.push_back(GEOSGeom_createPolygon_r(geos(), shell, holes.data(), unsigned(holes.size())));
        shell = nullptr;
        holes.clear();
    };
    for (int r = 0; r < rings.get_path_count(); ++r) {
        std::vector<Point_2D> points;
        for (int v = rings.get_path_start(r); v < rings.get_path_end(r); ++v)
            points.push_back(rings.get_xy(v));
        double twice_area = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point_2D& a = points[i];
            const Point_2D& b = points[(i + 1) % points.size()];
            twice_area += a.x * b.y - b.x * a.y;
        }
        GEOSGeometry* ring = GEOSGeom_createLinearRing_r(geos(), sequence(points, true));
        if (twice_area < 0) {
            close_part();
            shell = ring;
        } else {
            holes.push_back(ring);
        }
    }
    close_part();
    return GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOLYGON, parts.data(), unsigned(parts.size()));
}

// Before timing: every buffer timed is GEOS's buffer of the same input, by
// the data suite's buffer rule. Both draw 32 vertices a circle, at other
// angles, so the areas may differ by twice the perimeter times the chord
// deviation r (1 - cos(pi / 32)); beyond that only by 1e-3 of the area.
// Past 10^4 input vertices the symmetric difference of the two outlines
// takes GEOS's overlay from seconds to many minutes: the areas themselves
// are compared there, a difference of areas being at most their symmetric
// difference, with the outline's validity.
bool same_buffer(const std::string& name, const Input& input, double distance)
{
    GEOSGeometry* ours = geos_of(*engine_buffer_of(input, distance));
    GEOSGeometry* theirs = GEOSBuffer_r(geos(), input.peer, distance, 8);
    if (!theirs) {
        std::fprintf(stderr, "%s: GEOS made no buffer\n", name.c_str());
        GEOSGeom_destroy_r(geos(), ours);
        return false;
    }
    double area = 0;
    double perimeter = 0;
    double mismatch = 0;
    GEOSArea_r(geos(), theirs, &area);
    GEOSLength_r(geos(), theirs, &perimeter);
    if (input.engine->get_impl()->get_point_count() <= 10000) {
        GEOSGeometry* difference = GEOSSymDifference_r(geos(), ours, theirs);
        GEOSArea_r(geos(), difference, &mismatch);
        GEOSGeom_destroy_r(geos(), difference);
    } else {
        double our_area = 0;
        GEOSArea_r(geos(), ours, &our_area);
        mismatch = std::fabs(our_area - area);
    }
    const bool valid = GEOSisValid_r(geos(), ours) == 1;
    for (GEOSGeometry* g : { ours, theirs })
        GEOSGeom_destroy_r(geos(), g);
    const double deviation = distance * (1 - std::cos(pi / 32));
    if (valid && (mismatch <= 1e-3 * area || mismatch <= 2 * perimeter * deviation))
        return true;
    std::fprintf(
        stderr, "%s: %s, areas differ by %.9g of %.9g\n", name.c_str(), valid ? "valid" : "not valid", mismatch, area);
    return false;
}

// Checked before its first timing, and only where it is run, so that a
// filtered run pays for the checks of its own rows alone.
void engine_buffer(benchmark::State& state, Input input, double distance)
{
    static std::map<std::pair<const GEOSGeometry*, double>, bool>& checked
        = *new std::map<std::pair<const GEOSGeometry*, double>, bool>;
    const auto key = std::make_pair(static_cast<const GEOSGeometry*>(input.peer), distance);
    if (checked.find(key) == checked.end())
        checked[key] = same_buffer(std::to_string(input.engine->get_impl()->get_point_count())
                + " vertices at distance " + std::to_string(distance),
            input, distance);
    if (!checked[key]) {
        state.SkipWithError("the buffer is not GEOS's");
        return;
    }
    int vertices = 0;
    for (auto _ : state)
        vertices = engine_buffer_of(input, distance)->get_impl()->get_point_count();
    state.counters["output_vertices"] = vertices;
}

void geos_buffer(benchmark::State& state, Input input, double distance)
{
    int vertices = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSBuffer_r(geos(), input.peer, distance, 8);
        vertices = GEOSGetNumCoordinates_r(geos(), result);
        GEOSGeom_destroy_r(geos(), result);
    }
    state.counters["output_vertices"] = vertices;
}

Input hull_input(int count, bool on_circle)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    auto points = std::make_shared<Multi_point>();
    std::vector<GEOSGeometry*> peers;
    for (int i = 0; i < count; ++i) {
        double x;
        double y;
        if (on_circle) {
            const double a = 2 * pi * unit(random);
            x = std::cos(a);
            y = std::sin(a);
        } else {
            x = unit(random);
            y = unit(random);
        }
        points->add(Point(x, y));
        peers.push_back(GEOSGeom_createPointFromXY_r(geos(), x, y));
    }
    return { points, GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOINT, peers.data(), unsigned(peers.size())) };
}

void engine_hull(benchmark::State& state, Input input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(convex_hull_of_vertices(*input.engine));
}

void geos_hull(benchmark::State& state, Input input)
{
    for (auto _ : state)
        GEOSGeom_destroy_r(geos(), GEOSConvexHull_r(geos(), input.peer));
}

Input zigzag_input(int vertices)
{
    std::vector<Point_2D> points;
    for (int i = 0; i < vertices; ++i)
        points.push_back({ double(i), i % 2 == 0 ? 0.0 : 3.0 });
    return { engine_line(points), GEOSGeom_createLineString_r(geos(), sequence(points, false)) };
}

void engine_offset(benchmark::State& state, Input input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(offset_geometry(input.engine, Offset_join::round, nullptr, 0.5, 2, 0.01));
}

void geos_offset(benchmark::State& state, Input input)
{
    for (auto _ : state)
        GEOSGeom_destroy_r(geos(), GEOSOffsetCurve_r(geos(), input.peer, -0.5, 8, GEOSBUF_JOIN_ROUND, 2));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const auto pair = [&](const std::string& name, auto engine, auto peer, Input input, auto... arguments) {
        benchmark::RegisterBenchmark(("engine_" + name).c_str(), engine, input, arguments...)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("geos_" + name).c_str(), peer, input, arguments...)
            ->Unit(benchmark::kMillisecond);
        pairs.push_back({ "engine_" + name, "geos_" + name });
    };
    const auto buffer_pair = [&](const std::string& name, Input input, double distance) {
        pair(name, engine_buffer, geos_buffer, input, distance);
    };
    for (const int vertices : { 1000, 10000, 100000, 1000000 }) {
        const Input line = polyline_input(vertices);
        for (const double distance : { 1.0, 1000.0 })
            buffer_pair(
                "buffer_polyline_" + std::to_string(vertices) + "_d" + std::to_string(int(distance)), line, distance);
    }
    for (const int vertices : { 10000, 100000 })
        buffer_pair("buffer_smooth_polyline_" + std::to_string(vertices) + "_d1", smooth_input(vertices), 1.0);
    buffer_pair("buffer_polygon_1000_holes", holed_input(32), 0.2);
    buffer_pair("buffer_multipoint_10000", multipoint_input(10000), 5.0);
    pair("hull_1e6_random", engine_hull, geos_hull, hull_input(1000000, false));
    pair("hull_1e6_on_circle", engine_hull, geos_hull, hull_input(1000000, true));
    for (const int vertices : { 1000, 100000 })
        pair("offset_zigzag_" + std::to_string(vertices), engine_offset, geos_offset, zigzag_input(vertices));
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
