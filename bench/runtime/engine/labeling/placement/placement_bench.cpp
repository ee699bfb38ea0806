// The placement pass and its placed-list look-up.
// - One pass over 10^4 point labels (kind 8, conflict mode 2, no point-symbol
//   test) in a 1024 x 768 view, against the budget of 100 ms on one core: no
//   Debian peer places labels, so the counter `budget_over_ours` tells the
//   ratio (aim at least 1).
// - One pass over 10^3 line labels (Along, 20 characters each, conflict mode
//   2) on gently curved lines in the same view, laid out character by
//   character, against the same budget (`budget_over_ours`, aim at least 1).
// - 10^4 candidates looked up in a placed list of 10^4 footprints, each for
//   the earliest placed one it overlaps, beside a GEOS STRtree over the same
//   envelopes whose hits are tested by `overlaps` and the earliest kept (aim
//   at least 1).

#include "support/Ratio_reporter.h"

#include "engine_fixtures.h"
#include "line_label_fixtures.h"

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/Label_family.h"
#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Position_record.h"
#include "labeling/engine/overlap_tests.h"
#include "labeling/placement/Placed_list.h"
#include "labeling/placement/Placement_pass.h"
#include "labeling/placement/placement_kinds.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;

// Also sizes the look-up benchmark, which uses this many placed footprints and as many candidates.
constexpr int label_count = 10000;
constexpr int line_label_count = 1000;
constexpr double budget_seconds = 0.1;

GEOSContextHandle_t geos()
{
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
}

// Every feature gets one point, one label family and one record. time_passes relies on this, as it
// resets only the first record of the first family.
std::vector<std::shared_ptr<Feature_family>> point_scene(const std::shared_ptr<Label_class_>& label_class)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, 1024), y(0, 768);
    std::vector<std::shared_ptr<Feature_family>> features;
    for (int i = 0; i < label_count; ++i) {
        auto feature = std::make_shared<Feature_family>(Feature_key { 0, i });
        feature->geometry_kind = Feature_family::point;
        feature->working_parts.push_back(Label_part({ Point_2D(x(random), y(random)) }));
        Label_family& family = feature->find_or_add_label_family(label_class);
        family.resize_records(1, nullptr);
        // Only 100 different texts occur, LABEL0 to LABEL99, each on 100 features. The text is set
        // before measure_text, which has nothing to measure until then.
        family.set_text("LABEL" + std::to_string(i % 100));
        family.measure_text();
        features.push_back(feature);
    }
    return features;
}

// One pass over the scene's labels, each time from scratch.
void time_passes(benchmark::State& state, const std::vector<std::shared_ptr<Feature_family>>& features)
{
    const labeling_engine_fixtures::Test_extent view(Envelope_2D(0, 0, 1024, 768));
    double seconds = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        // Puts every record back to its unplaced state with the clock stopped. Without this, later
        // iterations would start from the results of the pass before and would no longer measure a
        // placement from scratch.
        state.PauseTiming();
        for (const auto& feature : features) {
            Position_record& record = feature->label_families.front()->records().front();
            record.shown = false;
            record.needs_placement = true;
            record.kept_on_line = false;
            record.graphic_id = -1;
            record.placement_kind = -1;
        }
        // A new layer for each pass, so its recorded calls are those of that pass alone.
        labeling_engine_fixtures::Recording_layer layer;
        state.ResumeTiming();
        // A stopwatch of its own supplies the absolute seconds that the budget counter needs. It
        // covers the construction of the pass as well as its run.
        const auto start = std::chrono::steady_clock::now();
        Placement_pass pass(layer, view, {});
        pass.run(features);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        shown = layer.calls.size();
    }
    state.counters["shown"] = static_cast<double>(shown);
    // The budget divided by the mean time of a pass: 3 s over 60 iterations is 0.05 s each, and
    // 0.1 / 0.05 gives 2. A value below 1 means the pass is over budget.
    state.counters["budget_over_ours"] = budget_seconds / (seconds / static_cast<double>(state.iterations()));
}

// Both passes take their conflict and duplicate settings from here, so their times differ by the
// labels and not by the rules.
void configure(Label_class_& label_class)
{
    label_class.set_conflict_level(2);
    label_class.set_conflict_buffer(0);
    label_class.set_conflict_flag(0);
    label_class.set_duplicate_mode(1);
}

void point_pass(benchmark::State& state)
{
    auto label_class = labeling_engine_fixtures::make_class(8);
    configure(*label_class);
    // The scene is built as an argument, before time_passes starts its loop, so it stays out of
    // the time.
    time_passes(state, point_scene(label_class));
}

// Curved lines, each labelled with 20 characters.
std::vector<std::shared_ptr<Feature_family>> line_scene(const std::shared_ptr<Label_class_>& label_class)
{
    const auto lines = line_label_fixtures::curved_lines(line_label_count, 11);
    std::vector<std::shared_ptr<Feature_family>> features;
    for (int i = 0; i < line_label_count; ++i)
        features.push_back(line_label_fixtures::line_feature(
            i, lines[static_cast<std::size_t>(i)], "LINE LABEL " + std::to_string(100000000 + i % 100), label_class));
    return features;
}

