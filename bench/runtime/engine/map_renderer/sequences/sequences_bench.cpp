// Vertices tessellated per second for polygons with holes, beside GLU called
// directly (aim: at least 0.9 of bare GLU; the engine adds the seam cut and
// the vertex writes) and GEOS's constrained Delaunay triangulation; then the
// graphic buffer's sequence churn at 100k sequences with its apply time.
#include "geometry/multi_vertex/Polygon.h"
#include "hal/resources/Device.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_tessellator.h"

#include "gl_fixture.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

namespace {

using Ring = std::vector<Geometry::Point_2D>;

// An outer circle of 90% of the points and ten round holes sharing the rest.
std::vector<Ring> rings_with_holes(int points)
{
    // The hole size is rounded down but kept at three points or more, so the total can differ from
    // the argument: 1000 gives 900 + 10 × 10 = 1000, but 100 gives 90 + 10 × 3 = 120. Rates
    // therefore use point_count() and not the argument. Rings are left open: the first point is
    // not repeated.
    std::vector<Ring> rings;
    const int outer_points = points * 9 / 10;
    const int hole_points = std::max(3, (points - outer_points) / 10);
    Ring outer;
    for (int i = 0; i < outer_points; ++i) {
        const double a = 2 * M_PI * i / outer_points;
        outer.push_back({ 1000 * std::cos(a), 1000 * std::sin(a) });
    }
    rings.push_back(outer);
    // Hole centres lie 500 from the origin and about 309 apart, and each hole has radius 100, so
    // the holes stay clear of one another and of the outer ring of radius 1000.
    for (int h = 0; h < 10; ++h) {
        const double cx = 500 * std::cos(2 * M_PI * h / 10);
        const double cy = 500 * std::sin(2 * M_PI * h / 10);
        Ring hole;
        for (int i = 0; i < hole_points; ++i) {
            const double a = -2 * M_PI * i / hole_points;
            hole.push_back({ cx + 100 * std::cos(a), cy + 100 * std::sin(a) });
        }
        rings.push_back(hole);
    }
    return rings;
}

int point_count(const std::vector<Ring>& rings)
{
    int count = 0;
    for (const auto& ring : rings)
        count += static_cast<int>(ring.size());
    return count;
}

void engine_tessellator(benchmark::State& state)
{
    const auto rings = rings_with_holes(static_cast<int>(state.range(0)));
    Geometry::Polygon polygon;
    for (const auto& ring : rings) {
        polygon.start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon.line_to(ring[i].x, ring[i].y);
    }
    Sequence_tessellator tessellator;
    const Geometry::Envelope_2D frame(0, 0, 8, 8);
    // The sequences live on, as they do in a layer's buffer: freeing each
    // one at once would time the allocator's heap consolidation.
    std::vector<std::shared_ptr<Area_sequence>> built;
    for (auto _ : state) {
        // Builders announce the vertices they will write: three per triangle.
        auto area = Area_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 3 * point_count(rings), 360000);
        tessellator.set_wrapping(true, { 0, 0 }, 360000);
        benchmark::DoNotOptimize(tessellator.tessellate_into(area, frame, polygon));
        // Moved only after the tessellator has filled it. The vector grows by one sequence per
        // iteration, so memory use rises with the iteration count.
        built.push_back(std::move(area));
    }
    state.SetItemsProcessed(state.iterations() * point_count(rings));
}

struct Bare_glu_counts
{
    // Storage for vertices GLU makes where edges cross or points merge. A pointer into it stays
    // valid only while the vector keeps to its reserved capacity; bare_vertex ignores its first
    // argument, so the callbacks never read these pointers back.
    std::vector<std::array<double, 3>> combined;
    long vertices = 0;
};

void bare_vertex(void*, void* data)
{
    ++static_cast<Bare_glu_counts*>(data)->vertices;
}

void bare_combine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    auto& counts = *static_cast<Bare_glu_counts*>(data);
    counts.combined.push_back({ coords[0], coords[1], coords[2] });
    *out = counts.combined.back().data();
}

