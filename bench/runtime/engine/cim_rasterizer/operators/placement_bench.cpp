// Same work on both sides, checked before timing.
//
// Along the line: the [8] "WithMarkers" placement over 10^3 random-walk
// polylines of 10^4 vertices, one line per iteration, beside GEOS
// interpolating the same line at the same fitted distances. GEOS starts from
// the first vertex for every call; the walker goes on from where it stopped.
//
// Inside polygons: the grid placement (steps 2) over 10^3 random star-shaped
// polygons beside a GEOS prepared-contains filter over the same lattice. The
// placement does not test containment (the clip does), so this ratio is
// reported, not aimed at. Shapes are made outside the timed part.

#include "support/Ratio_reporter.h"

#include "bench_lines.h"

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/Operator_along_line_cursor.h"
#include "cim_rasterizer/operators/Operator_inside_polygon_cursor.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

namespace {

// Serves lines and polygons alike: shape indices run from 0 to 999 and then wrap.
constexpr int shape_count = 1000;
constexpr int line_vertices = 10000;
constexpr double marker_step = 8;
constexpr double grid_step = 2;

std::vector<Geometry::Point_2D> line_of(int line)
{
    // The seed depends on the index alone, so the check and both timed sides get the same line for
    // the same index.
    return Bench::random_walk(std::uint64_t(138000 + line), line_vertices);
}

// "WithMarkers" fits whole steps to the line and marks both ends.
std::vector<double> marker_distances(double length)
{
    // Rounds to the nearest whole number of steps. A length of 100 gives floor(12.5 + 0.5) = 13
    // steps of about 7.69 and so 14 distances. A length of 3 would round to 0 steps; the lower
    // bound of 1 keeps both ends and avoids dividing by zero.
    const double n = std::max(1.0, std::floor(length / marker_step + 0.5));
    std::vector<double> distances;
    for (int k = 0; k <= int(n); ++k)
        distances.push_back(length * k / n);
    return distances;
}

std::unique_ptr<Marker_placement> along_line_placement()
{
    auto placement = std::make_unique<Marker_placement>();
    placement->type = Marker_placement::along_line_same_size;
    // The template has a single entry, so the pattern is one step of 8 repeated, the same step
    // marker_distances fits.
    placement->set_vector(Operator_along_line_cursor::template_property, { marker_step });
    return placement;
}

std::unique_ptr<Marker_placement> grid_placement()
{
    auto placement = std::make_unique<Marker_placement>();
    placement->type = Marker_placement::inside_polygon;
    // Both steps must equal the grid_step that lattice_of uses, or the counts compared in
    // check_same_work differ.
    placement->set_double(Operator_inside_polygon_cursor::step_x_property, grid_step);
    placement->set_double(Operator_inside_polygon_cursor::step_y_property, grid_step);
    return placement;
}

// Drains the cursor, so a second call on the same cursor would find nothing left. The sum is added
// to and never reset; it gives the timed loops a result that depends on each placement.
long count_markers(Transformation_cursor& cursor, double& sum)
{
    long markers = 0;
    while (const auto t = cursor.next()) {
        sum += t->xd;
        ++markers;
    }
    return markers;
}

// Vertices at sorted angles around (0, 0), radii 20 to 100, closed.
std::vector<Geometry::Point_2D> star_of(int shape)
{
    // One generator serves the angles first and the radii after them, so changing the 64 or the
    // order of the draws changes the whole shape of a seed.
    std::mt19937_64 random(std::uint64_t(238000 + shape));
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    std::uniform_real_distribution<double> radius(20, 100);
    std::vector<double> angles(64);
    for (double& a : angles)
        a = angle(random);
    // In sorted order the ring turns one way around the origin; in the order drawn its edges would
    // cross each other.
    std::sort(angles.begin(), angles.end());
    std::vector<Geometry::Point_2D> ring;
    for (const double a : angles) {
        const double r = radius(random);
        ring.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    // The first vertex is not repeated at the end. engine_polygon closes the path with a line and
    // geos_polygon appends the copy itself.
    return ring;
}

std::shared_ptr<Geometry::Polygon> engine_polygon(const std::vector<Geometry::Point_2D>& ring)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
        polygon->line_to(ring[i].x, ring[i].y);
    polygon->close_path_with_line();
    return polygon;
}

GEOSGeometry* geos_polygon(GEOSContextHandle_t context, const std::vector<Geometry::Point_2D>& ring)
{
    // GEOS wants a ring whose last coordinate equals its first, hence one more than the ring has:
    // 64 vertices give 65 coordinates, and at i = 64 the remainder is 0, which writes the first
    // vertex again.
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
    // Ownership passes inward to outward: the ring takes the sequence and the polygon takes the
    // ring, so the caller destroys just the polygon.
    return GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, sequence), nullptr, 0);
}

