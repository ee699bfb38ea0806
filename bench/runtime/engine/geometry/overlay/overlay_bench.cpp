// Same work on both sides: the same polygons, results checked equal (area
// within 1e-9 relative) before timing.
//
// The four overlays of two random wavy star polygons of 1e2, 1e4 and 1e6
// vertices beside GEOS's (GEOSIntersection_r, GEOSDifference_r,
// GEOSSymDifference_r, GEOSUnion_r); 1e2 shows the fixed cost of a call (the
// shape's pools and the graph). Each run reports the process's peak resident
// size so far (engine runs come first at each size). Then the intersection
// and union of two coastline-like islands with lakes of 1e2 and 1e3
// vertices, where the fixed cost dominates, and the dissolve of a 100 x 100
// grid of overlapping squares beside GEOSUnaryUnion_r.

#include "support/Ratio_reporter.h"
#include "support/coastline.h"
#include "support/ring_polygon.h"
#include "support/wavy_star.h"

#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/overlay/topological_overlay.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

using Operand = std::shared_ptr<Geometry>;

// Gives 100 * 100 = 10000 squares.
constexpr int grid_side = 100;

// The two operands of an overlay as plain rings, from which each side builds its own polygons. An
// operand may have several rings, as the islands with lakes do.
struct Pair
{
    std::vector<Ring_2D> a;
    std::vector<Ring_2D> b;
};

enum class Shape { wavy_star, coastline };

const Pair& pair_of(Shape shape, int vertices)
{
    // Caches each pair by shape and size, so the engine run, the GEOS run and the check share one
    // input. Inserting into a std::map does not move its other entries, so references returned
    // earlier stay valid; the map itself is never deleted.
    static std::map<std::pair<Shape, int>, Pair>& pairs = *new std::map<std::pair<Shape, int>, Pair>();
    const auto key = std::make_pair(shape, vertices);
    auto found = pairs.find(key);
    if (found == pairs.end()) {
        Pair pair;
        if (shape == Shape::wavy_star)
            pair = { { wavy_star(vertices, 0, 0, 0.0, 1) }, { wavy_star(vertices, 30, 20, 1.0, 2) } };
        else
            pair = { coastline(vertices, 0, 0, 1).rings, coastline(vertices, 30, 20, 2).rings };
        found = pairs.emplace(key, std::move(pair)).first;
    }
    return found->second;
}

// The union of the engine is dissolve of the two.
Operand engine_union(
    const Operand& a, const Operand& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* p)
{
    // Gives dissolve the same signature as the three topological functions, so that it fits the
    // Engine_overlay pointer. The array copies the shared pointers, not the shapes.
    const Operand operands[] = { a, b };
    return dissolve_geometries(operands, 2, sr, p);
}

using Engine_overlay
    = Operand (*)(const Operand&, const Operand&, const std::shared_ptr<Spatial_reference>&, Progress_tracker*);
using Geos_overlay = GEOSGeometry* (*)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);

// One operation as a pair of function pointers. The name goes into the benchmark names and the
// failure message.
struct Overlay
{
    const char* name;
    Engine_overlay engine;
    Geos_overlay geos;
};

// The order matters: intersection and union_ below pick entries 0 and 3 by index.
const Overlay overlays[] = {
    { "intersection", topological_intersection, GEOSIntersection_r },
    { "difference", topological_difference, GEOSDifference_r },
    { "symmetric_difference", topological_symmetric_difference, GEOSSymDifference_r },
    { "union", engine_union, GEOSUnion_r },
};

double peak_rss_mb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 524288 becomes 512 MB. It is a high-water mark for
    // the whole process that does not fall when memory is freed, so a reading covers everything
    // run since the start, check_results included.
    return double(usage.ru_maxrss) / 1024.0;
}

void engine_overlay(benchmark::State& state, const Overlay& overlay, Shape shape, int vertices)
{
    // Generating the rings and building both polygons stays outside the timed loop.
    const Pair& pair = pair_of(shape, vertices);
    const Operand a = engine_polygon(pair.a);
    const Operand b = engine_polygon(pair.b);
    // Declared outside the loop so that the last iteration's area can be reported as a counter,
    // which lets the two sides be compared in the output.
    double area = 0;
    for (auto _ : state) {
        // The area is computed inside the timing, as in geos_overlay. The result is held only by a
        // temporary, which is dropped at the end of this statement. Both null arguments mean that
        // no spatial reference and no progress tracker are passed.
        area = overlay.engine(a, b, nullptr, nullptr)->calculate_area_2D();
        benchmark::DoNotOptimize(area);
    }
    state.counters["area"] = area;
    state.counters["peak_rss_MB"] = peak_rss_mb();
}

