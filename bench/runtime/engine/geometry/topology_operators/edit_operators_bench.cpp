// Same work on both sides where GEOS has the operation: the same geometries,
// results checked against GEOS's before timing.
//
// The edit operators beside GEOS:
// - the merged buffer cursor over 1e4 random points and over 1e3 random
//   polylines beside GEOSBuffer_r of each and GEOSUnaryUnion_r of the
//   buffers, 24 quadrant segments (96 vertices a circle, as the engine);
//   the buffers alone on both sides, to tell the buffering from the union;
// - auto-complete of 1e3 random segments against 1e3 squares beside
//   GEOSPolygonize_r of the noded lines and boundaries, alone and with the
//   union and noding it needs;
// - reported without a peer: cutting a wavy star of 1e4 vertices by a
//   zig-zag of 100 vertices, and splitting a multipolygon of 1e5 squares
//   (beside cloning the parts out of GEOS's multipolygon).

#include "support/Ratio_reporter.h"
#include "support/wavy_star.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/topology_operators/auto_complete/Operator_auto_complete.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "geometry/topology_operators/cut/Operator_cut.h"
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part.h"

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

using Operand = std::shared_ptr<Geometry>;
using Ring = std::vector<Point_2D>;

// With a radius of 1 a circle of 96 vertices has an area of about 3.1394 against π, and its chords
// lie at most about 0.0005 inside the circle.
constexpr double buffer_distance = 1.0;
// Passed to GEOS only, which counts segments per quarter circle: 4 × 24 = 96 vertices. If the
// engine's circle changes, this must follow, or the two sides no longer do equal work.
constexpr int quadrant_segments = 24;

// The cast is unchecked: T must be the class registered for the given type. The reference keeps
// nothing alive by itself and relies on the factory to hold the operator.
template <typename T>
const T& get(Operator_type type)
{
    return static_cast<const T&>(*Operator_factory_local::get_instance()->get_operator(type));
}

// ----------------------------------------------------------------------------
// The inputs, made once.

struct Inputs
{
    std::vector<Point_2D> points;
    std::vector<Ring> polylines;
    std::vector<Ring> squares;
    std::vector<Ring> segments;
    // Initialized before the constructor's body runs, and takes nothing from the random generator
    // there.
    Ring star = wavy_star(10000, 0, 0, 0.0, 5);
    Ring zigzag;
    std::vector<Ring> part_squares;

    // One generator feeds the points, the polylines and the segments in this order, so an extra
    // draw in an early loop changes all the shapes drawn after it.
    Inputs()
    {
        std::mt19937 random(79);
        std::uniform_real_distribution<double> spread(0, 300);
        // The 10000 discs of radius 1 add up to about 31400 in a square of 90000, so many overlap
        // and the union has real merging to do.
        for (int i = 0; i < 10000; ++i)
            points.push_back({ spread(random), spread(random) });
        std::uniform_real_distribution<double> step(-4, 4);
        for (int i = 0; i < 1000; ++i) {
            // A path has ten vertices: a start and nine steps of at most 4 along each axis, each
            // taken from the vertex before it. Paths may cross themselves and one another.
            Ring path { { spread(random), spread(random) } };
            for (int k = 1; k < 10; ++k)
                path.push_back({ path.back().x + step(random), path.back().y + step(random) });
            polylines.push_back(std::move(path));
        }
        // Squares of 1.5 on a grid of 2, clockwise: gaps of 0.5 between.
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32 && squares.size() < 1000; ++j)
                squares.push_back(square(i * 2.0, j * 2.0, 1.5));
        // Segments start anywhere over the grid and reach up to 3 along each axis, so one can
        // bridge the gap between two squares. Together with the boundaries such segments enclose
        // the faces that auto-complete has to find.
        std::uniform_real_distribution<double> grid(0, 64);
        std::uniform_real_distribution<double> reach(-3, 3);
        for (int i = 0; i < 1000; ++i) {
            const Point_2D a { grid(random), grid(random) };
            segments.push_back({ a, { a.x + reach(random), a.y + reach(random) } });
        }
        // The x coordinate runs evenly from -130 at i = 0 to 130 at i = 99, while y flips between
        // -150 and 150, so each of the 99 legs spans the full height.
        for (int i = 0; i < 100; ++i)
            zigzag.push_back({ -130 + 260.0 * i / 99, i % 2 == 0 ? -150.0 : 150.0 });
        // The index unrolls into 400 columns and 250 rows: i = 401 gives the square at (2, 2).
        // Squares of 1 on a grid of 2 never touch, so each ring stays a part of its own.
        for (int i = 0; i < 100000; ++i)
            part_squares.push_back(square((i % 400) * 2.0, (i / 400) * 2.0, 1.0));
    }

    // The ring is left open, its first vertex not repeated. The engine's polygons take it like
    // this, and sequence_of() adds the closing vertex for GEOS.
    static Ring square(double x, double y, double size)
    {
        return { { x, y }, { x, y + size }, { x + size, y + size }, { x + size, y } };
    }
};

