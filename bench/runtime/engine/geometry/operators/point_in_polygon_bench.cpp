// Same work on both sides: the same polygon and points, answers checked equal before timing.
//
// 10^6 random points in the box of a star-shaped polygon of 1000 vertices
// (with a 24-vertex hole), located one by one: the engine's segment walk
// (tolerance 0) beside GEOS's GEOSContains_r, and GEOSPreparedContains_r
// reported beside them (its indexed locator is what the raster and quad tree
// of the topology engine will match). Each iteration takes the next 1000
// points of the million, so the slow peer need not locate all of them.

#include "support/Ratio_reporter.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Locates random points in a polygon with one hole, using the engine, plain GEOS and prepared
// GEOS. A single seeded input supplies the rings and the points to all three, and Geos_fixture
// holds the GEOS copies with the context they depend on. Each timed loop walks through the points
// batch by batch and wraps round at the end, keeping a running sum of answers so that the calls
// have a visible result. main runs check_results first, and a single differing answer stops the
// program before anything is timed.
constexpr double pi = 3.14159265358979323846;
constexpr int point_count = 1000000;
// Must divide point_count evenly. The last batch then starts at 999,000 and ends at index 999,999,
// after which the position wraps to 0; otherwise a batch could run past the end of the points.
constexpr int batch = 1000;

struct Input
{
    std::vector<Point_2D> exterior;
    std::vector<Point_2D> hole;
    std::vector<Point_2D> points;
};

// Vertex i falls at a random place within its own slice of 1 / count of a turn, so the angles keep
// their order and the ring cannot cross itself. Radii lie between 0.6 and 1.0 of the given radius,
// and the centre has y = 0.
std::vector<Point_2D> star(std::mt19937_64& random, double centre_x, double radius, int count, bool clockwise)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point_2D> ring;
    for (int k = 0; k < count; ++k) {
        // Running the slices backwards, 999, 998 and so on for the exterior, turns the ring
        // clockwise.
        const int i = clockwise ? count - 1 - k : k;
        const double angle = (i + unit(random)) * 2 * pi / count;
        const double r = radius * (0.6 + 0.4 * unit(random));
        ring.emplace_back(centre_x + r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

const Input& input()
{
    static const Input& made = *[] {
        auto* in = new Input();
        std::mt19937_64 random(20154);
        // The exterior keeps its vertices at radii 60 to 100 and the hole at 18 to 30, so the hole
        // lies wholly inside. They run in opposite directions, clockwise and anticlockwise. All
        // draws come from one generator in this order, so changing a vertex count also changes
        // every point drawn afterwards.
        in->exterior = star(random, 0, 100, 1000, true);
        in->hole = star(random, 0, 30, 24, false);
        std::uniform_real_distribution<double> coordinate(-100, 100);
        for (int i = 0; i < point_count; ++i)
            in->points.emplace_back(coordinate(random), coordinate(random));
        return in;
    }();
    return made;
}

std::unique_ptr<Polygon> engine_polygon()
{
    auto polygon = std::make_unique<Polygon>();
    // Each start_path opens a new ring, and the first vertex is not repeated at its end, unlike in
    // geos_ring.
    for (const auto* ring : { &input().exterior, &input().hole }) {
        polygon->start_path((*ring)[0].x, (*ring)[0].y);
        for (std::size_t i = 1; i < ring->size(); ++i)
            polygon->line_to((*ring)[i].x, (*ring)[i].y);
    }
    return polygon;
}

// GEOS wants a ring whose last coordinate equals its first. The loop therefore runs one step past
// the end, and the modulus brings it back: for 1000 vertices, index 1000 reads vertex 0, giving
// 1001 coordinates.
GEOSGeometry* geos_ring(GEOSContextHandle_t context, const std::vector<Point_2D>& ring)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
    return GEOSGeom_createLinearRing_r(context, sequence);
}

GEOSGeometry* geos_polygon(GEOSContextHandle_t context)
{
    GEOSGeometry* hole = geos_ring(context, input().hole);
    // The polygon takes ownership of both rings, but not of the array of holes, so passing the
    // address of a local variable is enough for the single hole.
    return GEOSGeom_createPolygon_r(context, geos_ring(context, input().exterior), &hole, 1);
}

// GEOS points made once, outside the timed loops.
std::vector<GEOSGeometry*> geos_points(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> points;
    points.reserve(point_count);
    for (const Point_2D& p : input().points)
        points.push_back(GEOSGeom_createPointFromXY_r(context, p.x, p.y));
    return points;
}

// Owns a GEOS context and everything made in it. Construction includes a million point geometries,
// so users build it before their timed loop.
class Geos_fixture
{
public:
    Geos_fixture()
        : context(GEOS_init_r())
        , polygon(geos_polygon(context))
        , points(geos_points(context))
    { }
    ~Geos_fixture()
    {
        for (GEOSGeometry* point : points)
            GEOSGeom_destroy_r(context, point);
        GEOSGeom_destroy_r(context, polygon);
        GEOS_finish_r(context);
    }

    // Has to stay the first member: members are initialised in the order of declaration, and the
    // polygon and the points are both made with this context. The destructor goes the other way
    // and finishes it last.
    GEOSContextHandle_t context;
    GEOSGeometry* polygon;
    std::vector<GEOSGeometry*> points;
};

void engine_point_in_polygon(benchmark::State& state)
{
    const auto polygon = engine_polygon();
    const auto& points = input().points;
    int next = 0;
    int inside = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            inside += is_point_in_polygon(*polygon, points[std::size_t(next + i)], 0.0);
        next = (next + batch) % point_count;
    }
    // The sum depends on every answer, so keeping it alive once after the loop keeps all the
    // calls, without a barrier for each point.
    benchmark::DoNotOptimize(inside);
    // Counts points, not batches, so the reported rate is in points per second.
    state.SetItemsProcessed(state.iterations() * batch);
}

