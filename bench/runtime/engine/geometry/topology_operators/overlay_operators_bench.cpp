// Same work on both sides: the same geometries, results checked equal
// (length or area within 1e-9 relative, point counts exactly) before timing.
//
// The overlay operators beside GEOS:
// - 1e4 random polylines intersected with one wavy star polygon of 1e4
//   vertices through the intersection cursor, the polygon accelerated at
//   degree 2 and not, beside GEOSIntersection_r per polyline, plain and
//   behind a prepared-intersects filter; the engine runs report how often
//   the polyline clip gave up;
// - the union cursor over 1e4 overlapping squares and over 1e3 overlapping
//   stars of 1e3 vertices beside GEOSUnaryUnion_r, with the process's peak
//   resident size;
// - the difference of two stars of 1e5 vertices, and of a multipoint of 1e6
//   points minus a star of 1e3 vertices, beside GEOSDifference_r.

#include "support/Ratio_reporter.h"
#include "support/wavy_star.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"
#include "geometry/topology_operators/intersection/clip_polyline_by_polygon.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <sys/resource.h>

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

using Operand = std::shared_ptr<Geometry>;
using Ring = std::vector<Point_2D>;

// Both counts fix how much the polyline runs do: 10000 paths of one start point and nine steps
// each. They also fix how many random numbers are drawn before the points of the multipoint, so
// changing either one changes those points too.
constexpr int polyline_count = 10000;
constexpr int polyline_vertices = 10;

// On Linux getrusage gives ru_maxrss in kilobytes, hence the division by 1024. The value is the
// highest resident size since the process started, so it never falls from one benchmark to the
// next and covers the inputs and check_results as well.
double peak_rss_mb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// ----------------------------------------------------------------------------
// The inputs, made once.

struct Inputs
{
    // The default member initialisers run before the constructor body, so the stars made here take
    // nothing from the random generator declared there.
    Ring star = wavy_star(10000, 0, 0, 0.0, 1);
    std::vector<Ring> polylines;
    std::vector<Ring> squares;
    std::vector<Ring> small_stars;
    Ring big_a = wavy_star(100000, 0, 0, 0.0, 1);
    Ring big_b = wavy_star(100000, 30, 20, 1.0, 2);
    std::vector<Point_2D> points;
    Ring subtrahend = wavy_star(1000, 0, 0, 0.0, 3);

    Inputs()
    {
        // One generator with a fixed seed feeds the polylines and then the points, so runs built
        // with the same standard library see the same geometry. Adding, removing or reordering a
        // draw shifts everything drawn after it.
        std::mt19937 random(4);
        std::uniform_real_distribution<double> start(-130, 130);
        std::uniform_real_distribution<double> step(-8, 8);
        for (int i = 0; i < polyline_count; ++i) {
            // Inside braces the arguments are evaluated left to right, so x is drawn before y.
            // With a plain function call that order would be unspecified and the paths could
            // differ between compilers.
            Ring path { { start(random), start(random) } };
            // Each step moves at most 8 along either axis, so nine steps stay within 72 of the
            // start. With starts within 130 of the origin, coordinates stay within 202.
            for (int k = 1; k < polyline_vertices; ++k)
                path.push_back({ path.back().x + step(random), path.back().y + step(random) });
            polylines.push_back(std::move(path));
        }
        // Squares of side 1.5 stand one unit apart, so neighbours overlap by 0.5. Together they
        // fill the square from 0 to 99 + 1.5 = 100.5 on both axes, so the union's area should be
        // 100.5 * 100.5 = 10100.25.
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                squares.push_back(
                    { { double(i), double(j) }, { double(i), j + 1.5 }, { i + 1.5, j + 1.5 }, { i + 1.5, double(j) } });
        // The stars stand in rows of 40, three units apart, and the integer division picks the
        // row: star 41 is centred at (3, 3) and the last one, 999, at (117, 72).
        for (int i = 0; i < 1000; ++i)
            small_stars.push_back(wavy_star(1000, (i % 40) * 3.0, (i / 40) * 3.0, i * 0.1, unsigned(10 + i), 2.5));
        std::uniform_real_distribution<double> spread(-150, 150);
        for (int i = 0; i < 1000000; ++i)
            points.push_back({ spread(random), spread(random) });
    }
};