// Made on the first call, which check_results() makes before any timing. The object is never
// deleted, so no time goes into tearing it down at exit.
const Inputs& inputs()
{
    static const Inputs& made = *new Inputs();
    return made;
}

// Each call appends one more path to the multipath, which is how engine_multipolygon() collects
// its parts. The ring needs at least one vertex, since ring[0] is read unconditionally.
template <typename T>
void add_path(T& multipath, const Ring& ring)
{
    multipath.start_path(ring[0].x, ring[0].y);
    for (std::size_t i = 1; i < ring.size(); ++i)
        multipath.line_to(ring[i].x, ring[i].y);
}

// Makes a separate geometry for each ring, so the operators get many small inputs through the
// cursor and not one geometry of many paths.
template <typename T>
Simple_geometry_cursor::Geometry_vector engine_multipaths(const std::vector<Ring>& rings)
{
    Simple_geometry_cursor::Geometry_vector made;
    for (const Ring& ring : rings) {
        auto g = std::make_shared<T>();
        add_path(*g, ring);
        made.push_back(std::move(g));
    }
    return made;
}

Simple_geometry_cursor::Geometry_vector engine_points(const std::vector<Point_2D>& points)
{
    Simple_geometry_cursor::Geometry_vector made;
    for (const Point_2D& p : points)
        made.push_back(std::make_shared<Point>(p));
    return made;
}

// GEOS wants the first point of a linear ring repeated at its end. With closed set, a square of 4
// vertices gives n = 5, and the index 4 % 4 = 0 brings back the first one. The ring must not be
// empty, as its size is the divisor.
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

// Ownership passes inward at each step: the linear ring takes the sequence and the polygon takes
// the ring, so destroying the polygon frees all three.
GEOSGeometry* geos_polygon(GEOSContextHandle_t context, const Ring& ring)
{
    return GEOSGeom_createPolygon_r(
        context, GEOSGeom_createLinearRing_r(context, sequence_of(context, ring, true)), nullptr, 0);
}

GEOSGeometry* geos_polyline(GEOSContextHandle_t context, const Ring& path)
{
    return GEOSGeom_createLineString_r(context, sequence_of(context, path, false));
}

// The collection takes over the geometries but not the array that lists them, so the vector may go
// at the end of the call. Callers must not destroy the parts themselves afterwards.
GEOSGeometry* geos_collection(GEOSContextHandle_t context, std::vector<GEOSGeometry*> parts, int type)
{
    return GEOSGeom_createCollection_r(context, type, parts.data(), unsigned(parts.size()));
}

double geos_area(GEOSContextHandle_t context, const GEOSGeometry* g)
{
    double value = 0;
    GEOSArea_r(context, g, &value);
    return value;
}

// ----------------------------------------------------------------------------
// Merged buffers.

