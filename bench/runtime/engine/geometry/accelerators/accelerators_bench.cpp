// Same work on both sides: the same polygon, points and boxes, answers checked
// equal before timing.
//
// Point location: 10^6 random points in the box of a 10^4-vertex wavy
// outline with four wavy holes (a land parcel more than a random star, whose
// spikes would fill a raster's every cell with border), located one by one through a raster and a segment
// quad tree (degree 2), the raster alone, the quad tree alone and the plain
// segment walk, beside GEOSPreparedContains_r. Each iteration takes the next
// 1000 points of the million.
//
// Quad tree: building it over the polygon's 10^4 segments and 10^5 envelope
// queries, beside GEOS's STR tree over the same boxes.
//
// Raster: building it at degrees 0, 1 and 2; the counter "bytes" is the
// memory of its cells.
//
// Envelope pairs: 10^4 red and 10^4 blue boxes, the intersector's sweep
// beside a plain double loop over the same boxes (no peer: reported only).

#include "support/Ratio_reporter.h"

#include "geometry/accelerators/Envelope_pair_intersector.h"
#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/accelerators/quad_tree_builders.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Segment.h"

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

// The literal is spelled out with more digits than a double holds, so it rounds to the nearest
// double.
constexpr double pi = 3.14159265358979323846;
// This has to stay a multiple of batch: the timed loops read points[next + i] without a bounds
// test and wrap only after a whole batch. With 1000000 and 1000, the last batch starts at 999000
// and ends at index 999999.
constexpr int point_count = 1000000;
constexpr int batch = 1000;
constexpr int query_count = 100000;
// Far below a cell at every degree, as a computed tolerance would be.
constexpr double tolerance = 1e-9;

using Ring = std::vector<Point_2D>;

// Applies to each colour separately, so the plain double loop makes 10000 * 10000 = 10^8 box tests
// per call.
constexpr int box_count = 10000;

// The one data set that both the engine and the GEOS side are built from. It holds plain
// coordinates, so neither library's types decide what the other one is given.
struct Input
{
    // The first ring is the outline and the others are holes. Geos_fixture relies on this order
    // when it splits them into shell and holes. No ring repeats its first point at the end.
    std::vector<Ring> rings;
    std::vector<Point_2D> points;
    std::vector<Envelope_2D> queries;
    std::vector<Envelope_2D> red_boxes;
    std::vector<Envelope_2D> blue_boxes;
};

// Two waves around the centre and a jitter far below the vertex spacing.
Ring wavy(std::mt19937_64& random, const Point_2D& centre, double radius, int count, bool clockwise)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Ring ring;
    for (int k = 0; k < count; ++k) {
        // Walking the same angles backwards reverses the winding without changing the shape: for
        // count 4, the clockwise order of i is 3, 2, 1, 0.
        const int i = clockwise ? count - 1 - k : k;
        const double angle = i * 2 * pi / count;
        // The factor stays between 0.8 - 0.17 = 0.63 and 0.8 + 0.17 + 0.0002 = 0.9702, so the
        // radius is positive everywhere. With one radius per angle and the angles in order, the
        // ring cannot cross itself.
        const double r
            = radius * (0.8 + 0.12 * std::sin(7 * angle) + 0.05 * std::sin(23 * angle) + 0.0002 * unit(random));
        ring.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return ring;
}