void geos_overlay(benchmark::State& state, const Overlay& overlay, Shape shape, int vertices)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const Pair& pair = pair_of(shape, vertices);
    GEOSGeometry* a = geos_polygon(context, pair.a);
    GEOSGeometry* b = geos_polygon(context, pair.b);
    double area = 0;
    for (auto _ : state) {
        // The caller owns the result, so each iteration destroys it; without that, a long run
        // would pile up every overlay and raise the peak memory reading.
        GEOSGeometry* result = overlay.geos(context, a, b);
        GEOSArea_r(context, result, &area);
        benchmark::DoNotOptimize(area);
        GEOSGeom_destroy_r(context, result);
    }
    state.counters["area"] = area;
    state.counters["peak_rss_MB"] = peak_rss_mb();
    // The operands are released before the context that made them.
    GEOSGeom_destroy_r(context, a);
    GEOSGeom_destroy_r(context, b);
    GEOS_finish_r(context);
}

// Squares of side 1.5 at every grid point: each overlaps its neighbours.
std::vector<Point_2D> grid_square(int i, int j)
{
    const double x = i;
    const double y = j;
    // The corners run clockwise, and the first is not repeated at the end. Square (0, 0) reaches x
    // = 1.5 while its neighbour starts at x = 1, so they share a strip 0.5 wide. The whole grid
    // spans 0 to 99 + 1.5 = 100.5 on both axes, and its union has an area of 100.5 * 100.5 =
    // 10100.25.
    return { { x, y }, { x, y + 1.5 }, { x + 1.5, y + 1.5 }, { x + 1.5, y } };
}

std::vector<Operand> engine_grid()
{
    std::vector<Operand> squares;
    // The same loop order as in geos_grid, so both sides receive the squares in the same sequence.
    for (int i = 0; i < grid_side; ++i)
        for (int j = 0; j < grid_side; ++j)
            squares.push_back(engine_polygon(grid_square(i, j)));
    return squares;
}

GEOSGeometry* geos_grid(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> squares;
    for (int i = 0; i < grid_side; ++i)
        for (int j = 0; j < grid_side; ++j)
            squares.push_back(geos_polygon(context, grid_square(i, j)));
    // The collection takes over the squares but not the array of pointers, so the vector may go
    // out of scope here, and destroying the collection frees all the squares.
    return GEOSGeom_createCollection_r(context, GEOS_MULTIPOLYGON, squares.data(), unsigned(squares.size()));
}

void engine_dissolve_grid(benchmark::State& state)
{
    const auto squares = engine_grid();
    double area = 0;
    for (auto _ : state) {
        // All 10000 squares go into a single call, the counterpart of one unary union over the
        // whole collection.
        area = dissolve_geometries(squares.data(), int(squares.size()), nullptr, nullptr)->calculate_area_2D();
        benchmark::DoNotOptimize(area);
    }
    state.counters["area"] = area;
}

void geos_unary_union_grid(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* squares = geos_grid(context);
    double area = 0;
    for (auto _ : state) {
        // The input collection is only read, so it serves every iteration; just the united result
        // is freed each time.
        GEOSGeometry* result = GEOSUnaryUnion_r(context, squares);
        GEOSArea_r(context, result, &area);
        benchmark::DoNotOptimize(area);
        GEOSGeom_destroy_r(context, result);
    }
    state.counters["area"] = area;
    GEOSGeom_destroy_r(context, squares);
    GEOS_finish_r(context);
}

bool same_area(double ours, double theirs)
{
    // Relative to the GEOS area but never tighter than for an area of 1: for 10100.25 the
    // allowance is about 1e-5, and for an empty result it is 1e-9. A NaN on either side makes the
    // comparison false and so counts as a difference.
    return std::fabs(ours - theirs) <= 1e-9 * std::max(std::fabs(theirs), 1.0);
}

