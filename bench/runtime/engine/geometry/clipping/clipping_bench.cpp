// Same work on both sides: the same polygon and tiles, the tiles' areas
// checked to add up alike (within 1e-9 relative) before timing.
//
// A 1e5-vertex wavy star clipped into 16 x 16 tiles of its envelope beside
// GEOSClipByRect_r and GEOSIntersection_r with each tile; the same polygon
// accelerated (a level-2 raster and a segment quad tree), so that tiles
// wholly inside or outside are answered by the raster and the rest load only
// what meets them. Then, reported alone, a 1e4-vertex star cut by a
// 100-vertex zig-zag polyline through the polygon cut kernel.

#include "support/Ratio_reporter.h"
#include "support/ring_polygon.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;
// The count is per axis: 16 * 16 gives 256 tiles, and one iteration of a tile benchmark clips them
// all.
constexpr int tiles_per_side = 16;

std::vector<Point_2D> wavy_star(int vertices)
{
    std::mt19937 random(75);
    std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
    std::vector<Point_2D> ring;
    for (int i = 0; i < vertices; ++i) {
        // The negative sign makes the ring run clockwise, starting on the positive x axis.
        const double angle = -2 * pi * i / vertices;
        // The radius stays between 100 * 0.799 = 79.9 and 100 * 1.201 = 120.1. The jitter of up to
        // 0.1 is large beside a vertex spacing of about 0.006 at 10^5 vertices, yet the ring stays
        // simple because each angle has one radius.
        const double radius = 100 * (1 + 0.2 * std::sin(7 * angle) + jitter(random));
        ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return ring;
}

std::vector<Envelope_2D> tiles_of(const Geometry& polygon)
{
    Envelope_2D e;
    polygon.query_envelope_2D(e);
    std::vector<Envelope_2D> tiles;
    const double w = e.get_width() / tiles_per_side;
    const double h = e.get_height() / tiles_per_side;
    // Every edge is computed from its index rather than by adding widths up. The right edge of
    // column i and the left edge of column i + 1 are the same expression, so neighbours meet
    // without gaps or overlaps and the tile areas can add up to the whole.
    for (int i = 0; i < tiles_per_side; ++i)
        for (int j = 0; j < tiles_per_side; ++j)
            tiles.emplace_back(e.xmin + i * w, e.ymin + j * h, e.xmin + (i + 1) * w, e.ymin + (j + 1) * h);
    return tiles;
}

// Holds both libraries' versions of the star and the tiles. Members are initialised in declaration
// order and depend on it: the polygons need ring, tiles needs plain, and geos needs context and
// ring.
struct Fixture
{
    std::vector<Point_2D> ring = wavy_star(100000);
    std::shared_ptr<Polygon> plain = engine_polygon(ring);
    std::shared_ptr<Polygon> accelerated = engine_polygon(ring);
    std::vector<Envelope_2D> tiles = tiles_of(*plain);
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* geos = geos_polygon(context, ring);
    std::vector<GEOSGeometry*> geos_tiles;

    Fixture()
    {
        // Only this copy gets the raster and the quad tree; plain stays bare so that the two can
        // be timed against each other.
        accelerated->get_impl()->build_raster_accelerator(0.0, 2);
        accelerated->get_impl()->build_segment_quad_tree();
        for (const Envelope_2D& t : tiles) {
            GEOSCoordSequence* s = GEOSCoordSeq_create_r(context, 5, 2);
            // Five corners, the last equal to the first, since GEOS needs closed rings; they run
            // clockwise from the lower left.
            const double xs[] = { t.xmin, t.xmin, t.xmax, t.xmax, t.xmin };
            const double ys[] = { t.ymin, t.ymax, t.ymax, t.ymin, t.ymin };
            for (unsigned k = 0; k < 5; ++k)
                GEOSCoordSeq_setXY_r(context, s, k, xs[k], ys[k]);
            // The ring takes over the sequence and the polygon takes over the ring, so only the
            // polygon is kept. Null with a count of 0 means no holes.
            geos_tiles.push_back(GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, s), nullptr, 0));
        }
    }
};

Fixture& fixture()
{
    // Made on the first call and never destroyed, so its GEOS context stays open for as long as
    // the process runs.
    static Fixture& f = *new Fixture;
    return f;
}

double engine_tiles_area(const std::shared_ptr<Polygon>& polygon)
{
    double area = 0;
    // The tiles cover the envelope without overlapping, so the sum is the area of the whole star.
    // The result is dereferenced for tiles outside the star as well, so a geometry has to come
    // back for those too.
    for (const Envelope_2D& t : fixture().tiles)
        area += clip_to_envelope(polygon, t, 0)->calculate_area_2D();
    return area;
}