// The data is made on the first call and shared by reference afterwards. The object is
// deliberately left on the heap, so no destructor runs at exit and references to it stay valid to
// the end of the process.
const Input& input()
{
    static const Input& made = *[] {
        auto* in = new Input();
        // A fixed seed makes runs repeatable. All the data below draws from this one generator in
        // sequence, so adding or moving a draw changes everything generated after it.
        std::mt19937_64 random(20150);
        // 9000 vertices here and 4 * 250 in the holes make the 10^4 segments. The outline runs
        // clockwise and the holes counter-clockwise.
        in->rings.push_back(wavy(random, { 0, 0 }, 100, 9000, true));
        // The holes stay clear of the outline and of each other. A hole reaches at most 15 *
        // 0.9702 = 14.6 from its centre, which lies 35.4 from the origin, so it ends within 50,
        // while the outline never comes closer than 63. Neighbouring centres are 50 apart, more
        // than twice 14.6.
        for (const Point_2D& c : { Point_2D(-25, -25), Point_2D(25, -25), Point_2D(-25, 25), Point_2D(25, 25) })
            in->rings.push_back(wavy(random, c, 15, 250, false));
        std::uniform_real_distribution<double> coordinate(-100, 100);
        std::uniform_real_distribution<double> size(0, 4);
        for (int i = 0; i < point_count; ++i)
            in->points.emplace_back(coordinate(random), coordinate(random));
        for (int i = 0; i < query_count; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            // The minimum corner is kept in x and y because the maximum corner is derived from it.
            // Adding a size of 0 to 4 keeps each box's minimum at or below its maximum.
            in->queries.emplace_back(x, y, x + size(random), y + size(random));
        }
        for (auto* boxes : { &in->red_boxes, &in->blue_boxes })
            for (int i = 0; i < box_count; ++i) {
                const double x = coordinate(random);
                const double y = coordinate(random);
                boxes->emplace_back(x, y, x + size(random), y + size(random));
            }
        return in;
    }();
    return made;
}

// Builds a new polygon on each call, so accelerators attached to one copy do not show up in
// another benchmark. Each ring becomes one path, and its first point is not added again at the
// end, unlike in geos_ring.
std::unique_ptr<Polygon> engine_polygon()
{
    auto polygon = std::make_unique<Polygon>();
    for (const Ring& ring : input().rings) {
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
    }
    return polygon;
}

Multi_path_impl& impl_of(Polygon& polygon)
{
    // The downcast is not checked at run time; it holds only as long as a Polygon's implementation
    // is a Multi_path_impl.
    return static_cast<Multi_path_impl&>(*polygon.get_impl());
}

// The values are bits to be combined: raster | quad_tree is 3. check_results counts from 0 to 3 to
// reach all four combinations, so a new flag would need a longer loop there.
enum Acceleration { none = 0, raster = 1, quad_tree = 2 };

std::unique_ptr<Polygon> accelerated_polygon(int acceleration)
{
    auto polygon = engine_polygon();
    // The two tests are independent, so 0 leaves the polygon bare and 3 builds both structures.
    if (acceleration & raster)
        impl_of(*polygon).build_raster_accelerator(tolerance, 2);
    if (acceleration & quad_tree)
        impl_of(*polygon).build_segment_quad_tree();
    return polygon;
}

// The polygon's segment boxes, the entries of both trees.
std::vector<Envelope_2D> segment_boxes()
{
    // The polygon is held in a local because the iterator below walks its implementation; it has
    // to live until the loops end.
    const auto polygon = engine_polygon();
    std::vector<Envelope_2D> boxes;
    Multi_path_impl::Segment_iterator_impl segments(impl_of(*polygon));
    // The iteration has two levels: next_path moves to a ring, then next_segment yields its
    // segments until it returns null, which ends that ring only.
    while (segments.next_path())
        while (const Segment* segment = segments.next_segment()) {
            Envelope_2D box;
            segment->query_envelope_2D(box);
            boxes.push_back(box);
        }
    return boxes;
}

GEOSGeometry* geos_ring(GEOSContextHandle_t context, const Ring& ring)
{
    // GEOS demands that a linear ring end on its first point, hence one extra coordinate. In the
    // loop the index wraps for it: with 250 points, i = 250 reads ring[0].
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
    // The new ring takes ownership of the sequence, so the sequence is not destroyed here.
    return GEOSGeom_createLinearRing_r(context, sequence);
}

GEOSGeometry* geos_box(GEOSContextHandle_t context, const Envelope_2D& box)
{
    return GEOSGeom_createRectangle_r(context, box.xmin, box.ymin, box.xmax, box.ymax);
}

