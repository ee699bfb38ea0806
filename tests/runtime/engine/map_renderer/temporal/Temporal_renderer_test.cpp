// The temporal renderer alone: the symbol it gives an observation, its JSON,
// its clone, and that the factory makes it while renderer JSON does not.

#include "map_renderer/temporal/Temporal_renderer.h"

#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/temporal/Observation_ager.h"
#include "map_renderer/temporal/Temporal_renderer_engine.h"

#include "recording_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Temporal_renderer_test {

namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Temporal_renderer;
using Mr::Variant;
using Temporal_test_support::Recording_renderer;

// Replaces the symbol of every observation it ages and writes the time down.
class Replacing_ager : public Mr::Observation_ager
{
public:
    // Replaces the symbol through the reference it is given, so a test sees from the returned
    // symbol alone whether ageing took place.
    void age(const Mr::Graphic_base&, std::shared_ptr<Mr::Symbol>& symbol, const Mr::Time_extent&,
        std::int64_t time) const override
    {
        symbol = aged;
        last_time = time;
    }
    std::string to_json() const override { return R"({"ager":1})"; }

    // A fill, where the other renderers here give markers, so it cannot be mistaken for one of
    // theirs.
    std::shared_ptr<Mr::Symbol> aged = Mr::create_symbol(Mr::Symbol_type::simple_fill);
    // Mutable because age() is const. The start value -1 means not called: a negative time is
    // never aged, so no proper call can write it.
    mutable std::int64_t last_time = -1;
};

// Each renderer gets a symbol created for it, so comparing symbol pointers tells which renderer
// answered, even though all of them are simple markers.
std::shared_ptr<Recording_renderer> recording(const char* json)
{
    return std::make_shared<Recording_renderer>(Mr::create_symbol(Mr::Symbol_type::simple_marker), json);
}

TEST(Temporal_renderer, symbols_come_from_the_observation_latest_and_ager_in_that_order)
{
    const auto renderer = Temporal_renderer::create();
    const auto own = Mr::create_symbol(Mr::Symbol_type::simple_marker);
    const auto graphic = Mr::Graphic_2D::create(own, std::make_shared<Geometry::Point>(1, 1));
    // The mark is set by hand, since no layer or engine takes part in this test.
    graphic->set_attribute("latest", Variant(true));
    graphic->set_attribute("t", Variant(std::int64_t { 5 }));
    // A null graphic is accepted and gives a null symbol.
    EXPECT_EQ(renderer->symbol_for_attributes(nullptr), nullptr);
    // Without an observation renderer a graphic keeps its own symbol, even
    // as the latest.
    renderer->set_latest_observation_renderer(recording("{}"));
    EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), own);

    const auto observations = recording("{}");
    const auto latest = recording("{}");
    const auto ager = std::make_shared<Replacing_ager>();
    renderer->set_observation_renderer(observations);
    renderer->set_latest_observation_renderer(latest);
    renderer->set_observation_ager(ager);
    renderer->set_time_field("t");
    // The latest is not aged, and keeps its mark for the next build.
    EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), latest->symbol());
    EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), latest->symbol());
    // Still -1 after two symbols were given, so the ager was passed over, not merely overruled by
    // the latest renderer.
    EXPECT_EQ(ager->last_time, -1);

    graphic->remove_attribute("latest");
    // Without the mark the observation renderer's symbol goes through the ager, which puts its own
    // in place. The time it receives, 5, was read from the attribute named by the time field.
    EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), ager->aged);
    EXPECT_EQ(ager->last_time, 5);
    // A layer that keeps its latest set apart says so itself.
    EXPECT_EQ(renderer->symbol_for_observation(graphic.get(), true), latest->symbol());

    // A negative time, a time that is no number or no time field: not aged.
    ager->last_time = -1;
    // For the time -1 the recorded time could not show a call, as it would be -1 either way; the
    // unchanged symbol is what proves that the ager was skipped.
    for (const Variant& time : { Variant(std::int64_t { -1 }), Variant("soon") }) {
        graphic->set_attribute("t", time);
        EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), observations->symbol());
    }
    graphic->set_attribute("t", Variant(std::int64_t { 5 }));
    // The graphic has a usable time again, so only the empty field name can be what switches
    // ageing off.
    renderer->set_time_field("");
    EXPECT_EQ(renderer->symbol_for_attributes(graphic.get()), observations->symbol());
    EXPECT_EQ(ager->last_time, -1);
}

TEST(Temporal_renderer, rows_get_no_symbol_and_no_field_is_read)
{
    const auto renderer = Temporal_renderer::create();
    renderer->set_observation_renderer(recording("{}"));
    // The result points to a symbol pointer: the outer one is valid and the symbol it leads to is
    // null. A caller has to check both levels.
    const auto* symbol = renderer->symbol_for_row({}, {});
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(*symbol, nullptr);
    EXPECT_FALSE(renderer->uses_field(""));
    // Neither field is set on the renderer here; the answer is no for the empty name as well as
    // for a list of names.
    EXPECT_FALSE(renderer->uses_any_field({ "t", "track" }));
    const auto extent = renderer->symbols_extent();
    EXPECT_EQ(extent.xmin, 0);
    EXPECT_EQ(extent.xmax, 0);
}