Simple_geometry_cursor::Geometry_vector buffer_input(int which)
{
    // Zero selects the points and any other value the polylines. geos_buffer_input() must make the
    // same choice, or the two sides are compared on different shapes.
    return which == 0 ? engine_points(inputs().points) : engine_multipaths<Polyline>(inputs().polylines);
}

// The caller owns the geometries and must destroy them one by one before it finishes the context.
std::vector<GEOSGeometry*> geos_buffer_input(GEOSContextHandle_t context, int which)
{
    std::vector<GEOSGeometry*> made;
    if (which == 0) {
        for (const Point_2D& p : inputs().points)
            made.push_back(GEOSGeom_createPointFromXY_r(context, p.x, p.y));
    } else {
        for (const Ring& path : inputs().polylines)
            made.push_back(geos_polyline(context, path));
    }
    return made;
}

double engine_merged_buffer_area(const Simple_geometry_cursor::Geometry_vector& input)
{
    // The vector is copied because the cursor takes one of its own. Only the shared pointers are
    // copied, so the same input serves every iteration.
    const auto cursor
        = get<Operator_buffer>(Operator_type::Buffer)
              .execute(std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(input)),
                  nullptr, { buffer_distance }, true, nullptr);
    // With the union flag set, the whole merged result is read as one geometry from a single
    // next(), whose pointer is used unchecked, so the input must not be empty.
    return cursor->next()->calculate_area_2D();
}

double geos_merged_buffer_area(GEOSContextHandle_t context, const std::vector<GEOSGeometry*>& input)
{
    std::vector<GEOSGeometry*> buffers;
    // GEOSBuffer_r only reads its operand, so the input survives for the next iteration. The
    // buffers it returns are new and go to the collection below.
    for (const GEOSGeometry* g : input)
        buffers.push_back(GEOSBuffer_r(context, g, buffer_distance, quadrant_segments));
    GEOSGeometry* all = geos_collection(context, buffers, GEOS_GEOMETRYCOLLECTION);
    GEOSGeometry* merged = GEOSUnaryUnion_r(context, all);
    const double area = geos_area(context, merged);
    // The union is a new geometry apart from its input, so both are destroyed. Destroying the
    // collection also frees every buffer in it.
    GEOSGeom_destroy_r(context, merged);
    GEOSGeom_destroy_r(context, all);
    return area;
}

void engine_buffer(benchmark::State& state, int which)
{
    const auto input = buffer_input(which);
    double area = 0;
    for (auto _ : state) {
        area = engine_merged_buffer_area(input);
    }
    // The area of the last iteration goes into the report, where it can be compared with the
    // peer's.
    state.counters["area"] = area;
}

// The buffers alone, without the union, to tell the two costs apart.
void engine_buffer_unmerged(benchmark::State& state, int which)
{
    const auto input = buffer_input(which);
    double area = 0;
    for (auto _ : state) {
        const auto cursor
            = get<Operator_buffer>(Operator_type::Buffer)
                  .execute(std::make_shared<Simple_geometry_cursor>(Simple_geometry_cursor::Geometry_vector(input)),
                      nullptr, { buffer_distance }, false, nullptr);
        // The sum starts again in each iteration and counts overlaps once for every buffer, so it
        // is larger than the merged area wherever buffers overlap.
        area = 0;
        // The cursor is drained to its null end, so the buffer of each input is really made and
        // not just promised.
        while (const auto polygon = cursor->next())
            area += polygon->calculate_area_2D();
    }
    state.counters["area"] = area;
}

void geos_buffer_unmerged(benchmark::State& state, int which)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto input = geos_buffer_input(context, which);
    double area = 0;
    for (auto _ : state) {
        area = 0;
        // Each buffer is measured and freed before the next is made. For the points the sum comes
        // to about 10000 × 3.1394 = 31394.
        for (const GEOSGeometry* g : input) {
            GEOSGeometry* buffer = GEOSBuffer_r(context, g, buffer_distance, quadrant_segments);
            area += geos_area(context, buffer);
            GEOSGeom_destroy_r(context, buffer);
        }
    }
    state.counters["area"] = area;
    // The inputs were made outside the timed loop and belong to this function. They have to go
    // before the context that made them is finished.
    for (GEOSGeometry* g : input)
        GEOSGeom_destroy_r(context, g);
    GEOS_finish_r(context);
}

