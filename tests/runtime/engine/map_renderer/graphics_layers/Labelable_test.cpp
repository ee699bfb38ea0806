// A graphics layer as a label source: its classes registered with a label
// engine while labels are on and the layer bound, the layer's settings
// carried by the engine's copies, and refreshes merged on the graphics
// stack's clock.

#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/labeling_info_json.h"

#include "../../labeling/engine/engine_fixtures.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/classes/label_class_json.h"
#include "labeling/placement/Placing_label_engine_2D_.h"
#include "local_view_map.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "recording_label_engine.h"

#include "support/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Labelable_test {

using test_support::eventually;

namespace Labeling = Vexa_runtimecore::Labeling;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Graphics_layers_test_support::Recording_label_engine;
using Label_symbol = Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>;

// The graphics stack's clock, in milliseconds, moved by the tests only.
std::atomic<std::int64_t> clock_ms { 0 };
// Tests store the clock on their own thread while other threads may be reading it through this
// function, hence the atomic.
std::int64_t test_ticks()
{
    return clock_ms.load();
}

// A graphics layer whose label engine is the test's: a recording one, or
// any other given.
class Labelled_layer : public Mr::Graphics_layer
{
public:
    Labelled_layer()
        : Mr::Graphics_layer(nullptr, 1)
    { }
    // Shared, so that a test can keep the recorder beyond the layer's life and still read its
    // counts.
    std::shared_ptr<Recording_label_engine> engine = std::make_shared<Recording_label_engine>();
    // Null unless a test sets it. Set it before the layer is enabled and bound, or the recorder
    // gets the registration instead.
    std::shared_ptr<Labeling::Label_engine<2>> other_engine;

protected:
    std::shared_ptr<Labeling::Label_engine<2>> label_engine() override
    {
        if (other_engine)
            return other_engine;
        return engine;
    }
};

// Makes a new class with a symbol of its own on every call. The fixture relies on the ids
// differing, because a layer refuses a second class of an id it already has.
std::shared_ptr<Labeling::Label_class_> label_class()
{
    return std::make_shared<Labeling::Label_class_>(std::make_shared<Label_symbol>(), "[NAME]");
}

// Long enough for a thread that should not act to have acted.
void let_threads_run()
{
    // A check after this wait shows only that nothing happened within 30 ms of real time. Anything
    // that must happen is polled with eventually() instead.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

class Labelable_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is a global shared by the tests, and an earlier one may have left it at 1000
        // or 2000. It goes back to zero before it becomes the counter's source.
        clock_ms = 0;
        // The clock counts milliseconds, so there are 1000 ticks to a second.
        Mr::Performance_counter::set_source(&test_ticks, 1000);
        first->set_opacity(0.5f);
        layer->add_label_class(first);
        layer->add_label_class(second);
    }
    // The source is static and outlives the fixture. Left in place, it would have later tests in
    // this process running on a clock that stands still.
    void TearDown() override { Mr::Performance_counter::reset_source(); }

    // Enabled and bound, with both classes registered.
    void activate() { activate_with(2); }
    // Enabled and bound, with this many classes registered.
    void activate_with(std::size_t classes)
    {
        // Labels go on before the layer is bound, so the binding is what registers the source. The
        // registration is polled because it may not be finished when add_layer returns.
        layer->set_labels_enabled(true);
        map->add_layer(layer);
        ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));
        // By now the engine must hold exactly the layer's classes, so this also catches a class
        // added or lost before the binding.
        EXPECT_EQ(engine().classes.size(), classes);
    }
    // The reference lives only as long as the layer's engine does. A test that drops the layer
    // takes its own shared pointer first.
    Recording_label_engine& engine() { return *layer->engine; }

    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(200);
    std::shared_ptr<Labelled_layer> layer = std::make_shared<Labelled_layer>();
    std::shared_ptr<Labeling::Label_class_> first = label_class();
    std::shared_ptr<Labeling::Label_class_> second = label_class();
};