TEST(Temporal_renderer, json_holds_the_members_in_their_order_and_is_empty_without_them)
{
    const auto renderer = Temporal_renderer::create();
    EXPECT_EQ(renderer->write_json(), "{}");
    // The members are set in another order than they are written, so the expected text proves a
    // fixed order: ager, latest, lines, observations. The observation renderer goes under the
    // plain key "renderer".
    renderer->set_observation_renderer(recording(R"({"type":"o"})"));
    renderer->set_track_lines_renderer(recording(R"({"type":"t"})"));
    renderer->set_latest_observation_renderer(recording(R"({"type":"l"})"));
    renderer->set_observation_ager(std::make_shared<Replacing_ager>());
    EXPECT_EQ(renderer->write_json(),
        R"({"observationAger":{"ager":1},"latestObservationRenderer":{"type":"l"},)"
        R"("trackLinesRenderer":{"type":"t"},"renderer":{"type":"o"}})");
    // A member that writes nothing leaves its key out.
    renderer->set_track_lines_renderer(recording(""));
    // Only the key is searched for, as a key followed by no value would make the JSON invalid.
    EXPECT_EQ(renderer->write_json().find("trackLinesRenderer"), std::string::npos);
}

TEST(Temporal_renderer, a_clone_shares_the_members_and_copies_the_settings_but_no_engine)
{
    const auto renderer = Temporal_renderer::create();
    renderer->set_observation_renderer(recording("{}"));
    renderer->set_latest_observation_renderer(recording("{}"));
    renderer->set_track_lines_renderer(recording("{}"));
    renderer->set_observation_ager(std::make_shared<Replacing_ager>());
    renderer->set_track_id_field("track");
    renderer->set_rotation_expression("[heading]");
    // The source is set on a layer so that it has an engine; otherwise the clone's missing engine
    // would prove nothing.
    const auto layer = Mr::Graphics_layer::create(nullptr, 1);
    layer->set_renderer(renderer);
    ASSERT_NE(renderer->engine(), nullptr);
    // The engine copies the layer's into these at every update.
    renderer->set_time_field("t");
    renderer->set_time_extent({ 3, 9 });

    const auto clone = std::dynamic_pointer_cast<Temporal_renderer>(renderer->clone());
    ASSERT_NE(clone, nullptr);
    // The getters are compared as pointers, so the clone must hold the same member objects. A
    // change made to one of them later shows through both renderers.
    EXPECT_EQ(clone->observation_renderer(), renderer->observation_renderer());
    EXPECT_EQ(clone->latest_observation_renderer(), renderer->latest_observation_renderer());
    EXPECT_EQ(clone->track_lines_renderer(), renderer->track_lines_renderer());
    EXPECT_EQ(clone->observation_ager(), renderer->observation_ager());
    EXPECT_EQ(clone->track_id_field(), "track");
    EXPECT_EQ(clone->time_field(), "t");
    EXPECT_EQ(clone->time_extent(), (Mr::Time_extent { 3, 9 }));
    EXPECT_EQ(clone->rotation_expression(), "[heading]");
    // An engine belongs to the layer its renderer is set on, and the clone is on none yet.
    EXPECT_EQ(clone->engine(), nullptr);
}

TEST(Temporal_renderer, set_on_a_second_layer_it_leaves_the_first)
{
    const auto renderer = Temporal_renderer::create();
    renderer->set_track_id_field("track");
    const auto first = Mr::Graphics_layer::create(nullptr, 1);
    const auto second = Mr::Graphics_layer::create(nullptr, 1);
    first->set_renderer(renderer);
    second->set_renderer(renderer);
    // Fetched after the second set_renderer, so this is the second layer's engine; fetched earlier
    // it would be the first's.
    const auto engine = renderer->engine();
    auto graphic = Mr::Graphic_2D::create(nullptr, std::make_shared<Geometry::Point>(1, 1));
    graphic->set_attribute("track", Variant("a"));
    // The first layer tells no engine; the second its own.
    first->add_graphic(graphic->clone());
    // The graphic has a track id and would be counted if the first layer still reported its edits
    // to this engine.
    EXPECT_EQ(engine->track_count(), 0u);
    second->add_graphic(graphic);
    EXPECT_EQ(engine->track_count(), 1u);
    // Leaving the first layer again does not take the second's engine.
    first->set_renderer(nullptr);
    // The same engine object with its track still in it: leaving a layer that the renderer no
    // longer serves must not detach or empty the current one.
    EXPECT_EQ(renderer->engine(), engine);
    EXPECT_EQ(engine->track_count(), 1u);
}

TEST(Temporal_renderer, the_factory_makes_one_for_kind_5_and_renderer_json_never_does)
{
    Mr::initialize_map_renderer();
    const auto made = Mr::Renderer::create(Mr::Renderer::temporal);
    ASSERT_NE(std::dynamic_pointer_cast<Temporal_renderer>(made), nullptr);
    // The number is spelled out, so a renumbering of the kinds fails here even if the enumerator
    // keeps its name.
    EXPECT_EQ(made->kind(), 5);
    EXPECT_EQ(made->write_json(), "{}");
    // JSON that names this type gives a null renderer, not an exception, so a temporal renderer
    // cannot be restored from text this way.
    EXPECT_EQ(Mr::Renderer::create_from_json_text(R"({"type":"temporal"})"), nullptr);
}

} // namespace Temporal_renderer_test