// Built on the first call, which comes from check_results, so making the inputs is not timed. The
// object is deliberately left undeleted: references into it stay valid until the process ends, and
// no destructor runs at exit.
const Inputs& inputs()
{
    static const Inputs& made = *new Inputs();
    return made;
}

// The ring goes in without repeating its first vertex, whereas sequence_of must repeat it for
// GEOS. The ring must not be empty, since its first vertex is read before the loop.
Operand engine_polygon(const Ring& ring)
{
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
        polygon->line_to(ring[i].x, ring[i].y);
    return polygon;
}

// The path must hold at least one vertex; a single one would start the path and add no segment.
Operand engine_polyline(const Ring& path)
{
    auto polyline = std::make_shared<Polyline>();
    polyline->start_path(path[0].x, path[0].y);
    for (std::size_t i = 1; i < path.size(); ++i)
        polyline->line_to(path[i].x, path[i].y);
    return polyline;
}

Operand engine_multi_point(const std::vector<Point_2D>& points)
{
    auto multi_point = std::make_shared<Multi_point>();
    for (const Point_2D& p : points)
        multi_point->add(Point(p));
    return multi_point;
}

// With closed set, the sequence gets one extra entry and the modulo wraps it back to the first
// vertex, because GEOS accepts only closed linear rings: a square of 4 vertices gives n = 5, and
// entry 4 reads vertex 4 % 4 = 0. A closed ring must therefore not be empty. The caller owns the
// sequence until a GEOS constructor takes it over.
GEOSCoordSequence* sequence_of(GEOSContextHandle_t context, const Ring& ring, bool closed)
{
    const std::size_t n = ring.size() + (closed ? 1 : 0);
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(n), 2);
    for (std::size_t i = 0; i < n; ++i) {
        const Point_2D& p = ring[i % ring.size()];
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), p.x, p.y);
    }
    return sequence;
}

GEOSGeometry* geos_polygon(GEOSContextHandle_t context, const Ring& ring)
{
    // Ownership passes inward to outward: the ring takes the sequence and the polygon takes the
    // ring, so the caller destroys only the polygon. The null pointer and zero mean no holes.
    return GEOSGeom_createPolygon_r(
        context, GEOSGeom_createLinearRing_r(context, sequence_of(context, ring, true)), nullptr, 0);
}

GEOSGeometry* geos_polyline(GEOSContextHandle_t context, const Ring& path)
{
    return GEOSGeom_createLineString_r(context, sequence_of(context, path, false));
}

// The collection takes over the polygons but not the array of pointers, so the local vector may go
// while the polygons live on, and destroying the collection destroys them. Overlapping rings do
// not form a valid multipolygon, which is why the callers ask for a plain geometry collection.
GEOSGeometry* geos_collection(GEOSContextHandle_t context, const std::vector<Ring>& rings, int type)
{
    std::vector<GEOSGeometry*> polygons;
    for (const Ring& ring : rings)
        polygons.push_back(geos_polygon(context, ring));
    return GEOSGeom_createCollection_r(context, type, polygons.data(), unsigned(polygons.size()));
}

// As in geos_collection, the result owns every point, so one destroy call on it releases them all.
GEOSGeometry* geos_multi_point(GEOSContextHandle_t context, const std::vector<Point_2D>& points)
{
    std::vector<GEOSGeometry*> made;
    for (const Point_2D& p : points)
        made.push_back(GEOSGeom_createPointFromXY_r(context, p.x, p.y));
    return GEOSGeom_createCollection_r(context, GEOS_MULTIPOINT, made.data(), unsigned(made.size()));
}

// An empty geometry measures 0, so a polyline that misses the star adds nothing to a sum of
// lengths.
double geos_measure(GEOSContextHandle_t context, const GEOSGeometry* g, bool area)
{
    double value = 0;
    if (area)
        GEOSArea_r(context, g, &value);
    else
        GEOSLength_r(context, g, &value);
    return value;
}

// ----------------------------------------------------------------------------
// Many polylines against one polygon.

// The intersection cursor over all polylines; the summed length.
double engine_clip_lines(const std::vector<Operand>& lines, const Operand& polygon)
{
    // The cursor gets its own vector made from the list, so the caller's polylines remain there
    // for the next iteration.
    auto cursor = Operator_intersection::local()->execute(
        std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(lines)),
        std::make_shared<Simple_geometry_cursor>(polygon), nullptr, nullptr, -1);
    double length = 0;
    // The cursor ends with a null pointer. A sum of lengths does not depend on the order of the
    // pieces or on how they are grouped, so it can be compared with GEOS's total taken line by
    // line.
    while (auto piece = cursor->next())
        length += piece->calculate_length_2D();
    return length;
}