// The engine's and GEOS's areas of one overlay of a pair, reported when
// they differ.
bool same_overlay(GEOSContextHandle_t context, const Overlay& overlay, Shape shape, int vertices)
{
    const Pair& pair = pair_of(shape, vertices);
    // Fresh polygons are built for the check and released with this statement; only the rings in
    // the cache are shared with the timed runs.
    const double ours
        = overlay.engine(engine_polygon(pair.a), engine_polygon(pair.b), nullptr, nullptr)->calculate_area_2D();
    GEOSGeometry* ga = geos_polygon(context, pair.a);
    GEOSGeometry* gb = geos_polygon(context, pair.b);
    GEOSGeometry* result = overlay.geos(context, ga, gb);
    double theirs = 0;
    GEOSArea_r(context, result, &theirs);
    GEOSGeom_destroy_r(context, result);
    GEOSGeom_destroy_r(context, ga);
    GEOSGeom_destroy_r(context, gb);
    if (same_area(ours, theirs))
        return true;
    // Seventeen significant digits identify a double exactly, so even a difference in its last
    // bits shows.
    std::fprintf(stderr, "%s/%d: area %.17g (GEOS %.17g)\n", overlay.name, vertices, ours, theirs);
    return false;
}

// References into the table by position; the trailing underscore is there because union is a
// keyword.
const Overlay& intersection = overlays[0];
const Overlay& union_ = overlays[3];
// Used by both check_results and main, so a size added here is checked as well as timed.
const int coastline_sizes[] = { 100, 1000 };

// Before timing: each overlay of the wavy stars at the two smaller sizes, the
// intersection and union of the coastlines at every size and the grid's
// dissolve give GEOS's areas.
void check_results()
{
    GEOSContextHandle_t context = GEOS_init_r();
    bool same = true;
    // The call stands left of && so that it runs even after an earlier mismatch. With same on the
    // left, the first failure would skip the remaining overlays and their messages.
    for (int vertices : { 100, 10000 })
        for (const Overlay& overlay : overlays)
            same = same_overlay(context, overlay, Shape::wavy_star, vertices) && same;
    for (int vertices : coastline_sizes)
        for (const Overlay* overlay : { &intersection, &union_ })
            same = same_overlay(context, *overlay, Shape::coastline, vertices) && same;
    const auto squares = engine_grid();
    const double ours = dissolve_geometries(squares.data(), int(squares.size()), nullptr, nullptr)->calculate_area_2D();
    GEOSGeometry* grid = geos_grid(context);
    GEOSGeometry* united = GEOSUnaryUnion_r(context, grid);
    double theirs = 0;
    GEOSArea_r(context, united, &theirs);
    GEOSGeom_destroy_r(context, united);
    GEOSGeom_destroy_r(context, grid);
    GEOS_finish_r(context);
    if (!same_area(ours, theirs)) {
        std::fprintf(stderr, "grid dissolve: area %.17g (GEOS %.17g)\n", ours, theirs);
        same = false;
    }
    // Exits only after all comparisons are done, so one run lists each mismatch.
    if (!same)
        std::exit(1);
}

} // namespace

// The areas are checked first, then the benchmarks are registered, and the reporter is made once
// the list of name pairs is complete.
int main(int argc, char** argv)
{
    check_results();
    std::vector<std::pair<std::string, std::string>> ratios;
    // Registers one engine run and its GEOS peer under a common suffix, such as
    // engine_intersection/100 and geos_intersection/100, and records the two names as a pair.
    // Benchmarks run in the order of registration by default, so the engine's peak memory is read
    // before GEOS has worked on that case.
    const auto add = [&ratios](const std::string& suffix, const Overlay& overlay, Shape shape, int vertices) {
        benchmark::RegisterBenchmark(("engine_" + suffix).c_str(), engine_overlay, overlay, shape, vertices)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("geos_" + suffix).c_str(), geos_overlay, overlay, shape, vertices)
            ->Unit(benchmark::kMillisecond);
        ratios.emplace_back("engine_" + suffix, "geos_" + suffix);
    };
    // Sizes rise from small to large because the peak memory reading can only grow; starting with
    // 1000000 would hide the figures of the smaller sizes.
    for (int vertices : { 100, 10000, 1000000 })
        for (const Overlay& overlay : overlays)
            add(std::string(overlay.name) + "/" + std::to_string(vertices), overlay, Shape::wavy_star, vertices);
    for (int vertices : coastline_sizes)
        for (const Overlay* overlay : { &intersection, &union_ })
            add("coastline_" + std::string(overlay->name) + "/" + std::to_string(vertices), *overlay, Shape::coastline,
                vertices);
    benchmark::RegisterBenchmark("engine_dissolve_grid", engine_dissolve_grid)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_unary_union_grid", geos_unary_union_grid)->Unit(benchmark::kMillisecond);
    ratios.emplace_back("engine_dissolve_grid", "geos_unary_union_grid");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