void geos_contains(benchmark::State& state)
{
    const Geos_fixture geos;
    int next = 0;
    int inside = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            inside += GEOSContains_r(geos.context, geos.polygon, geos.points[std::size_t(next + i)]);
        next = (next + batch) % point_count;
    }
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * batch);
}

void geos_prepared_contains(benchmark::State& state)
{
    const Geos_fixture geos;
    // Prepared once, outside the loop. It refers to the fixture's polygon, so it must be destroyed
    // before the fixture is, which is why the explicit destroy stands at the end of the function.
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos.context, geos.polygon);
    int next = 0;
    int inside = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            inside += GEOSPreparedContains_r(geos.context, prepared, geos.points[std::size_t(next + i)]);
        next = (next + batch) % point_count;
    }
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * batch);
    GEOSPreparedGeom_destroy_r(geos.context, prepared);
}

// Before timing: every point of the million answers as GEOS's prepared
// containment does, and the first 20,000 as its plain containment.
void check_results()
{
    const auto polygon = engine_polygon();
    const Geos_fixture geos;
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(geos.context, geos.polygon);
    int mismatches = 0;
    int inside = 0;
    for (int i = 0; i < point_count; ++i) {
        const int engine = is_point_in_polygon(*polygon, input().points[std::size_t(i)], 0.0);
        inside += engine;
        // GEOS answers 1 for contained, 0 for not and 2 for an error, so a failed call does not
        // pass as either ordinary answer.
        mismatches += engine != GEOSPreparedContains_r(geos.context, prepared, geos.points[std::size_t(i)]);
        if (i < 20000)
            mismatches += engine != GEOSContains_r(geos.context, geos.polygon, geos.points[std::size_t(i)]);
    }
    GEOSPreparedGeom_destroy_r(geos.context, prepared);
    if (mismatches != 0) {
        std::fprintf(stderr, "%d answers differ from GEOS's\n", mismatches);
        std::exit(1);
    }
    std::printf("%d of %d points inside\n", inside, point_count);
}

} // namespace

BENCHMARK(engine_point_in_polygon)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_contains)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_prepared_contains)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    // The engine is paired with both GEOS variants under their registered names, with the ratios
    // taken on the CPU clock.
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> {
            { "engine_point_in_polygon", "geos_contains" },
            { "engine_point_in_polygon", "geos_prepared_contains" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