TEST_F(Labelable_fixture, binding_an_enabled_layer_registers_its_source_and_classes)
{
    activate();
    const std::int32_t id = layer->label_source_id();
    EXPECT_EQ(id, 1);
    // Taking the calls also empties the log, so each later comparison sees only what came after
    // the previous one.
    const auto calls = engine().taken_calls();
    // One call adds the source, one shows it, and one more comes for each of the two classes.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "add source 1");
    EXPECT_EQ(calls[1], "show source 1");
    // Finding the text at position 0 checks the prefix only, since the class id that follows is
    // not known beforehand.
    EXPECT_EQ(calls[2].rfind("add class ", 0), 0u);
    EXPECT_NE(calls[2].find(" to 1"), std::string::npos);

    // Graphics changes reach the engine through the source's listener.
    const auto graphic = layer->add_graphic(Mr::Graphic_2D::create(
        std::make_shared<Mr::Simple_marker_symbol>(), std::make_shared<Vexa_runtimecore::Geometry::Point>(5, 5)));
    // The call is expected at once, without moving the clock: a change of graphics does not wait
    // for the merged refresh.
    EXPECT_EQ(engine().taken_calls(), (std::vector<std::string> { "changed 1: 1/" + std::to_string(graphic) }));
    layer->notify(Mr::Labelable<2>::data_changed);
    EXPECT_EQ(engine().taken_calls(), (std::vector<std::string> { "refresh" }));
}

TEST_F(Labelable_fixture, three_visibility_changes_within_100_ms_give_one_update_per_class)
{
    activate();
    // Drops the calls of the registration.
    engine().taken_calls();
    layer->set_visible(false);
    clock_ms = 30;
    layer->set_visible(true);
    clock_ms = 60;
    layer->set_visible(false);
    clock_ms = 99;
    let_threads_run();
    // Three changes have been made and 99 ms have passed since the first one, so the refresh is
    // not yet due.
    EXPECT_EQ(engine().update_count(), 0u);
    clock_ms = 100;
    // The 100 ms count from the first change at 0, not from the last at 60. Two classes give two
    // updates, where unmerged changes would give six.
    ASSERT_TRUE(eventually([&] { return engine().update_count() == 2; }));
    // Waits once more, so that a surplus update arriving late would still be counted.
    let_threads_run();
    ASSERT_EQ(engine().update_count(), 2u);
    // The copies carry the state at the time of the refresh: hidden.
    for (const auto& update : engine().updates)
        EXPECT_FALSE(update.visible);

    // A later change starts a new refresh.
    layer->set_opacity(0.25f);
    // The opacity changed at 100, so its refresh is due by 200. The count runs on from the earlier
    // two updates to four.
    clock_ms = 250;
    EXPECT_TRUE(eventually([&] { return engine().update_count() == 4; }));
}

TEST_F(Labelable_fixture, disabled_or_unbound_layers_make_no_engine_call)
{
    // First half: the layer is bound but its labels are still off.
    map->add_layer(layer);
    layer->set_visible(false);
    layer->set_min_scale(1000);
    // Far past the 100 ms delay, so a refresh wrongly started by the changes above would have run
    // by now.
    clock_ms = 1000;
    let_threads_run();
    EXPECT_TRUE(engine().taken_calls().empty());
    EXPECT_FALSE(layer->label_source_active());

    // Second half: labels go on only after the layer has left the map, so it is enabled but
    // unbound.
    map->remove_layer_at(0);
    layer->set_labels_enabled(true);
    layer->set_visible(true);
    clock_ms = 2000;
    let_threads_run();
    EXPECT_TRUE(engine().taken_calls().empty());
    // An id of -1 stands for a layer without a registered source.
    EXPECT_EQ(layer->label_source_id(), -1);
}