void engine_lines(benchmark::State& state, int degree)
{
    std::vector<Operand> lines;
    for (const Ring& path : inputs().polylines)
        lines.push_back(engine_polyline(path));
    const Operand polygon = engine_polygon(inputs().star);
    // A negative degree leaves the polygon unaccelerated. The acceleration is done once, outside
    // the timed loop, so the benchmark shows its benefit and not its cost.
    if (degree >= 0)
        Operator_intersection::local()->accelerate_geometry(*polygon, nullptr, degree);
    double length = 0;
    for (auto _ : state) {
        length = engine_clip_lines(lines, polygon);
    }
    // How often the clip gave up and left a polyline to the topology engine,
    // of those that reached it.
    int gave_up = 0;
    // This pass runs after the timing and calls the clip directly on every polyline, counting a
    // null result as giving up. With 25 nulls among the 10000 lines the rate would be 0.0025.
    for (const Operand& line : lines)
        gave_up += clip_polyline_by_polygon(line, polygon, nullptr) ? 0 : 1;
    state.counters["length"] = length;
    state.counters["clip_give_up_rate"] = double(gave_up) / double(lines.size());
}

void geos_lines(benchmark::State& state, bool prepared)
{
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (const Ring& path : inputs().polylines)
        lines.push_back(geos_polyline(context, path));
    GEOSGeometry* polygon = geos_polygon(context, inputs().star);
    // Like the engine's acceleration, the preparation stays outside the timed loop. A null filter
    // selects the plain run.
    const GEOSPreparedGeometry* filter = prepared ? GEOSPrepare_r(context, polygon) : nullptr;
    double length = 0;
    for (auto _ : state) {
        // The sum starts again in each iteration, so the counter holds the length of a single pass
        // however many iterations run.
        length = 0;
        for (GEOSGeometry* line : lines) {
            // GEOS answers 1 for true, 0 for false and 2 for an error, so the test must be against
            // 1 and not for nonzero. A line that does not intersect would have added length 0, so
            // skipping it leaves the sum unchanged.
            if (filter && GEOSPreparedIntersects_r(context, filter, line) != 1)
                continue;
            GEOSGeometry* piece = GEOSIntersection_r(context, line, polygon);
            length += geos_measure(context, piece, false);
            GEOSGeom_destroy_r(context, piece);
        }
    }
    state.counters["length"] = length;
    // The prepared geometry refers to the polygon without owning it, so it has to be destroyed
    // first.
    if (filter)
        GEOSPreparedGeom_destroy_r(context, filter);
    GEOSGeom_destroy_r(context, polygon);
    for (GEOSGeometry* line : lines)
        GEOSGeom_destroy_r(context, line);
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------
// Unions of many polygons.

const std::vector<Ring>& union_input(int which)
{
    // Only 0 selects the squares; any other value gives the stars. The registrations in main and
    // the loop in check_results use 0 and 1.
    return which == 0 ? inputs().squares : inputs().small_stars;
}

// The polygons are built inside the timed call, just as geos_union builds its collection inside
// its loop. Moving the construction out on one side alone would skew the ratio.
double engine_union_area(const std::vector<Ring>& rings)
{
    Simple_geometry_cursor::Geometry_vector polygons;
    for (const Ring& ring : rings)
        polygons.push_back(engine_polygon(ring));
    auto cursor = Operator_union::local()->execute(
        std::make_shared<Simple_geometry_cursor>(std::move(polygons)), nullptr, nullptr);
    // Only the first geometry from the cursor is measured, and it is used without a null check, so
    // the input must not be empty. check_results compares this area with that of GEOS's whole
    // union.
    return cursor->next()->calculate_area_2D();
}

void engine_union(benchmark::State& state, int which)
{
    double area = 0;
    for (auto _ : state) {
        area = engine_union_area(union_input(which));
    }
    state.counters["area"] = area;
    state.counters["peak_rss_MB"] = peak_rss_mb();
}

void geos_union(benchmark::State& state, int which)
{
    GEOSContextHandle_t context = GEOS_init_r();
    double area = 0;
    for (auto _ : state) {
        GEOSGeometry* all = geos_collection(context, union_input(which), GEOS_GEOMETRYCOLLECTION);
        GEOSGeometry* united = GEOSUnaryUnion_r(context, all);
        area = geos_measure(context, united, true);
        GEOSGeom_destroy_r(context, united);
        GEOSGeom_destroy_r(context, all);
    }
    state.counters["area"] = area;
    state.counters["peak_rss_MB"] = peak_rss_mb();
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------
// Differences.

void engine_polygon_difference(benchmark::State& state)
{
    // Both operands are made once, as on the GEOS side, so the loop times the difference and the
    // area of its result without the construction.
    const Operand a = engine_polygon(inputs().big_a);
    const Operand b = engine_polygon(inputs().big_b);
    double area = 0;
    for (auto _ : state) {
        area = Operator_difference::local()->execute(a, b, nullptr, nullptr)->calculate_area_2D();
    }
    state.counters["area"] = area;
}

void geos_polygon_difference(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* a = geos_polygon(context, inputs().big_a);
    GEOSGeometry* b = geos_polygon(context, inputs().big_b);
    double area = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSDifference_r(context, a, b);
        area = geos_measure(context, result, true);
        GEOSGeom_destroy_r(context, result);
    }
    state.counters["area"] = area;
    GEOSGeom_destroy_r(context, a);
    GEOSGeom_destroy_r(context, b);
    GEOS_finish_r(context);
}

void engine_points_difference(benchmark::State& state)
{
    const Operand points = engine_multi_point(inputs().points);
    const Operand polygon = engine_polygon(inputs().subtrahend);
    int left = 0;
    for (auto _ : state) {
        const Operand result = Operator_difference::local()->execute(points, polygon, nullptr, nullptr);
        // The cast is unchecked and relies on points minus a polygon coming back as a Multi_point.
        left = static_cast<const Multi_point&>(*result).get_point_count();
    }
    state.counters["points_left"] = left;
}

void geos_points_difference(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* points = geos_multi_point(context, inputs().points);
    GEOSGeometry* polygon = geos_polygon(context, inputs().subtrahend);
    int left = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSDifference_r(context, points, polygon);
        left = GEOSGetNumGeometries_r(context, result);
        GEOSGeom_destroy_r(context, result);
    }
    state.counters["points_left"] = left;
    GEOSGeom_destroy_r(context, points);
    GEOSGeom_destroy_r(context, polygon);
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------

bool same_measure(double ours, double theirs)
{
    // The tolerance is relative to GEOS's value but never below 1e-9 absolute: an area of 10100.25
    // may differ by about 1e-5, a value of 0.5 by 1e-9. For up to 1e6 points it is at most 0.001,
    // so point counts must match exactly. A NaN on either side fails the comparison.
    return std::fabs(ours - theirs) <= 1e-9 * std::max(std::fabs(theirs), 1.0);
}

bool report(const char* what, double ours, double theirs)
{
    if (same_measure(ours, theirs))
        return true;
    // Seventeen significant digits identify a double uniquely, so even a difference in the last
    // bits shows in the message.
    std::fprintf(stderr, "%s: %.17g (GEOS %.17g)\n", what, ours, theirs);
    return false;
}

// Before timing, every engine result against GEOS's.
void check_results()
{
    GEOSContextHandle_t context = GEOS_init_r();
    bool same = true;

    std::vector<Operand> lines;
    double theirs = 0;
    GEOSGeometry* star = geos_polygon(context, inputs().star);
    for (const Ring& path : inputs().polylines) {
        lines.push_back(engine_polyline(path));
        GEOSGeometry* line = geos_polyline(context, path);
        GEOSGeometry* piece = GEOSIntersection_r(context, line, star);
        theirs += geos_measure(context, piece, false);
        GEOSGeom_destroy_r(context, piece);
        GEOSGeom_destroy_r(context, line);
    }
    GEOSGeom_destroy_r(context, star);
    const Operand polygon = engine_polygon(inputs().star);
    // The call to report stands left of the && so that it runs even after an earlier mismatch;
    // with the operands swapped, the first failure would silence the later ones. This
    // unaccelerated check must also come before the next line, which accelerates the same polygon.
    same = report("polylines", engine_clip_lines(lines, polygon), theirs) && same;
    Operator_intersection::local()->accelerate_geometry(*polygon, nullptr, 2);
    same = report("polylines, accelerated", engine_clip_lines(lines, polygon), theirs) && same;

    for (int which : { 0, 1 }) {
        GEOSGeometry* all = geos_collection(context, union_input(which), GEOS_GEOMETRYCOLLECTION);
        GEOSGeometry* united = GEOSUnaryUnion_r(context, all);
        same = report(which == 0 ? "union of squares" : "union of stars", engine_union_area(union_input(which)),
                   geos_measure(context, united, true))
            && same;
        GEOSGeom_destroy_r(context, united);
        GEOSGeom_destroy_r(context, all);
    }

    GEOSGeometry* a = geos_polygon(context, inputs().big_a);
    GEOSGeometry* b = geos_polygon(context, inputs().big_b);
    GEOSGeometry* a_minus_b = GEOSDifference_r(context, a, b);
    same = report("polygon difference",
               Operator_difference::local()
                   ->execute(engine_polygon(inputs().big_a), engine_polygon(inputs().big_b), nullptr, nullptr)
                   ->calculate_area_2D(),
               geos_measure(context, a_minus_b, true))
        && same;
    // The difference is a geometry of its own, so all three need destroying, in any order.
    for (GEOSGeometry* g : { a, b, a_minus_b })
        GEOSGeom_destroy_r(context, g);

    GEOSGeometry* points = geos_multi_point(context, inputs().points);
    GEOSGeometry* subtrahend = geos_polygon(context, inputs().subtrahend);
    GEOSGeometry* left = GEOSDifference_r(context, points, subtrahend);
    const Operand ours = Operator_difference::local()->execute(
        engine_multi_point(inputs().points), engine_polygon(inputs().subtrahend), nullptr, nullptr);
    same = report("points left", static_cast<const Multi_point&>(*ours).get_point_count(),
               GEOSGetNumGeometries_r(context, left))
        && same;
    for (GEOSGeometry* g : { points, subtrahend, left })
        GEOSGeom_destroy_r(context, g);
    GEOS_finish_r(context);
    // The exit waits until all comparisons are done, so one run reports every mismatch and no
    // benchmark is timed on differing results.
    if (!same)
        std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    // This runs before the command line is read, so the checks are made in full even when a filter
    // selects a single benchmark.
    check_results();
    // The pairs refer to benchmarks by name, so each string must match its registered name
    // exactly.
    std::vector<std::pair<std::string, std::string>> ratios;
    const auto add = [&](const std::string& engine, const std::string& peer) { ratios.emplace_back(engine, peer); };
    // Arguments after the function are passed on to it at each run: here the degree, with -1 for
    // no acceleration, and further down the prepared flag or the choice of union input.
    benchmark::RegisterBenchmark("engine_lines_in_polygon", engine_lines, -1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_lines_in_polygon_degree_2", engine_lines, 2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_lines_in_polygon", geos_lines, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_lines_in_polygon_prepared", geos_lines, true)->Unit(benchmark::kMillisecond);
    add("engine_lines_in_polygon", "geos_lines_in_polygon");
    add("engine_lines_in_polygon_degree_2", "geos_lines_in_polygon");
    // The accelerated engine run is paired twice, with plain GEOS above and with the prepared
    // filter here, since both of these prepare the polygon beforehand.
    add("engine_lines_in_polygon_degree_2", "geos_lines_in_polygon_prepared");
    benchmark::RegisterBenchmark("engine_union_squares", engine_union, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_union_squares", geos_union, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_union_stars", engine_union, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_union_stars", geos_union, 1)->Unit(benchmark::kMillisecond);
    add("engine_union_squares", "geos_union_squares");
    add("engine_union_stars", "geos_union_stars");
    benchmark::RegisterBenchmark("engine_polygon_difference", engine_polygon_difference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_polygon_difference", geos_polygon_difference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_points_difference", engine_points_difference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_points_difference", geos_points_difference)->Unit(benchmark::kMillisecond);
    add("engine_polygon_difference", "geos_polygon_difference");
    add("engine_points_difference", "geos_points_difference");
    benchmark::Initialize(&argc, argv);
    // The reporter is created after the last add, when the list of pairs is complete.
    Ratio_reporter reporter(ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
