// A feature layer as a label source: the classes of its layer JSON handed
// to the map's label engine while it is bound with labels on, its data
// source and row-change listener registered and removed with them, and the
// layer changes that ask the engine to label again.

#include "Cache_fixture.h"
#include "engine_fixtures.h"
#include "labeling/placement/Placing_label_engine_2D_.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/classes/label_class_json.h"
#include "labeling/engine/Label_class_factory.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Feature_source_layer_label_data_source.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/recording_label_engine.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/map_owned_creators.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "support/eventually.h"

#include <algorithm>

namespace Feature_source_layer_labels_test {

using namespace feature_cache_test;
namespace Labeling = Vexa_runtimecore::Labeling;
using Graphics_layers_test_support::Recording_label_engine;
using test_support::eventually;

// Classes read from JSON with a label text symbol; with same_id every class
// is a copy of the first, id included.
struct Symbol_factory : Labeling::Label_class_factory
{
    // The symbol passed in is ignored and each class gets a new one of its own. The method is
    // const, which is why the class it remembers is mutable.
    std::shared_ptr<Labeling::Label_class> create_from_json(
        const std::string& json, std::shared_ptr<Labeling::Label_symbol_interface>) const override
    {
        auto made = std::make_shared<Labeling::Label_class_>();
        made->set_symbol(std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>());
        Labeling::read_label_class_json(json, nullptr, *made);
        // The first call finds nothing to copy and reads its JSON as usual. Each later one returns
        // a clone of that class, whatever its own JSON says, and so repeats its id.
        if (same_id && first)
            return Labeling::clone_label_class(*first);
        first = made;
        return made;
    }
    // The two create() overloads only complete the interface; the classes of these tests are read
    // from JSON.
    std::shared_ptr<Labeling::Label_class> create(
        std::shared_ptr<Labeling::Label_symbol_interface>, const std::string&, const std::string&) const override
    {
        return nullptr;
    }
    std::shared_ptr<Labeling::Label_class> create(
        std::shared_ptr<Labeling::Label_symbol_interface>, const std::string&) const override
    {
        return nullptr;
    }
    // Has to be set before make_layer(), which is where the layer reads its classes.
    bool same_id = false;
    mutable std::shared_ptr<Labeling::Label_class_> first;
};

// The map's label engine is the test's: a recording one, or any other set.
std::shared_ptr<Recording_label_engine> recording_engine;
// Wins over the recording engine when set. It is looked at when the engine is asked for, so a test
// sets it before the layer is bound, and TearDown clears it so that the next test gets its
// recording engine again.
std::shared_ptr<Mr::Label_engine> other_engine;
std::shared_ptr<Mr::Layer_2D> make_label_layer()
{
    return Mr::Graphics_layer::create(nullptr, 1);
}
// Hands out an engine that the test holds as well, so the test can look at what the map and the
// layer do with it.
std::shared_ptr<Mr::Label_engine> make_label_engine(const std::shared_ptr<Mr::Layer_2D>&)
{
    if (other_engine)
        return other_engine;
    return recording_engine;
}

// Works on its own copy of the calls. Updates of classes come after a delay, so a test that is
// looking for other calls leaves them out.
std::vector<std::string> without_updates(std::vector<std::string> calls)
{
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                    [](const std::string& call) { return call.rfind("update class", 0) == 0; }),
        calls.end());
    return calls;
}

// A map whose label layer and engine come from the functions above, and a feature layer over a new
// file with two rows. A test calls make_layer() first and then activate(); in between it may add
// rows or look at the classes.
struct Feature_layer_labels : ::testing::Test
{
    // The creators are shared by the whole process, so the old ones are saved before the test's
    // are installed. They have to be in place before the map is created.
    void SetUp() override
    {
        saved = Mr::map_owned_creators();
        Mr::Map_owned_creators creators = saved;
        creators.label_layer = &make_label_layer;
        creators.label_engine = &make_label_engine;
        Mr::install_map_owned_creators(creators);
        recording_engine = std::make_shared<Recording_label_engine>();
        map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
        map->set_size(256, 256);
        // Holds every point the tests add, from (1, 1) to (8, 8).
        map->set_extent({ 0, 0, 10, 10 });
    }
    // The layer is unbound first, while its engine still exists. The creators and both engine
    // pointers are then put back, as they would otherwise carry over into the next test.
    void TearDown() override
    {
        layer->unbind(true);
        Mr::install_map_owned_creators(saved);
        recording_engine.reset();
        other_engine.reset();
    }
    // Takes the JSON array of label classes as text and sets it in as the value of "labelingInfo".
    void make_layer(const std::string& labeling)
    {
        source = cache->add_feature_source(
            parsed(point_layer_json("Points",
                R"(,"drawingInfo":{"labelingInfo":)" + labeling
                    + R"(,"renderer":{"type":"simple","symbol":)"
                      R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[1,2,3,255],"size":4}}})")),
            0);
        // Rows "a" and "b", whose ids are ids[0] and ids[1] in the tests.
        ids.push_back(source->add_row(point_row(1, 1, "a"), true));
        ids.push_back(source->add_row(point_row(2, 2, "b"), true));
        // The label classes are read here through the factory, so a class the layer refuses makes
        // make_layer() itself fail.
        layer->initialize(source, factory);
    }
    // Labels on and bound: the classes registered from the layer's thread.
    void activate()
    {
        layer->set_labels_enabled(true);
        {
            // The display mutex is held only while the spatial reference is set; the inner block
            // releases it before the layer is bound.
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(source->spatial_reference());
        }
        ASSERT_TRUE(layer->bind(map));
        // bind() returns before the classes are registered, as another thread does that. Without
        // the wait a test could look at the engine's calls too early.
        ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));
    }

    Mr::Map_owned_creators saved;
    std::shared_ptr<Mr::Map> map;
    std::filesystem::path path = geodatabase_test::scratch_path("labelled.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Symbol_factory> factory = std::make_shared<Symbol_factory>();
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    std::vector<std::int64_t> ids;
};