void geos_buffer(benchmark::State& state, int which)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto input = geos_buffer_input(context, which);
    double area = 0;
    for (auto _ : state) {
        area = geos_merged_buffer_area(context, input);
    }
    state.counters["area"] = area;
    for (GEOSGeometry* g : input)
        GEOSGeom_destroy_r(context, g);
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------
// Auto-complete.

std::vector<double> engine_auto_complete_areas()
{
    // The operands are built anew in each call, so the time of engine_auto_complete includes
    // making the polygons and the polylines.
    const auto cursor
        = get<Operator_auto_complete>(Operator_type::Auto_complete)
              .execute(std::make_shared<Simple_geometry_cursor>(engine_multipaths<Polygon>(inputs().squares)),
                  std::make_shared<Simple_geometry_cursor>(engine_multipaths<Polyline>(inputs().segments)), nullptr,
                  nullptr);
    std::vector<double> areas;
    while (const auto face = cursor->next())
        areas.push_back(face->calculate_area_2D());
    return areas;
}

// The lines noded with the squares' boundaries: what the polygonizer needs.
GEOSGeometry* geos_noded_input(GEOSContextHandle_t context, GEOSGeometry** covered)
{
    // The caller receives two geometries to destroy: the noded lines as the result, and the union
    // of the squares through covered.
    std::vector<GEOSGeometry*> squares;
    for (const Ring& ring : inputs().squares)
        squares.push_back(geos_polygon(context, ring));
    GEOSGeometry* all_squares = geos_collection(context, squares, GEOS_GEOMETRYCOLLECTION);
    *covered = GEOSUnaryUnion_r(context, all_squares);
    GEOSGeom_destroy_r(context, all_squares);
    std::vector<GEOSGeometry*> lines;
    for (const Ring& path : inputs().segments)
        lines.push_back(geos_polyline(context, path));
    // The boundary is a new geometry that joins the lines and is freed with them. The union itself
    // is only read here and stays for the face test.
    lines.push_back(GEOSBoundary_r(context, *covered));
    GEOSGeometry* linework = geos_collection(context, lines, GEOS_GEOMETRYCOLLECTION);
    // A unary union of lines splits them wherever they meet and drops duplicates. The polygonizer
    // needs this, because it joins lines at their endpoints only and would miss a crossing in the
    // middle of a segment.
    GEOSGeometry* noded = GEOSUnaryUnion_r(context, linework);
    GEOSGeom_destroy_r(context, linework);
    return noded;
}

// The faces of the noded input outside the squares; a face between squares
// bounded by boundaries alone (none here: the squares do not touch) would
// need the line test of the oracle test as well.
int geos_face_count(GEOSContextHandle_t context, const GEOSGeometry* noded, const GEOSGeometry* covered)
{
    const GEOSGeometry* operands[] = { noded };
    GEOSGeometry* faces = GEOSPolygonize_r(context, operands, 1);
    // Preparing builds an index once, which then serves a point test for every face. The prepared
    // geometry refers to covered and does not copy it, so covered must outlive it.
    const GEOSPreparedGeometry* squares = GEOSPrepare_r(context, covered);
    int count = 0;
    for (int i = 0, n = GEOSGetNumGeometries_r(context, faces); i < n; ++i) {
        // The boundaries of the squares are part of the linework, so no face straddles one. A
        // single interior point therefore decides for the whole face.
        GEOSGeometry* inside = GEOSPointOnSurface_r(context, GEOSGetGeometryN_r(context, faces, i));
        // GEOS answers 1 for true, 0 for false and 2 on an exception, so only a definite yes
        // leaves a face out of the count.
        if (GEOSPreparedContains_r(context, squares, inside) != 1)
            ++count;
        GEOSGeom_destroy_r(context, inside);
    }
    GEOSPreparedGeom_destroy_r(context, squares);
    GEOSGeom_destroy_r(context, faces);
    return count;
}