void engine_clip_tiles(benchmark::State& state, bool accelerated)
{
    Fixture& f = fixture();
    const std::shared_ptr<Polygon>& polygon = accelerated ? f.accelerated : f.plain;
    for (auto _ : state)
        for (const Envelope_2D& t : f.tiles)
            benchmark::DoNotOptimize(clip_to_envelope(polygon, t, 0));
}

// Times either GEOS call over all tiles. The rectangle version needs only the bounds, while the
// intersection uses the tile polygons prepared in the fixture, so building them is not timed.
// Destroying each result is.
void geos_tiles(benchmark::State& state, bool by_rect)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        for (std::size_t i = 0; i < f.tiles.size(); ++i) {
            const Envelope_2D& t = f.tiles[i];
            GEOSGeometry* clipped = by_rect ? GEOSClipByRect_r(f.context, f.geos, t.xmin, t.ymin, t.xmax, t.ymax)
                                            : GEOSIntersection_r(f.context, f.geos, f.geos_tiles[i]);
            GEOSGeom_destroy_r(f.context, clipped);
        }
    }
}

void check_results()
{
    Fixture& f = fixture();
    double geos_area = 0;
    for (const GEOSGeometry* tile : f.geos_tiles) {
        GEOSGeometry* clipped = GEOSIntersection_r(f.context, f.geos, tile);
        double a = 0;
        GEOSArea_r(f.context, clipped, &a);
        geos_area += a;
        GEOSGeom_destroy_r(f.context, clipped);
    }
    for (const auto& polygon : { f.plain, f.accelerated }) {
        const double area = engine_tiles_area(polygon);
        // The bound scales with the area: the star covers about 32000 square units, so the sums
        // may differ by roughly 3e-5.
        if (std::abs(area - geos_area) > 1e-9 * geos_area) {
            std::fprintf(stderr, "tile areas differ: engine %.17g, GEOS %.17g\n", area, geos_area);
            std::exit(1);
        }
    }
}

// The kernel run of the cut: a shape with both, prepared, cut.
void engine_cut_zigzag(benchmark::State& state)
{
    const std::shared_ptr<Polygon> polygon = engine_polygon(wavy_star(10000));
    Polyline zigzag;
    for (int i = 0; i < 100; ++i) {
        // 260.0 keeps the division in floating point. x runs from -130 at i = 0 to 130 at i = 99,
        // in steps of about 2.6.
        const double x = -130 + 260.0 * i / 99;
        // 130 lies beyond the star's largest radius of 120.1, so each of the 99 segments passes
        // from one side of its extent to the other.
        const double y = i % 2 == 0 ? -130 : 130;
        if (i == 0)
            zigzag.start_path(x, y);
        else
            zigzag.line_to(x, y);
    }
    Envelope_2D extent;
    polygon->query_envelope_2D(extent);
    Envelope_2D other;
    zigzag.query_envelope_2D(other);
    // The tolerance is derived from the box around both inputs, because both end up in one shape.
    extent.merge(other);
    const double tolerance = calculate_tolerance(0.0, extent, true);
    std::size_t pieces_found = 0;
    for (auto _ : state) {
        // A new shape is loaded for each iteration, so that every cut starts from the uncut
        // polygon. The time therefore covers loading and preparing as well as the cut itself.
        auto shape = std::make_shared<Edit_shape>();
        const int side_index = shape->create_geometry_user_index();
        const int cuttee = shape->add_geometry(*polygon);
        const int cutter = shape->add_geometry(zigzag);
        Topological_operations operations;
        // Preparation comes after both geometries are in the shape and before the cut, and it also
        // ties operations to that shape.
        Topological_operations::prepare(nullptr, shape, operations, tolerance);
        std::vector<int> pieces;
        operations.cut(side_index, cuttee, cutter, pieces);
        pieces_found = pieces.size();
    }
    state.counters["pieces"] = double(pieces_found);
}

} // namespace

int main(int argc, char** argv)
{
    // The first use of fixture() happens in here, which keeps building the polygons, accelerators
    // and tiles out of the timings.
    check_results();
    // The trailing argument is passed on to the function as its bool parameter, which lets one
    // function serve two benchmarks.
    benchmark::RegisterBenchmark("engine_clip_tiles", engine_clip_tiles, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_clip_by_rect_tiles", geos_tiles, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_intersection_tiles", geos_tiles, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_clip_tiles_accelerated", engine_clip_tiles, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_cut_zigzag_1e4", engine_cut_zigzag)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // The strings must equal the registered names above. The zig-zag cut appears in no pair, as it
    // has no GEOS counterpart here.
    Ratio_reporter reporter({ { "engine_clip_tiles", "geos_clip_by_rect_tiles" },
        { "engine_clip_tiles", "geos_intersection_tiles" },
        { "engine_clip_tiles_accelerated", "geos_clip_by_rect_tiles" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