// Follows one source through its whole life: added, shown and given its classes on binding, told
// of row edits while bound, and removed on unbinding.
TEST_F(Feature_layer_labels, its_classes_and_source_reach_the_engine_while_bound_and_go_when_unbound)
{
    make_layer(R"([{"labelExpression":"[NAME]"},{"labelExpression":"[COUNT]"},{"labelExpression":"[DEPTH]"}])");
    // Three expressions go in and two classes are kept.
    ASSERT_EQ(layer->label_classes().size(), 2u);
    const std::int32_t first = layer->label_classes()[0]->id();
    const std::int32_t second = layer->label_classes()[1]->id();
    activate();
    const std::int32_t id = layer->label_source_id();
    // The id is -1 while no source is registered, so the strings below would be wrong with it.
    ASSERT_NE(id, -1);
    // taken_calls() hands over the calls recorded so far and starts afresh, so each check sees
    // only what happened since the one before.
    std::vector<std::string> calls = recording_engine->taken_calls();
    ASSERT_EQ(calls.size(), 4u) << ::testing::PrintToString(calls);
    EXPECT_EQ(calls[0], "add source " + std::to_string(id));
    EXPECT_EQ(calls[1], "show source " + std::to_string(id));
    // With "show source" taken out, the calls after the first are the two classes. They may be
    // added in either order, so both lists are sorted before they are compared.
    calls.erase(calls.begin() + 1);
    std::sort(calls.begin() + 1, calls.end());
    const std::string to = " to " + std::to_string(id);
    std::vector<std::string> classes { "add class " + std::to_string(first) + to,
        "add class " + std::to_string(second) + to };
    std::sort(classes.begin(), classes.end());
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), classes);
    // The engine has to hold the feature layer's own kind of source under this id, not just some
    // source.
    EXPECT_NE(dynamic_cast<Mr::Feature_source_layer::Feature_source_layer_label_data_source*>(
                  recording_engine->sources.at(id).get()),
        nullptr);

    // Row edits reach the engine by key through the source's listener.
    source->update_row(ids[1], point_row(3, 3, "B"));
    // With source 5 and row 2 the call would read "changed 5: 5/2".
    EXPECT_EQ(recording_engine->taken_calls(),
        (std::vector<std::string> { "changed " + std::to_string(id) + ": " + std::to_string(id) + "/"
            + std::to_string(ids[1]) }));

    layer->unbind(true);
    EXPECT_FALSE(layer->label_source_active());
    EXPECT_EQ(layer->label_source_id(), -1);
    calls = recording_engine->taken_calls();
    ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
    // The source goes last, after the two other calls of unbinding.
    EXPECT_EQ(calls[2], "remove source " + std::to_string(id));
    // The listener has gone with the source, so an edit made now must not reach the engine.
    source->update_row(ids[1], point_row(4, 4, "B"));
    EXPECT_TRUE(recording_engine->taken_calls().empty());
}