void engine_auto_complete(benchmark::State& state)
{
    std::size_t faces = 0;
    for (auto _ : state) {
        // The call also computes the area of every face, though only their number is kept.
        faces = engine_auto_complete_areas().size();
    }
    state.counters["faces"] = double(faces);
}

void geos_polygonize(benchmark::State& state, bool with_noding)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* covered = nullptr;
    // Without with_noding this one result serves all iterations, and the loop times only the
    // polygonizing and the counting of faces.
    GEOSGeometry* noded = geos_noded_input(context, &covered);
    int faces = 0;
    for (auto _ : state) {
        if (with_noding) {
            // The old pair is freed first, because geos_noded_input() overwrites covered without
            // looking at it. One pair is thus always alive, and the two calls after the loop free
            // the last.
            GEOSGeom_destroy_r(context, noded);
            GEOSGeom_destroy_r(context, covered);
            noded = geos_noded_input(context, &covered);
        }
        faces = geos_face_count(context, noded, covered);
    }
    state.counters["faces"] = faces;
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, covered);
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------
// Cut and split, reported.

void engine_cut(benchmark::State& state)
{
    // Both operands are made once, outside the loop, and every iteration cuts the same star.
    Polygon star;
    add_path(star, inputs().star);
    Polyline zigzag;
    add_path(zigzag, inputs().zigzag);
    int parts = 0;
    for (auto _ : state) {
        const auto cursor = get<Operator_cut>(Operator_type::Cut).execute(false, star, zigzag, nullptr, nullptr);
        parts = 0;
        // Counting drains the cursor, so the time covers the delivery of every part even if they
        // are made one at a time.
        while (cursor->next())
            ++parts;
    }
    state.counters["parts"] = parts;
}

// All 100000 squares become paths of a single polygon, which the split has to take apart again.
Operand engine_multipolygon()
{
    auto multipolygon = std::make_shared<Polygon>();
    for (const Ring& ring : inputs().part_squares)
        add_path(*multipolygon, ring);
    return multipolygon;
}

void engine_split(benchmark::State& state)
{
    const Operand multipolygon = engine_multipolygon();
    int parts = 0;
    for (auto _ : state) {
        // A fresh copy each time: simplify remembers that a polygon is simple.
        state.PauseTiming();
        // The copy takes ownership of the clone. Its cloning is not timed, but it is released at
        // the end of the loop's body, when the clock is running again.
        const Operand copy(multipolygon->clone());
        state.ResumeTiming();
        const auto cursor = get<Operator_multi_part_to_single_part>(Operator_type::Multi_part_to_single_part)
                                .execute(std::make_shared<Simple_geometry_cursor>(copy), nullptr, nullptr);
        parts = 0;
        while (cursor->next())
            ++parts;
    }
    state.counters["parts"] = parts;
}

void geos_split(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<GEOSGeometry*> squares;
    for (const Ring& ring : inputs().part_squares)
        squares.push_back(geos_polygon(context, ring));
    GEOSGeometry* multipolygon = geos_collection(context, squares, GEOS_MULTIPOLYGON);
    int parts = 0;
    for (auto _ : state) {
        parts = GEOSGetNumGeometries_r(context, multipolygon);
        // GEOSGetGeometryN_r returns a part that still belongs to the multipolygon, so it has to
        // be cloned to stand alone. The clone is destroyed at once, so the loop measures copying
        // and freeing, with no topology work.
        for (int i = 0; i < parts; ++i)
            GEOSGeom_destroy_r(context, GEOSGeom_clone_r(context, GEOSGetGeometryN_r(context, multipolygon, i)));
    }
    state.counters["parts"] = parts;
    GEOSGeom_destroy_r(context, multipolygon);
    GEOS_finish_r(context);
}