// Owns a GEOS context and the GEOS counterparts of the input, made once so that converting the
// data is not timed. Trees and prepared geometries are made from it by the benchmarks, which must
// destroy them themselves.
class Geos_fixture
{
public:
    Geos_fixture()
        : context(GEOS_init_r())
    {
        std::vector<GEOSGeometry*> holes;
        for (std::size_t r = 1; r < input().rings.size(); ++r)
            holes.push_back(geos_ring(context, input().rings[r]));
        // The polygon takes over the shell and the hole geometries but not the array that lists
        // them, so the vector may go out of scope while the holes must not be destroyed
        // separately.
        polygon = GEOSGeom_createPolygon_r(
            context, geos_ring(context, input().rings[0]), holes.data(), unsigned(holes.size()));
        points.reserve(point_count);
        for (const Point_2D& p : input().points)
            points.push_back(GEOSGeom_createPointFromXY_r(context, p.x, p.y));
        // These boxes come from the engine's own segments, in path order, so that the STR tree
        // indexes the same envelopes as the quad tree.
        for (const Envelope_2D& box : segment_boxes())
            boxes.push_back(geos_box(context, box));
        for (const Envelope_2D& query : input().queries)
            queries.push_back(geos_box(context, query));
    }
    ~Geos_fixture()
    {
        // The geometries go first and the context last, because destroying them needs the context.
        for (auto* list : { &points, &boxes, &queries })
            for (GEOSGeometry* g : *list)
                GEOSGeom_destroy_r(context, g);
        GEOSGeom_destroy_r(context, polygon);
        GEOS_finish_r(context);
    }
    // A copy would hold the same raw handles and destroy them a second time.
    Geos_fixture(const Geos_fixture&) = delete;
    Geos_fixture& operator=(const Geos_fixture&) = delete;

    // Returns a tree that the caller must destroy with GEOSSTRtree_destroy_r. The second argument
    // of the create call is the node capacity.
    GEOSSTRtree* make_tree() const
    {
        GEOSSTRtree* tree = GEOSSTRtree_create_r(context, 10);
        // The stored item is the box's index cast to a pointer, not an address: it must never be
        // dereferenced, and item 0 is a null pointer. The query callbacks in use ignore it.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            GEOSSTRtree_insert_r(context, tree, boxes[i], reinterpret_cast<void*>(i));
        return tree;
    }

    GEOSContextHandle_t context;
    GEOSGeometry* polygon = nullptr;
    std::vector<GEOSGeometry*> points;
    std::vector<GEOSGeometry*> boxes;
    std::vector<GEOSGeometry*> queries;
};

const Geos_fixture& geos()
{
    // Like input(), this is never destroyed, so ~Geos_fixture does not run for it.
    static const Geos_fixture& made = *new Geos_fixture();
    return made;
}

// Shared body of the four engine point benchmarks. The polygon and its accelerators are made
// before the loop, so only the look-ups are timed.
void locate(benchmark::State& state, int acceleration)
{
    const auto polygon = accelerated_polygon(acceleration);
    const auto& points = input().points;
    int next = 0;
    int inside = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            inside += is_point_in_polygon(*polygon, points[std::size_t(next + i)], 0.0);
        // Each iteration moves on to fresh points, so the branch predictor and caches do not see
        // the same 1000 again and again; after 1000 iterations it is back at 0.
        next = (next + batch) % point_count;
    }
    // Using the sum keeps the compiler from dropping the look-ups as dead code.
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * batch);
}

void engine_raster_and_quad_tree(benchmark::State& state)
{
    locate(state, raster | quad_tree);
}

void engine_raster_only(benchmark::State& state)
{
    locate(state, raster);
}

void engine_quad_tree_only(benchmark::State& state)
{
    locate(state, quad_tree);
}

void engine_plain_walk(benchmark::State& state)
{
    locate(state, none);
}

void geos_prepared_contains(benchmark::State& state)
{
    const Geos_fixture& peer = geos();
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(peer.context, peer.polygon);
    // The first call builds GEOS's locator; keep it out of the timing.
    GEOSPreparedContains_r(peer.context, prepared, peer.points[0]);
    int next = 0;
    int inside = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            inside += GEOSPreparedContains_r(peer.context, prepared, peer.points[std::size_t(next + i)]);
        next = (next + batch) % point_count;
    }
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * batch);
    // The prepared geometry refers to the fixture's polygon without owning it, so only the wrapper
    // is released.
    GEOSPreparedGeom_destroy_r(peer.context, prepared);
}

