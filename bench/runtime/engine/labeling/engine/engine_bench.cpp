// The label engine beside GEOS.
// - 10^4 random footprints (1-6 quads, a third of them boxes) tested against
//   10^4 placed ones: each candidate's envelope queries a GEOS STRtree of the
//   placed envelopes, and each hit is tested by `overlaps` beside
//   GEOSIntersects of the same quads' union (aim at least 1: ours is
//   specialised to rectangles). The same candidates scanned linearly over
//   every placed footprint, envelope first, as the placement pass scans its
//   placed list, are reported.
// - Douglas-Peucker of 10^5-point random walks beside GEOSSimplify (aim at
//   least 1).
// - `process` of 10^4 point features from one source (reported).

#include "support/Ratio_reporter.h"

#include "engine_fixtures.h"

#include "labeling/engine/Feature_data.h"
#include "labeling/engine/Label_engine_2D_.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/engine/simplify_part.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;

// One handle serves every GEOS call in the program and is never released. A GEOS handle must not
// be used by two threads at once, so these benchmarks have to stay single-threaded.
GEOSContextHandle_t geos()
{
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// The ring takes over the sequence and the polygon takes over the ring, so the caller has only the
// returned polygon to destroy.
GEOSGeometry* geos_polygon(const Label_quad& q)
{
    // GEOS wants a closed ring: five points for four corners, the last (i = 4, 4 % 4 = 0)
    // repeating the first.
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos(), 5, 2);
    for (unsigned i = 0; i < 5; ++i)
        GEOSCoordSeq_setXY_r(geos(), sequence, i, q.corners[i % 4].x, q.corners[i % 4].y);
    return GEOSGeom_createPolygon_r(geos(), GEOSGeom_createLinearRing_r(geos(), sequence), nullptr, 0);
}

GEOSGeometry* geos_box(const Envelope_2D& e)
{
    return geos_polygon(
        Label_quad { { { e.xmin, e.ymin }, { e.xmax, e.ymin }, { e.xmax, e.ymax }, { e.xmin, e.ymax } } });
}

// The three vectors run in step: index i is the same footprint as the engine's object, as the
// union of its quads and as its envelope. The geometries are kept for the whole run, since the
// sets live in function statics.
struct Footprint_set
{
    std::vector<Label_footprint> footprints;
    std::vector<GEOSGeometry*> unions;
    std::vector<GEOSGeometry*> boxes;
};

// The same seed gives the same footprints on every run, as all random values come from the one
// generator in a fixed sequence of steps. Adding or removing a draw changes everything after it.
Footprint_set make_footprints(unsigned seed)
{
    std::mt19937_64 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    Footprint_set set;
    for (int i = 0; i < 10000; ++i) {
        const Point_2D anchor(uniform(0, 4000), uniform(0, 4000));
        std::vector<Label_quad> quads;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < count; ++k) {
            // Quads start 8 units apart but are 5 to 12 long, so level neighbours may leave a gap
            // of 3 or overlap by 4. The overlaps are why GEOS gets a union and not the bare parts.
            const Point_2D start(anchor.x + k * 8, anchor.y + uniform(-5, 5));
            // One in three quads, on average, has a level baseline; the others turn by up to 0.4
            // radians, about 23 degrees, either way.
            const double angle = random() % 3 == 0 ? 0 : uniform(-0.4, 0.4);
            const double length = uniform(5, 12);
            quads.push_back(quad_on_baseline(
                start, Point_2D(start.x + length * std::cos(angle), start.y + length * std::sin(angle)), 12));
        }
        set.footprints.push_back(Label_footprint::from_quads(quads, 0));
        std::vector<GEOSGeometry*> parts;
        for (const Label_quad& q : quads)
            parts.push_back(geos_polygon(q));
        // The collection takes over the polygons, though not the array that lists them. The union
        // is a new geometry, so destroying the collection below frees all the parts and leaves the
        // union intact.
        GEOSGeometry* collection
            = GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOLYGON, parts.data(), static_cast<unsigned>(parts.size()));
        set.unions.push_back(GEOSUnaryUnion_r(geos(), collection));
        GEOSGeom_destroy_r(geos(), collection);
        // The box is taken from the engine's own envelope, so both tests start from the same tree
        // hits.
        set.boxes.push_back(geos_box(set.footprints.back().envelope));
    }
    return set;
}