void glu_directly(benchmark::State& state)
{
    const auto rings = rings_with_holes(static_cast<int>(state.range(0)));
    std::vector<std::array<double, 3>> coordinates;
    for (const auto& ring : rings)
        for (const auto& p : ring)
            coordinates.push_back({ p.x, p.y, 0 });
    GLUtesselator* tess = gluNewTess();
    using Callback = void (*)();
    // No edge flag callback is set, so GLU is free to emit fans and strips as well as separate
    // triangles, and the counted vertices can be fewer than three per triangle.
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&bare_vertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&bare_combine));
    // With the odd rule, a point inside the outer ring alone has winding number 1 and is filled.
    // The holes run the other way round, so a point inside one has 1 - 1 = 0 and is left empty.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    for (auto _ : state) {
        Bare_glu_counts counts;
        counts.combined.reserve(1024);
        gluTessBeginPolygon(tess, &counts);
        // Runs on across the rings because coordinates is one flat list: with 1000 points the
        // outer ring takes 0 to 899 and the first hole 900 to 909.
        std::size_t next = 0;
        for (const auto& ring : rings) {
            gluTessBeginContour(tess);
            for (std::size_t i = 0; i < ring.size(); ++i, ++next)
                gluTessVertex(tess, coordinates[next].data(), coordinates[next].data());
            gluTessEndContour(tess);
        }
        // The tessellation and its callbacks run here, so coordinates and counts must still be
        // alive and unmoved at this call.
        gluTessEndPolygon(tess);
        benchmark::DoNotOptimize(counts.vertices);
    }
    gluDeleteTess(tess);
    state.SetItemsProcessed(state.iterations() * point_count(rings));
}

void geos_constrained_delaunay(benchmark::State& state)
{
    const auto rings = rings_with_holes(static_cast<int>(state.range(0)));
    GEOSContextHandle_t geos = GEOS_init_r();
    std::ostringstream wkt;
    // Seventeen significant digits carry a double through text unchanged, so GEOS gets the same
    // coordinates as the other two.
    wkt.precision(17);
    wkt << "POLYGON (";
    for (std::size_t r = 0; r < rings.size(); ++r) {
        wkt << (r ? ", (" : "(");
        for (const auto& p : rings[r])
            wkt << p.x << ' ' << p.y << ", ";
        // WKT wants closed rings, so the first point is written again at the end. point_count()
        // leaves this repeat out.
        wkt << rings[r][0].x << ' ' << rings[r][0].y << ')';
    }
    wkt << ')';
    GEOSWKTReader* reader = GEOSWKTReader_create_r(geos);
    GEOSGeometry* polygon = GEOSWKTReader_read_r(geos, reader, wkt.str().c_str());
    for (auto _ : state) {
        GEOSGeometry* triangles = GEOSConstrainedDelaunayTriangulation_r(geos, polygon);
        benchmark::DoNotOptimize(triangles);
        GEOSGeom_destroy_r(geos, triangles);
    }
    GEOSGeom_destroy_r(geos, polygon);
    GEOSWKTReader_destroy_r(geos, reader);
    GEOS_finish_r(geos);
    state.SetItemsProcessed(state.iterations() * point_count(rings));
}

// 100k small point sequences in one buffer; each iteration removes and adds
// back a thousand of them and applies. The apply (with its uploads) is
// reported beside the whole.
void sequence_churn(benchmark::State& state)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    std::vector<std::shared_ptr<Point_sequence>> sequences;
    for (int i = 0; i < 100000; ++i) {
        auto sequence = Point_sequence::create(nullptr, i, 0, { i, 0, 0 }, 0xFF000000u, i + 1, 1, 0);
        sequence->add_quad({ { 0, 0 }, { -4, 4 }, { 0, 1 }, 0xFFFFFFFFu }, { { 0, 0 }, { -4, -4 }, { 0, 0 }, 0 },
            { { 0, 0 }, { 4, 4 }, { 1, 1 }, 0 }, { { 0, 0 }, { 4, -4 }, { 1, 0 }, 0 });
        sequence->add_to_buffer(buffer);
        sequences.push_back(sequence);
    }
    // Takes in the 100,000 initial additions before timing, so their cost does not fall into the
    // first iteration.
    buffer->apply_pending_updates(device, 7);
    double apply_seconds = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // next carries over between iterations, so each one takes the following thousand, and
            // after 100 iterations the walk starts over at the first sequence. The vector's own
            // pointer keeps a sequence alive while it is out of the buffer.
            auto& sequence = sequences[next++ % sequences.size()];
            sequence->remove_from_buffer();
            sequence->add_to_buffer(buffer);
        }
        const auto start = std::chrono::steady_clock::now();
        buffer->apply_pending_updates(device, 7);
        buffer->apply_pending_updates(device, 7);
        // Waits for GL to complete the uploads, so that the clock covers the work and not just the
        // issuing of it.
        glFinish();
        apply_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    // Mean wall time of the applies: 0.25 s over 50 iterations gives 5 ms. The 2000 items per
    // iteration above are the thousand removals plus the thousand additions.
    state.counters["apply_ms_per_iteration"] = apply_seconds * 1000 / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(engine_tessellator)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(glu_directly)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_constrained_delaunay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(sequence_churn)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::AddCustomContext("aim", "tessellated vertices per second at least 0.9 of bare GLU's");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