// The lattice cells covering the ring's envelope, as the grid placement
// walks them.
std::vector<Geometry::Point_2D> lattice_of(const std::vector<Geometry::Point_2D>& ring)
{
    // The starting bounds are inverted, so the first vertex replaces all four.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const auto& p : ring) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    std::vector<Geometry::Point_2D> points;
    // Each bound is rounded to its nearest cell, so the lattice may start or stop slightly outside
    // or inside the envelope. With xmin = -37.2 and xmax = 41 the columns run from floor(-18.1) =
    // -19 to floor(21) = 21, which is x from -38 to 42 in 41 columns. The double counters hold
    // whole numbers, so adding 1 stays exact.
    for (double row = std::floor(ymin / grid_step + 0.5); row <= std::floor(ymax / grid_step + 0.5); ++row)
        for (double column = std::floor(xmin / grid_step + 0.5); column <= std::floor(xmax / grid_step + 0.5); ++column)
            points.push_back({ column * grid_step, row * grid_step });
    return points;
}

void check_same_work()
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto along = along_line_placement();
    const auto grid = grid_placement();
    // Samples 11 of the 1000 shapes: 0, 97, 194 and so on up to 970.
    for (int shape = 0; shape < shape_count; shape += 97) {
        const auto vertices = line_of(shape);
        GEOSGeometry* theirs = Bench::geos_line(context, vertices);
        double length = 0;
        // The expected count comes from GEOS's length, the same length geos_interpolate_markers
        // fits its distances to.
        GEOSLength_r(context, theirs, &length);
        GEOSGeom_destroy_r(context, theirs);
        double sum = 0;
        Operator_along_line_cursor markers(
            std::make_shared<Geometry::Simple_geometry_cursor>(Bench::engine_line(vertices)), *along, 1);
        const long placed = count_markers(markers, sum);
        // Compares how many markers were placed with how many distances GEOS will be asked for;
        // the positions themselves are not compared.
        if (placed != long(marker_distances(length).size())) {
            std::fprintf(stderr, "line %d: %ld markers, %zu distances for GEOS\n", shape, placed,
                marker_distances(length).size());
            std::exit(1);
        }
        const auto ring = star_of(shape);
        Operator_inside_polygon_cursor cells(
            std::make_shared<Geometry::Simple_geometry_cursor>(engine_polygon(ring)), *grid, 1);
        // The ring is expected to give one marker per lattice point, whether or not that point
        // lies inside the polygon.
        if (count_markers(cells, sum) != long(lattice_of(ring).size())) {
            std::fprintf(stderr, "polygon %d: the grid and the lattice differ\n", shape);
            std::exit(1);
        }
    }
    GEOS_finish_r(context);
}