// Tells apart two kinds of change. Those that decide which rows are labelled ask the engine at
// once, while those that only change how a class is shown wait and are sent together.
TEST_F(Feature_layer_labels, rows_hidden_and_the_definition_expression_relabel_at_once_and_settings_after_a_delay)
{
    make_layer(R"([{"labelExpression":"[NAME]"}])");
    activate();
    // Throws away the calls made by binding.
    recording_engine->taken_calls();
    layer->set_definition_expression("COUNT > 1");
    // There is no waiting here: the call must have been recorded by the time the setter returns.
    EXPECT_EQ(recording_engine->taken_calls(), (std::vector<std::string> { "refresh" }));
    layer->set_feature_hidden(ids[0], true);
    EXPECT_EQ(recording_engine->taken_calls(), (std::vector<std::string> { "refresh" }));
    // No such row, or a selection: no relabelling.
    layer->set_feature_hidden(ids[1] + 100, true);
    // The unknown id lies well past the two rows of the table.
    layer->select_features({ ids[1] }, false);
    EXPECT_TRUE(recording_engine->taken_calls().empty());

    // Visibility, opacity and scales: one update of the class, merged.
    layer->set_opacity(0.5f);
    layer->set_max_scale(100);
    layer->set_visible(false);
    // The update arrives later from its delay. A count of one after three setters shows that they
    // were merged.
    ASSERT_TRUE(eventually([&] { return recording_engine->update_count() == 1; }));
    // The single update carries the state after all three setters. 0.5 has an exact binary form,
    // so float and double compare equal.
    EXPECT_EQ(recording_engine->updates[0].opacity, 0.5);
    EXPECT_FALSE(recording_engine->updates[0].visible);
    // Apart from that update nothing was called, so these settings did not cause a refresh.
    EXPECT_TRUE(without_updates(recording_engine->taken_calls()).empty());
}

// The second class is a clone of the first and brings its id again. The failure comes out of
// initialize(), called within make_layer(), before anything is bound.
TEST_F(Feature_layer_labels, two_classes_of_one_id_fail_the_initialisation)
{
    factory->same_id = true;
    expect_failure([&] { make_layer(R"([{"labelExpression":"[NAME]"},{"labelExpression":"[COUNT]"}])"); }, 3,
        Vexa_runtimecore::Common::facility_map_rendering, "Label class with same id already added");
}

// Here a real engine does the placing and a recording layer stands below it, so the test sees
// which labels are put in and taken out, not which requests the engine gets.
TEST_F(Feature_layer_labels, the_placing_engine_labels_the_shown_rows_and_drops_deleted_and_hidden_ones)
{
    labeling_engine_fixtures::Recording_layer placed;
    const auto engine = Labeling::Placing_label_engine_2D_::create(placed);
    // Set before activate(), so that the layer registers its classes with this engine.
    other_engine = engine;
    make_layer(R"([{"labelExpression":"[NAME]","labelPlacement":"vexaServerPointLabelPlacementAboveRight"}])");
    // Added after the layer was initialised, and it must be labelled like the two earlier rows.
    ids.push_back(source->add_row(point_row(8, 8, "c"), true));
    activate();
    // Returns the "add" calls sorted, as the order of placing does not matter here, and clears
    // every recorded call so that the next check sees only its own pass.
    const auto added = [&] {
        std::vector<std::string> calls;
        for (const auto& call : placed.calls)
            if (call.rfind("add ", 0) == 0)
                calls.push_back(call);
        std::sort(calls.begin(), calls.end());
        placed.calls.clear();
        return calls;
    };
    engine->set_view(std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Vexa_runtimecore::Geometry::Envelope_2D(0, 0, 10, 10)), 1000.0f, 0.05, 0.0f, 0));
    // The pass runs within this call, so its results can be checked on the next line without
    // waiting.
    engine->process();
    EXPECT_EQ(added(), (std::vector<std::string> { "add a", "add b", "add c" }));

    // A deleted row loses its label at the next pass, a hidden one too.
    source->delete_rows({ ids[2] }, true);
    engine->process();
    // Exactly one removal: the label of "c" goes, and those of "a" and "b" stay.
    EXPECT_EQ(std::count_if(placed.calls.begin(), placed.calls.end(),
                  [](const std::string& call) { return call.rfind("remove ", 0) == 0; }),
        1);
    // Clears the removal just counted, so that the next count is that of the hidden row alone.
    placed.calls.clear();
    layer->set_feature_hidden(ids[0], true);
    ASSERT_EQ(layer->hidden_ids().count(ids[0]), 1u);
    // Hiding a row only queues work for the engine; the label itself goes in the next process().
    EXPECT_TRUE(engine->has_pending_commands());
    engine->process();
    EXPECT_EQ(std::count_if(placed.calls.begin(), placed.calls.end(),
                  [](const std::string& call) { return call.rfind("remove ", 0) == 0; }),
        1) << ::testing::PrintToString(placed.calls);
    // TearDown runs after this test's local variables are gone. Unbinding here and running one
    // more pass lets the engine finish its removals while the recording layer still exists.
    layer->unbind(true);
    engine->process();
}

} // namespace Feature_source_layer_labels_test