const Footprint_set& placed()
{
    static const Footprint_set set = make_footprints(1);
    return set;
}

const Footprint_set& candidates()
{
    // The seed must differ from that of placed(); with the same one each candidate would coincide
    // with a placed footprint.
    static const Footprint_set set = make_footprints(2);
    return set;
}

GEOSSTRtree* placed_tree()
{
    static GEOSSTRtree* tree = [] {
        GEOSSTRtree* t = GEOSSTRtree_create_r(geos(), 10);
        // The tree stores the index itself, cast to a pointer, and never dereferences it; item 0
        // is therefore a null pointer and still valid. The boxes remain owned by placed(), which
        // outlives every query.
        for (std::size_t i = 0; i < placed().boxes.size(); ++i)
            GEOSSTRtree_insert_r(geos(), t, placed().boxes[i], reinterpret_cast<void*>(i));
        return t;
    }();
    return tree;
}

// Carries one candidate through the tree's callback, which accepts only a single untyped pointer.
// Both forms of the candidate are set; `ours` picks the one that is tested.
struct Query
{
    const Label_footprint* footprint;
    const GEOSGeometry* geometry;
    bool ours;
    long hits = 0;
};

// Called by GEOS once for each placed envelope that meets the candidate's. It turns the item back
// into an index into placed().
void test_hit(void* item, void* data)
{
    auto& query = *static_cast<Query*>(data);
    const auto index = reinterpret_cast<std::size_t>(item);
    if (query.ours)
        query.hits += overlaps(*query.footprint, placed().footprints[index], 0);
    else
        query.hits += GEOSIntersects_r(geos(), query.geometry, placed().unions[index]) == 1;
}

void strtree_queries(benchmark::State& state, bool ours)
{
    GEOSSTRtree* tree = placed_tree();
    long hits = 0;
    for (auto _ : state) {
        // Starting again from zero makes the counter tell the overlaps of one pass, whatever the
        // number of iterations.
        hits = 0;
        for (std::size_t i = 0; i < candidates().footprints.size(); ++i) {
            Query query { &candidates().footprints[i], candidates().unions[i], ours };
            GEOSSTRtree_query_r(geos(), tree, candidates().boxes[i], test_hit, &query);
            hits += query.hits;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["overlapping"] = static_cast<double>(hits);
}

void overlaps_strtree(benchmark::State& state)
{
    strtree_queries(state, true);
}

void geos_intersects_strtree(benchmark::State& state)
{
    strtree_queries(state, false);
}

// Without a tree every candidate meets every placed footprint: 10^4 × 10^4 is 10^8 calls of
// `overlaps` per iteration.
void overlaps_linear_scan(benchmark::State& state)
{
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Label_footprint& candidate : candidates().footprints) {
            for (const Label_footprint& other : placed().footprints)
                hits += overlaps(candidate, other, 0);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["overlapping"] = static_cast<double>(hits);
}

const std::vector<std::vector<Point_2D>>& walks()
{
    static const std::vector<std::vector<Point_2D>> lines = [] {
        std::mt19937_64 random(232);
        std::normal_distribution<double> step(0, 1);
        std::vector<std::vector<Point_2D>> result(4);
        for (auto& line : result) {
            Point_2D p(0, 0);
            for (int i = 0; i < 100000; ++i) {
                // x grows by at least 1 at every step while y wanders both ways, so a line never
                // crosses itself or repeats a point.
                p = Point_2D(p.x + 1 + std::fabs(step(random)), p.y + step(random));
                line.push_back(p);
            }
        }
        return result;
    }();
    return lines;
}

// In the units of the walks, whose steps have a standard deviation of 1 in y. Both simplifiers get
// the same value.
constexpr double tolerance = 2.0;

void simplify_lines(benchmark::State& state)
{
    std::size_t kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const auto& line : walks())
            kept += simplify_part(line, tolerance).size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = static_cast<double>(kept);
}

// The walks are turned into GEOS lines before the timing loop, so only the simplification and the
// release of its result are timed.
void geos_simplify(benchmark::State& state)
{
    std::vector<GEOSGeometry*> lines;
    for (const auto& line : walks()) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos(), static_cast<unsigned>(line.size()), 2);
        for (std::size_t i = 0; i < line.size(); ++i)
            GEOSCoordSeq_setXY_r(geos(), sequence, static_cast<unsigned>(i), line[i].x, line[i].y);
        // The line string takes over the sequence; destroying the line at the end frees both.
        lines.push_back(GEOSGeom_createLineString_r(geos(), sequence));
    }
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (GEOSGeometry* line : lines) {
            GEOSGeometry* simplified = GEOSSimplify_r(geos(), line, tolerance);
            kept += GEOSGetNumCoordinates_r(geos(), simplified);
            GEOSGeom_destroy_r(geos(), simplified);
        }
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = kept;
    for (GEOSGeometry* line : lines)
        GEOSGeom_destroy_r(geos(), line);
}