void engine_raster_build(benchmark::State& state)
{
    const auto polygon = engine_polygon();
    const int degree = int(state.range(0));
    int bytes = 0;
    for (auto _ : state) {
        impl_of(*polygon).build_raster_accelerator(tolerance, degree);
        bytes = impl_of(*polygon).get_accelerators()->get_raster()->estimate_memory_size();
        state.PauseTiming();
        // Each iteration has to start without a raster, and dropping the old one is kept off the
        // clock. The size is read before this, while the raster still exists.
        impl_of(*polygon).get_accelerators()->clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
}

void engine_quad_tree_build(benchmark::State& state)
{
    const auto polygon = engine_polygon();
    // The tree comes back as a result, so there is nothing to clear from the polygon between
    // iterations.
    for (auto _ : state)
        benchmark::DoNotOptimize(build_segment_quad_tree(impl_of(*polygon)));
}

void geos_strtree_build(benchmark::State& state)
{
    const Geos_fixture& peer = geos();
    // An STR tree is packed at its first query.
    const GEOSGeometry* probe = peer.queries[0];
    for (auto _ : state) {
        GEOSSTRtree* tree = peer.make_tree();
        // The callback does nothing, since the query is there only to trigger the packing. Without
        // it the loop would time little more than the inserts. The cost of one query and of the
        // destruction is therefore included.
        GEOSSTRtree_query_r(
            peer.context, tree, probe, [](void*, void*) {}, nullptr);
        GEOSSTRtree_destroy_r(peer.context, tree);
    }
}

// Runs all the queries once and counts the hits. One iterator is re-aimed at each query instead of
// being constructed anew, and -1 marks the end of its results.
int engine_query_hits(const Quad_tree_impl& tree, Quad_tree_iterator_impl& hits)
{
    int total = 0;
    for (const Envelope_2D& query : input().queries) {
        hits.reset_iterator(query, 0.0);
        for (int e = hits.next(); e != -1; e = hits.next())
            ++total;
    }
    benchmark::DoNotOptimize(tree);
    return total;
}

void engine_quad_tree_queries(benchmark::State& state)
{
    const auto polygon = engine_polygon();
    const auto tree = build_segment_quad_tree(impl_of(*polygon));
    // The iterator works on this tree, so the tree must be declared first and outlive it.
    Quad_tree_iterator_impl hits(*tree);
    int total = 0;
    for (auto _ : state)
        total += engine_query_hits(*tree, hits);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * query_count);
}

int geos_query_hits(const Geos_fixture& peer, GEOSSTRtree* tree)
{
    int total = 0;
    // GEOS reports hits through a callback, so the address of total travels as the untyped user
    // data and is cast back to int* there. The lambda captures nothing, which lets it convert to a
    // C function pointer.
    for (const GEOSGeometry* query : peer.queries)
        GEOSSTRtree_query_r(
            peer.context, tree, query, [](void*, void* count) { ++*static_cast<int*>(count); }, &total);
    return total;
}

void geos_strtree_queries(benchmark::State& state)
{
    const Geos_fixture& peer = geos();
    GEOSSTRtree* tree = peer.make_tree();
    int total = 0;
    for (auto _ : state)
        total += geos_query_hits(peer, tree);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * query_count);
    GEOSSTRtree_destroy_r(peer.context, tree);
}

// Loads both colours in the sequence start, add, end, first red and then blue, and returns the
// intersector ready for next(). Each box is identified by its index in the input.
std::unique_ptr<Envelope_pair_intersector> pair_intersector()
{
    auto intersector = std::make_unique<Envelope_pair_intersector>();
    intersector->start_red_construction();
    for (int i = 0; i < box_count; ++i)
        intersector->add_red_envelope(i, input().red_boxes[std::size_t(i)]);
    intersector->end_red_construction();
    intersector->start_blue_construction();
    for (int i = 0; i < box_count; ++i)
        intersector->add_blue_envelope(i, input().blue_boxes[std::size_t(i)]);
    intersector->end_blue_construction();
    return intersector;
}