TEST_F(Labelable_fixture, unbinding_removes_classes_and_source_and_binding_again_uses_a_new_id)
{
    activate();
    engine().taken_calls();
    map->remove_layer_at(0);
    const auto calls = engine().taken_calls();
    ASSERT_EQ(calls.size(), 3u);
    // Both classes must go before the source they belong to. Which of the two goes first is left
    // open.
    EXPECT_EQ(calls[0].rfind("remove class ", 0), 0u);
    EXPECT_EQ(calls[1].rfind("remove class ", 0), 0u);
    EXPECT_EQ(calls[2], "remove source 1");
    EXPECT_EQ(layer->label_source_id(), -1);
    EXPECT_TRUE(engine().classes.empty());
    EXPECT_TRUE(engine().sources.empty());
    // Changes of an unregistered source stay with it.
    layer->add_graphic(Mr::Graphic_2D::create());
    EXPECT_TRUE(engine().taken_calls().empty());

    map->add_layer(layer);
    ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));
    // The id of the removed source is not used again. The layer kept its own classes, so both are
    // registered anew.
    EXPECT_EQ(layer->label_source_id(), 2);
    EXPECT_EQ(engine().classes.size(), 2u);

    // The layer is still on the map here: switching labels off is enough to unregister it.
    layer->set_labels_enabled(false);
    EXPECT_FALSE(layer->label_source_active());
    EXPECT_TRUE(engine().classes.empty());
}

TEST_F(Labelable_fixture, engine_copies_carry_the_layers_opacity_visibility_and_scale_range)
{
    layer->set_opacity(0.5f);
    // Replaces the 0.5 given in SetUp. The copy must then have 0.5 × 0.8 = 0.4, which is exact
    // because halving a double loses no digits.
    first->set_opacity(0.8);
    second->set_opacity(std::numeric_limits<double>::quiet_NaN());
    layer->set_min_scale(50000);
    layer->set_max_scale(1000);
    // The settings come before the binding, so the copies must have them from registration on,
    // without any refresh.
    activate();
    const auto& copy = *engine().classes.at(first->id());
    EXPECT_EQ(copy.opacity(), 0.4);
    EXPECT_EQ(copy.min_scale(), 50000);
    EXPECT_EQ(copy.max_scale(), 1000);
    EXPECT_TRUE(copy.labels_visible());
    // A NaN opacity counts as opaque; the master copy keeps its own.
    EXPECT_EQ(engine().classes.at(second->id())->opacity(), 0.5);
    EXPECT_EQ(first->opacity(), 0.8);

    // A layer opacity of NaN (from a service's JSON) shows opaque labels.
    layer->set_opacity(std::numeric_limits<float>::quiet_NaN());
    clock_ms = 100;
    ASSERT_TRUE(eventually([&] { return engine().update_count() == 2; }));
    for (const auto& update : engine().updates) {
        EXPECT_TRUE(update.visible);
        // With the layer's NaN taken as 1, the first class shows its own 0.8 and the second,
        // itself NaN, shows 1. The id picks the value because the updates may come in either
        // order.
        EXPECT_EQ(update.opacity, update.class_id == first->id() ? 0.8 : 1.0);
    }
}

TEST_F(Labelable_fixture, a_class_of_an_id_already_added_is_refused)
{
    // Caught by hand rather than with EXPECT_THROW, since the message is checked as well.
    try {
        layer->add_label_class(first);
        FAIL() << "a second class of one id was taken";
    } catch (const Vexa_runtimecore::Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Label class with same id already added");
    }
    // Also shows that the refused class left the layer with two, the number activate() expects.
    activate();
    engine().taken_calls();
    auto third = label_class();
    layer->add_label_class(third);
    // A class added to an active layer is registered straight away, with the clock standing still.
    EXPECT_EQ(
        engine().taken_calls(), (std::vector<std::string> { "add class " + std::to_string(third->id()) + " to 1" }));
}