// ----------------------------------------------------------------------------

// Before timing, every engine result against GEOS's.
void check_results()
{
    GEOSContextHandle_t context = GEOS_init_r();
    // A mismatch only clears this flag, so one run prints every difference before the process
    // ends.
    bool same = true;
    for (int which : { 0, 1 }) {
        const double ours = engine_merged_buffer_area(buffer_input(which));
        const auto input = geos_buffer_input(context, which);
        const double theirs = geos_merged_buffer_area(context, input);
        for (GEOSGeometry* g : input)
            GEOSGeom_destroy_r(context, g);
        // Circles of 96 vertices at their own angles on either side: apart
        // by less than a sagitta along every boundary, a fraction of 1e-3
        // of the area here.
        if (std::fabs(ours - theirs) > 1e-3 * theirs) {
            // The limit is relative: at an area of 20000 a difference of up to 20 passes. The
            // number printed is 0 for the points and 1 for the polylines.
            std::fprintf(stderr, "merged buffer %d: %.17g (GEOS %.17g)\n", which, ours, theirs);
            same = false;
        }
    }
    GEOSGeometry* covered = nullptr;
    GEOSGeometry* noded = geos_noded_input(context, &covered);
    const int theirs = geos_face_count(context, noded, covered);
    // Only the number of faces is compared here, not their areas.
    const int ours = int(engine_auto_complete_areas().size());
    if (ours != theirs) {
        std::fprintf(stderr, "auto-complete faces: %d (GEOS %d)\n", ours, theirs);
        same = false;
    }
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, covered);
    GEOS_finish_r(context);
    // A nonzero status ends the run before any benchmark is registered, so no ratio is ever
    // printed for results that differ.
    if (!same)
        std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the flags are parsed, so it runs even when a filter selects few benchmarks or
    // none.
    check_results();
    std::vector<std::pair<std::string, std::string>> ratios;
    // Pairs an engine benchmark with its peer by name. Both names must match the registered ones
    // letter for letter. None of these benchmarks has an argument or thread suffix.
    const auto add = [&](const std::string& engine, const std::string& peer) { ratios.emplace_back(engine, peer); };
    // The value after the function is handed on to it as its second parameter: 0 for the points
    // here, 1 for the polylines below.
    benchmark::RegisterBenchmark("engine_buffer_points", engine_buffer, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_buffer_points_unmerged", engine_buffer_unmerged, 0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_buffer_points_unmerged", geos_buffer_unmerged, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_buffer_points", geos_buffer, 0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_buffer_polylines", engine_buffer, 1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_buffer_polylines_unmerged", engine_buffer_unmerged, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_buffer_polylines_unmerged", geos_buffer_unmerged, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_buffer_polylines", geos_buffer, 1)->Unit(benchmark::kMillisecond);
    add("engine_buffer_points", "geos_buffer_points");
    add("engine_buffer_points_unmerged", "geos_buffer_points_unmerged");
    add("engine_buffer_polylines", "geos_buffer_polylines");
    add("engine_buffer_polylines_unmerged", "geos_buffer_polylines_unmerged");
    benchmark::RegisterBenchmark("engine_auto_complete", engine_auto_complete)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_polygonize", geos_polygonize, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_polygonize_with_noding", geos_polygonize, true)->Unit(benchmark::kMillisecond);
    // The engine's one benchmark is set against both peers: polygonizing lines already noded, and
    // the whole way from the raw squares and segments.
    add("engine_auto_complete", "geos_polygonize");
    add("engine_auto_complete", "geos_polygonize_with_noding");
    benchmark::RegisterBenchmark("engine_cut_star_by_zigzag", engine_cut)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_split_1e5_parts", engine_split)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_clone_1e5_parts", geos_split)->Unit(benchmark::kMillisecond);
    // The peer only clones the parts out, so this ratio compares the split with plain copying. The
    // cut has no pair and is reported alone.
    add("engine_split_1e5_parts", "geos_clone_1e5_parts");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(ratios);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