long long sweep_pairs()
{
    // The intersector is built anew for each count, so the sweep's timing includes loading the
    // 20000 boxes.
    const auto intersector = pair_intersector();
    long long pairs = 0;
    while (intersector->next())
        ++pairs;
    return pairs;
}

long long double_loop_pairs()
{
    long long pairs = 0;
    for (const Envelope_2D& red : input().red_boxes)
        for (const Envelope_2D& blue : input().blue_boxes)
            pairs += red.intersects(blue);
    return pairs;
}

void engine_envelope_pairs_sweep(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sweep_pairs());
}

void double_loop_envelope_pairs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(double_loop_pairs());
}

// Before timing: every point answers as GEOS's prepared containment in every
// mode, and both trees find the same number of boxes for the queries.
void check_results()
{
    const Geos_fixture& peer = geos();
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(peer.context, peer.polygon);
    std::unique_ptr<Polygon> polygons[4];
    // The index is the Acceleration value itself: 0 is plain, 1 raster, 2 quad tree, 3 both.
    for (int a = 0; a < 4; ++a)
        polygons[a] = accelerated_polygon(a);
    int mismatches = 0;
    int inside = 0;
    for (int i = 0; i < point_count; ++i) {
        const int expected = GEOSPreparedContains_r(peer.context, prepared, peer.points[std::size_t(i)]);
        inside += expected;
        // Each mode is compared separately, so a point that is wrong in all four modes adds 4 to
        // the count.
        for (const auto& polygon : polygons)
            mismatches += is_point_in_polygon(*polygon, input().points[std::size_t(i)], 0.0) != expected;
    }
    GEOSPreparedGeom_destroy_r(peer.context, prepared);
    const auto polygon = engine_polygon();
    const auto tree = build_segment_quad_tree(impl_of(*polygon));
    Quad_tree_iterator_impl hits(*tree);
    GEOSSTRtree* geos_tree = peer.make_tree();
    const int engine_total = engine_query_hits(*tree, hits);
    const int geos_total = geos_query_hits(peer, geos_tree);
    GEOSSTRtree_destroy_r(peer.context, geos_tree);
    // For the trees only the totals are compared, not which boxes were hit. A failure ends the
    // process before any timing is reported.
    if (mismatches != 0 || engine_total != geos_total) {
        std::fprintf(stderr, "%d answers differ from GEOS's; %d tree hits beside GEOS's %d\n", mismatches, engine_total,
            geos_total);
        std::exit(1);
    }
    std::printf(
        "%d of %d points inside; %d segment boxes met by %d queries\n", inside, point_count, engine_total, query_count);
}

} // namespace

BENCHMARK(engine_raster_and_quad_tree)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_raster_only)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_quad_tree_only)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_plain_walk)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_prepared_contains)->Unit(benchmark::kMicrosecond);
// The argument is the raster degree that engine_raster_build reads through state.range(0).
BENCHMARK(engine_raster_build)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_quad_tree_build)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_strtree_build)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_quad_tree_queries)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_strtree_queries)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_envelope_pairs_sweep)->Unit(benchmark::kMillisecond);
BENCHMARK(double_loop_envelope_pairs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Running the check first also fills the shared input and the GEOS fixture, so no benchmark
    // pays for making them. It comes before the flags are parsed, so it runs whatever filter is
    // given.
    check_results();
    benchmark::Initialize(&argc, argv);
    // The entries are matched by name, so renaming a benchmark function means changing its string
    // here too.
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> {
            { "engine_raster_and_quad_tree", "geos_prepared_contains" },
            { "engine_raster_only", "geos_prepared_contains" },
            { "engine_quad_tree_only", "geos_prepared_contains" },
            { "engine_plain_walk", "geos_prepared_contains" },
            { "engine_quad_tree_build", "geos_strtree_build" },
            { "engine_quad_tree_queries", "geos_strtree_queries" },
            { "engine_envelope_pairs_sweep", "double_loop_envelope_pairs" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