TEST_F(Labelable_fixture, a_layer_destroyed_while_a_refresh_waits_is_never_called_back)
{
    activate();
    // Starts a refresh that cannot fall due, since the clock stays at 0 until the end of the test.
    layer->set_visible(false);
    map->remove_layer_at(0);
    map->add_layer(layer);
    ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));
    // Starts a refresh for the new binding as well, so one is waiting when the layer goes.
    layer->set_opacity(0.3f);
    const auto engine_kept = layer->engine;
    const std::size_t before = engine_kept->update_count();
    // The map holds the layer too, so both pointers have to go before the layer is destroyed.
    map.reset();
    layer.reset();
    // Makes whatever was still waiting overdue. A callback into the destroyed layer would now show
    // up as an update or a crash.
    clock_ms = 500;
    let_threads_run();
    EXPECT_EQ(engine_kept->update_count(), before);
}

TEST_F(Labelable_fixture, hostile_labeling_info_stays_bounded)
{
    // Ten thousand classes with scales far past any map's, read as a
    // service's layer JSON gives them.
    for (int i = 0; i < 10000; ++i) {
        const auto read = Labeling::create_label_class_from_json(
            R"({"labelExpression":"[NAME]","minScale":1e308,"maxScale":-1e308,"where":"RANK > )" + std::to_string(i)
                + R"(","symbol":{"type":"vexaTS","font":{"size":1e30}}})",
            std::make_shared<Label_symbol>());
        ASSERT_TRUE(read);
        layer->add_label_class(read);
    }
    layer->set_opacity(std::numeric_limits<float>::quiet_NaN());

    layer->set_labels_enabled(true);
    map->add_layer(layer);
    ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));
    // The ten thousand read here and the two from SetUp.
    EXPECT_EQ(engine().classes.size(), 10002u);
    for (const auto& [id, copy] : engine().classes)
        ASSERT_TRUE(copy->opacity() >= 0 && copy->opacity() <= 1) << id;
}

TEST_F(Labelable_fixture, labeling_info_json_adds_the_valid_classes_or_none)
{
    const std::string valid = R"({"labelExpression":"[NAME]","symbol":{"type":"vexaTS","font":{"size":9}}})";
    const struct {
        std::string json;
        std::size_t added;
    } cases[] = {
        { "", 0 },
        { R"({"labelingInfo":[]})", 0 },
        { "[]", 0 },
        // Entries without expression, not objects or null are skipped.
        { "[" + valid + R"(,{"labelExpression":""},7,null,[1],)" + valid + "]", 2 },
        // A CIM text symbol reads as well as "vexaTS".
        { R"([{"labelExpression":"[NAME]","symbol":{"type":"CIMTextSymbol","height":9}}])", 1 },
    };
    // Starts with the two classes from SetUp, as the total is compared with what the engine holds
    // at the end.
    std::size_t total = 2;
    for (const auto& c : cases) {
        const auto added = Mr::add_label_classes_from_json(*layer, c.json);
        EXPECT_EQ(added.size(), c.added) << c.json;
        for (const auto& label_class : added)
            EXPECT_TRUE(label_class->is_valid()) << c.json;
        total += added.size();
    }
    // Ending inside the array: the reader's error, and not even the first
    // class is added.
    EXPECT_ANY_THROW(Mr::add_label_classes_from_json(*layer, "[" + valid + ","));
    // 2 + 2 + 1 makes five classes. A sixth would mean that the broken array had left its first
    // class behind.
    activate_with(total);
}