void engine_markers_along_lines(benchmark::State& state)
{
    const auto placement = along_line_placement();
    int line = 0;
    long markers = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = std::make_shared<Geometry::Simple_geometry_cursor>(Bench::engine_line(line_of(line)));
        line = (line + 1) % shape_count;
        state.ResumeTiming();
        // The cursor is constructed on the clock, so its set-up counts as part of placing the
        // markers.
        Operator_along_line_cursor cursor(std::move(input), *placement, 1);
        markers += count_markers(cursor, sum);
    }
    // Makes the sum count as used; otherwise the compiler could drop work whose result nobody
    // reads.
    benchmark::DoNotOptimize(sum);
    state.counters["placements"] = benchmark::Counter(double(markers), benchmark::Counter::kIsRate);
}

void geos_interpolate_markers(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    int line = 0;
    long markers = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GEOSGeometry* theirs = Bench::geos_line(context, line_of(line));
        double length = 0;
        GEOSLength_r(context, theirs, &length);
        // Length and distances are worked out while the clock is paused, so the timed part holds
        // the interpolation, the reading of x and the freeing of the points.
        const auto distances = marker_distances(length);
        line = (line + 1) % shape_count;
        state.ResumeTiming();
        for (const double distance : distances) {
            GEOSGeometry* point = GEOSInterpolate_r(context, theirs, distance);
            double x = 0;
            GEOSGeomGetX_r(context, point, &x);
            sum += x;
            // GEOSInterpolate_r answers a new point owned by the caller, so the cost of making and
            // freeing it is part of the time per marker.
            GEOSGeom_destroy_r(context, point);
        }
        markers += long(distances.size());
        state.PauseTiming();
        GEOSGeom_destroy_r(context, theirs);
        // The timer has to run again before the iteration ends, because the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["placements"] = benchmark::Counter(double(markers), benchmark::Counter::kIsRate);
    GEOS_finish_r(context);
}

void engine_grid_inside_polygons(benchmark::State& state)
{
    const auto placement = grid_placement();
    int shape = 0;
    long points = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The star, its polygon and the input cursor are made while the clock is paused; only the
        // placement cursor's work is timed.
        auto input = std::make_shared<Geometry::Simple_geometry_cursor>(engine_polygon(star_of(shape)));
        shape = (shape + 1) % shape_count;
        state.ResumeTiming();
        Operator_inside_polygon_cursor cursor(std::move(input), *placement, 1);
        points += count_markers(cursor, sum);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["grid_points"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
}

void geos_contains_lattice(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    int shape = 0;
    long points = 0;
    long inside = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto ring = star_of(shape);
        GEOSGeometry* polygon = geos_polygon(context, ring);
        const auto lattice = lattice_of(ring);
        shape = (shape + 1) % shape_count;
        state.ResumeTiming();
        // Preparing is timed along with the tests; its cost is spread over the lattice points of
        // this one polygon.
        const GEOSPreparedGeometry* prepared = GEOSPrepare_r(context, polygon);
        // This GEOS has no contains by coordinates: a point per test.
        for (const auto& p : lattice) {
            GEOSGeometry* point = GEOSGeom_createPointFromXY_r(context, p.x, p.y);
            inside += GEOSPreparedContains_r(context, prepared, point);
            GEOSGeom_destroy_r(context, point);
        }
        // The prepared geometry refers to the polygon, so it has to go first.
        GEOSPreparedGeom_destroy_r(context, prepared);
        // Counts the points tested, not those found inside, so that the rate has the same meaning
        // as the engine's grid_points.
        points += long(lattice.size());
        state.PauseTiming();
        GEOSGeom_destroy_r(context, polygon);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(inside);
    state.counters["grid_points"] = benchmark::Counter(double(points), benchmark::Counter::kIsRate);
    GEOS_finish_r(context);
}

} // namespace

// Registered under the function names, which the pairs in main repeat as strings; renaming a
// function means changing its pair as well.
BENCHMARK(engine_markers_along_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_interpolate_markers)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_grid_inside_polygons)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_contains_lattice)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs before the library reads its arguments, so a mismatch ends the program with status 1
    // and no timing is printed.
    check_same_work();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_markers_along_lines", "geos_interpolate_markers" },
        { "engine_grid_inside_polygons", "geos_contains_lattice" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