// Hands out 10000 points one at a time. begin_query rewinds it, so a source can be read again from
// the start by a further query.
class Point_source : public Label_data_source<2>
{
public:
    void begin_query(const std::shared_ptr<Label_class_>&, const std::shared_ptr<const Extent>&,
        const std::vector<Feature_key>&, const std::shared_ptr<Feature_recognizer>& recognizer) override
    {
        // Kept because next_feature has to report each key to the recognizer of the current query.
        recognizer_ = recognizer;
        next_ = 0;
    }
    bool next_feature(Feature_data<2>& record) override
    {
        // The end of the data: the record is left untouched and the counter stays put, so further
        // calls return false as well.
        if (next_ == 10000)
            return false;
        const Feature_key key { id, next_ };
        recognizer_->recognize(key);
        // A record may be passed in again with the last feature's point in it; clearing first
        // leaves it with exactly one part.
        record.clear_parts();
        record.set_key(key);
        record.set_text("Label");
        record.set_symbol_size(8);
        // Lays the points on a grid of 100 columns, 10 units apart, filled row by row. Number 257
        // lands at x = 57 × 10 = 570 and y = 2 × 10 = 20. The last is at (990, 990), so all lie
        // within the view of 0 to 1000.
        record.add_point_part(Point_2D(double(next_ % 100) * 10, double(next_ / 100) * 10));
        ++next_;
        return true;
    }

private:
    std::shared_ptr<Feature_recognizer> recognizer_;
    std::int64_t next_ = 0;
};

void process_points(benchmark::State& state)
{
    std::size_t families = 0;
    for (auto _ : state) {
        // Layer, engine and source are made anew in each iteration, so their set-up is part of the
        // time. The layer is declared before the engine and so destroyed after it.
        labeling_engine_fixtures::Recording_layer layer;
        auto engine = Label_engine_2D_::create(layer);
        const std::int32_t id = engine->add_data_source(std::make_shared<Point_source>());
        engine->set_data_source_visible(id, true);
        engine->add_label_class(labeling_engine_fixtures::make_class(), id);
        engine->set_view(labeling_engine_fixtures::view_of(0, 0, 1000, 1000));
        engine->process();
        // Read here because the engine ends with the iteration; the counter below reports the last
        // one.
        families = engine->families().size();
    }
    state.counters["families"] = static_cast<double>(families);
}

} // namespace

BENCHMARK(overlaps_strtree)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_intersects_strtree)->Unit(benchmark::kMillisecond);
BENCHMARK(overlaps_linear_scan)->Unit(benchmark::kMillisecond);
BENCHMARK(simplify_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_simplify)->Unit(benchmark::kMillisecond);
BENCHMARK(process_points)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Overlap tests and simplification aim at least 1 of GEOS; the linear scan and process are "
                "reported.\n");
    // The shared data are built before any benchmark runs; otherwise the first one to use them
    // would have the work in its time.
    placed_tree();
    candidates();
    walks();
    Ratio_reporter reporter(
        {
            { "overlaps_strtree", "geos_intersects_strtree" },
            { "simplify_lines", "geos_simplify" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