TEST_F(Labelable_fixture, hostile_labeling_info_json_stays_bounded)
{
    std::string json = "[";
    for (int i = 0; i < 10000; ++i)
        json += std::string(i ? "," : "") + R"({"labelExpression":"[NAME]","minScale":1e308,"maxScale":-1e308,)"
            + R"("where":"RANK > )" + std::to_string(i) + R"(","symbol":{"type":"vexaTS","font":{"size":1e30}}})";
    json += "]";
    EXPECT_EQ(Mr::add_label_classes_from_json(*layer, json).size(), 10000u);
    layer->set_opacity(std::numeric_limits<float>::quiet_NaN());
    activate_with(10002);
    for (const auto& [id, copy] : engine().classes)
        ASSERT_TRUE(copy->opacity() >= 0 && copy->opacity() <= 1) << id;
    // A malformed entry refuses the whole array.
    EXPECT_ANY_THROW(Mr::add_label_classes_from_json(*layer, R"([{"labelExpression":"[NAME]"},{"where":]])"));
}

TEST(Graphics_layer_labels, hiding_the_layer_completes_its_waiting_hit_tests)
{
    auto map = Graphics_layers_test_support::local_view_map(200);
    auto layer = Mr::Graphics_layer::create(nullptr, 1);
    map->add_layer(layer);
    // Atomic, as the callback may run on another thread than the one polling it.
    std::atomic<int> completed { 0 };
    layer->hit_test_async(
        Mr::Hit_query { { 100, 100 } }, [&](const std::shared_ptr<Mr::Hit_test_request>&) { ++completed; }, 1);
    // An opacity change alters the layer as well but must leave the hit test waiting. Only hiding
    // the layer completes it.
    layer->set_opacity(0.5f);
    let_threads_run();
    EXPECT_EQ(completed.load(), 0);
    layer->set_visible(false);
    EXPECT_TRUE(eventually([&] { return completed.load() == 1; }));
}

TEST(Graphics_layer_labels, the_placing_engine_labels_the_visible_graphics_of_a_bound_layer)
{
    labeling_engine_fixtures::Recording_layer labels;
    const auto engine = Labeling::Placing_label_engine_2D_::create(labels);
    auto map = Graphics_layers_test_support::local_view_map(200);
    auto layer = std::make_shared<Labelled_layer>();
    // Set before the binding, so the source registers with the placing engine and the recorder
    // stays unused.
    layer->other_engine = engine;
    auto named = [&](double x, double y, const std::string& name) {
        auto graphic
            = Mr::Graphic_2D::create(std::make_shared<Mr::Simple_marker_symbol>(0, 4.0f, Mr::Color(0, 0, 0, 255)),
                std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y));
        graphic->set_attribute("NAME", Mr::Variant(name));
        return layer->add_graphic(graphic);
    };
    named(40, 40, "ONE");
    const auto two = named(150, 150, "TWO");
    // This point lies inside the view set below, so only its visibility can keep its label away.
    layer->set_graphic_visible(named(100, 20, "HIDDEN"), false);
    auto c = label_class();
    c->set_placement(8);
    c->set_conflict_buffer(0);
    layer->add_label_class(c);
    layer->set_labels_enabled(true);
    map->add_layer(layer);
    ASSERT_TRUE(eventually([&] { return layer->label_source_active(); }));

    // The view spans 0 to 200 both ways and holds all three points.
    engine->set_view(std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Vexa_runtimecore::Geometry::Envelope_2D(0, 0, 200, 200)), 1000.0f, 1.0, 0.0f, 0));
    engine->process();
    std::vector<std::string> added;
    // Keeps only the additions, since the pass may record calls of other kinds too.
    for (const auto& call : labels.calls)
        if (call.rfind("add ", 0) == 0)
            added.push_back(call);
    EXPECT_EQ(added, (std::vector<std::string> { "add ONE", "add TWO" }));

    // A removed graphic loses its label at the next pass.
    labels.calls.clear();
    layer->remove_graphic(two);
    engine->process();
    // Exactly one call: the label of the graphic that stays is neither removed nor added again.
    ASSERT_EQ(labels.calls.size(), 1u);
    EXPECT_EQ(labels.calls[0].rfind("remove ", 0), 0u);
}

} // namespace Labelable_test