void line_pass(benchmark::State& state)
{
    auto label_class = line_label_fixtures::make_line_class(line_center_along);
    configure(*label_class);
    time_passes(state, line_scene(label_class));
}

// Placed footprints and candidates: label-sized boxes, some turned.
struct Lookup_scene
{
    Lookup_scene()
    {
        family = std::make_shared<Label_family>(labeling_engine_fixtures::make_class(), &feature);
        // All records are made before any address is taken. Resizing later could move them and
        // leave the placed list with stale pointers.
        family->resize_records(2 * label_count, nullptr);
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, 4000), y(0, 3000), w(20, 120), turn(-0.5, 0.5);
        for (Position_record& r : family->records()) {
            const Point_2D p(x(random), y(random));
            // About a third of the boxes turn by up to 0.5 radians, some 29 degrees, either way;
            // the rest are level.
            const double a = random() % 3 == 0 ? turn(random) : 0;
            const double width = w(random);
            r.footprint
                = Label_footprint::from_baseline(p, { p.x + width * std::cos(a), p.y + width * std::sin(a) }, 12, 0);
        }
        // Appended in index order, so the earliest placed footprint is also the one with the
        // lowest index. keep_earliest depends on this.
        for (int i = 0; i < label_count; ++i)
            placed.append(&family->records()[static_cast<std::size_t>(i)]);
        tree = GEOSSTRtree_create_r(geos(), 10);
        for (int i = 0; i < label_count; ++i) {
            const Envelope_2D& e = family->records()[static_cast<std::size_t>(i)].footprint.envelope;
            GEOSGeometry* box = GEOSGeom_createRectangle_r(geos(), e.xmin, e.ymin, e.xmax, e.ymax);
            boxes.push_back(box);
            // The tree's item is the record index cast to a pointer, never an address to follow.
            // The boxes stay owned by the scene and are kept alongside the tree.
            GEOSSTRtree_insert_r(geos(), tree, box, reinterpret_cast<void*>(static_cast<std::size_t>(i)));
        }
    }
    // Takes 0 to label_count - 1 and skips the placed half: candidate(5) is record 10005.
    const Label_footprint& candidate(int i) const
    {
        return family->records()[static_cast<std::size_t>(label_count + i)].footprint;
    }

    // Declared before the family, which is given its address in the constructor.
    Feature_family feature { Feature_key { 0, 1 } };
    std::shared_ptr<Label_family> family;
    Placed_list placed { 64, 0 };
    GEOSSTRtree* tree = nullptr;
    std::vector<GEOSGeometry*> boxes;
};

const Lookup_scene& lookup_scene()
{
    static const Lookup_scene scene;
    return scene;
}

void placed_list_lookup(benchmark::State& state)
{
    const Lookup_scene& scene = lookup_scene();
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < label_count; ++i)
            hits += scene.placed.first_overlapping(scene.candidate(i), nullptr, nullptr) != nullptr;
    }
    state.counters["hits"] = static_cast<double>(hits);
}

// The state of one tree query. `earliest` holds the lowest overlapping index so far and starts at
// the largest std::size_t, which stands for none.
struct Tree_query
{
    const Lookup_scene* scene;
    const Label_footprint* footprint;
    std::size_t earliest;
};

void keep_earliest(void* item, void* data)
{
    auto& query = *static_cast<Tree_query*>(data);
    const auto index = reinterpret_cast<std::size_t>(item);
    // The tree reports its hits in no order of placing, so all must be seen. Comparing the index
    // first spares the overlap test where it could not improve the result: if 40, 7 and 12 arrive
    // and all overlap, 40 is kept, 7 replaces it and 12 is dropped untested.
    if (index < query.earliest && overlaps(*query.footprint, query.scene->family->records()[index].footprint, 0))
        query.earliest = index;
}

void geos_strtree_lookup(benchmark::State& state)
{
    const Lookup_scene& scene = lookup_scene();
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < label_count; ++i) {
            const Envelope_2D& e = scene.candidate(i).envelope;
            // The query box is made and destroyed for every candidate inside the timed loop, so it
            // is part of the peer's cost.
            GEOSGeometry* box = GEOSGeom_createRectangle_r(geos(), e.xmin, e.ymin, e.xmax, e.ymax);
            Tree_query query { &scene, &scene.candidate(i), std::numeric_limits<std::size_t>::max() };
            GEOSSTRtree_query_r(geos(), scene.tree, box, keep_earliest, &query);
            GEOSGeom_destroy_r(geos(), box);
            // Still at the starting value means no overlap. The count is made like that of
            // placed_list_lookup, so the two "hits" counters can be compared.
            hits += query.earliest != std::numeric_limits<std::size_t>::max();
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
}

} // namespace

BENCHMARK(point_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(line_pass)->Unit(benchmark::kMillisecond);
BENCHMARK(placed_list_lookup)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_strtree_lookup)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The point and line passes aim at budget_over_ours of at least 1; the placed-list look-up at "
                "least 1 of GEOS.\n");
    // Builds the scene before the first benchmark, which would otherwise have the construction of
    // the list and the tree in its time.
    lookup_scene();
    // Only the look-up has a peer to be paired with; the two passes report their own ratio through
    // budget_over_ours.
    Ratio_reporter reporter({ { "placed_list_lookup", "geos_strtree_lookup" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
