// Recognizers reading the evaluator set that a built-in style builds over a
// fixture route: the stops and the departure of a real leg.

#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/build_evaluators.h"
#include "network_analyst/directions/recognition/Depart_recognizer.h"
#include "network_analyst/directions/recognition/Recognition_manager.h"
#include "network_analyst/directions/recognition/Stop_recognizer.h"
#include "network_analyst/directions/recognition/Time_zone_recognizer.h"
#include "network_analyst/directions/recognition/create_recognizers.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Real_leg_recognition_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

// Owns everything a recognizer reads from. Members are destroyed in reverse order, so the manager
// goes first, before the style, settings and route it was built from; keep it declared last.
struct Real_leg
{
    explicit Real_leg(const char* style_name = "NA Plenar");

    std::unique_ptr<fixture_route::Loaded_route> route;
    Na::Route_settings settings;
    std::unique_ptr<Na::Directions_style_config> style;
    std::unique_ptr<Na::Evaluators_manager> manager;
};

Real_leg::Real_leg(const char* style_name)
{
    route = fixture_route::load_route("real_leg_recognition", std::string(DIRECTIONS_ROUTE_FIXTURES) + "/forks.json");
    // The traversal holds the costs of Minutes alone: here they are lengths.
    Gdb::Transportation_network_definition definition = route->streets.network->definition();
    // The definition is a local copy, so these changes leave the fixture's own network as it was.
    // They take effect only through the second network, built from the copy over the same
    // database.
    definition.attributes.at(0).units = Gdb::meters_units;
    definition.directions.length_attribute_name = "Minutes";
    const auto network = std::make_shared<Gdb::Transportation_network>(route->streets.network->database(), definition);
    // Time, impedance and length all name the one attribute whose costs the traversal holds.
    settings.directions_time_attribute_name = "Minutes";
    settings.impedance_attribute_name = "Minutes";
    settings.stops = route->stops;
    style = Na::select_builtin_style(style_name);
    // The settings must be complete by now, since both the building and the priming of the
    // evaluators take them. Priming here hands each test evaluators that are already tied to the
    // route's traversal.
    manager = Na::build_evaluators(settings, network, *style);
    manager->prime(*route->traversal, settings, 0, 1, { 0, 1 }, false, 0.0, 0.0);
}

TEST(Recognizers, read_the_evaluators_of_a_real_leg)
{
    Real_leg leg;
    const auto& route = leg.route;
    const auto& manager = leg.manager;
    // The evaluators come from the manager inside leg, which is declared earlier and so outlives
    // data.
    Na::Recognition_data data(manager->evaluators(), manager->name_fields(), {});

    Na::Stop_recognizer stops(1);
    Na::Depart_recognizer depart(2, "Intersection", 1609.344);
    Na::Time_zone_recognizer time_zone(3);
    // The order matters: each recognizer appends to the same list, so at element 0 the stop's item
    // comes ahead of the departure's, as the expected list has it.
    std::vector<Na::Maneuver_recognizer*> recognizers { &stops, &depart, &time_zone };
    // All three must accept the evaluators, even the time zone recognizer, which then finds
    // nothing.
    for (Na::Maneuver_recognizer* recognizer : recognizers)
        ASSERT_TRUE(recognizer->prepare(data));
    const auto count = static_cast<std::int32_t>(route->traversal->elements.size());
    // Read after prepare, the stop recognizer's count must equal the number of traversal elements,
    // or the last stop would be looked for at the wrong element.
    ASSERT_EQ(stops.element_count(), count);
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (std::int32_t i = 0; i < count; ++i) {
        // A new list for each element, so that every item found can be paired with the index i it
        // was recognized at.
        Na::Recognized_items items;
        for (Na::Maneuver_recognizer* recognizer : recognizers)
            recognizer->recognize(i, data, items);
        for (const auto& item : items)
            found.emplace_back(i, item->item_class);
    }
    for (Na::Maneuver_recognizer* recognizer : recognizers)
        recognizer->finish();
    // The start and the departure at the first element, the end at the
    // last; no time zones.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected { { 0, 1 }, { 0, 8 }, { count - 1, 5 } };
    // Comparing the complete list also rejects surplus items, such as a second start or a time
    // zone change.
    EXPECT_EQ(found, expected);
}

TEST(Recognizers, of_a_builtin_style_over_a_real_leg)
{
    Real_leg leg;
    const Na::Typed_recognizers recognizers
        = Na::create_recognizers(leg.style->recognizers, leg.manager->evaluators(), Gdb::meters_units);
    // Each recognizer entry of the style must yield one recognizer; none may be dropped on the
    // way.
    EXPECT_EQ(recognizers.size(), leg.style->recognizers.size());
    Na::Recognition_data data(leg.manager->evaluators(), leg.manager->name_fields(), {});
    // Here a false from prepare is no failure: that recognizer is left out and gets neither
    // recognize nor finish. The pointers are borrowed from recognizers, which must stay alive
    // until the loops are done.
    std::vector<Na::Maneuver_recognizer*> active;
    for (const auto& typed : recognizers)
        if (typed.second->prepare(data))
            active.push_back(typed.second.get());
    EXPECT_FALSE(active.empty());
    std::vector<std::int32_t> classes;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(leg.route->traversal->elements.size()); ++i) {
        Na::Recognized_items items;
        for (Na::Maneuver_recognizer* recognizer : active)
            recognizer->recognize(i, data, items);
        for (const auto& item : items)
            classes.push_back(item->item_class);
    }
    for (Na::Maneuver_recognizer* recognizer : active)
        recognizer->finish();
    // The start and the departure first, and one end.
    ASSERT_GE(classes.size(), 3u);
    // Fixed positions hold only if the style lists its stop recognizer before the departure one
    // and no other recognizer adds an item ahead of them.
    EXPECT_EQ(classes[0], 1);
    EXPECT_EQ(classes[1], 8);
    // The end is counted instead of located, because other recognizers of the style may add items
    // around it.
    EXPECT_EQ(std::count(classes.begin(), classes.end(), 5), 1);
}

// Each built-in style's recognizers, conflict rules and instructions
// configure over the evaluators of a real leg, and its run opens with the
// header and closes with the footer of the style's stop instructions.
TEST(Recognition_manager, runs_the_builtin_styles_over_a_real_leg)
{
    const std::pair<const char*, const char*> styles[]
        = { { "NA Plenar", "Maneuver" }, { "NA Navigation", "mobManeuver" }, { "NA Campus", "campusManeuver" } };
    for (const auto& [name, prefix] : styles) {
        // A new leg for each style, because the evaluators are built from the style's
        // configuration.
        Real_leg leg(name);
        Na::Recognition_data data(leg.manager->evaluators(), leg.manager->name_fields(), {});
        Na::Recognition_manager manager;
        // Configuring needs the primed evaluators in data and has to precede run.
        manager.configure(*leg.style, data, Gdb::meters_units);
        EXPECT_EQ(manager.style_id(), name);
        const auto lists = manager.run(data);
        ASSERT_EQ(lists.size(), leg.route->traversal->elements.size()) << name;
        // Flattens the lists in element order, so front and back are the first and last items of
        // the whole leg. The pointers are borrowed from lists.
        std::vector<const Na::Recognized_item*> items;
        for (const auto& list : lists)
            for (const auto& item : list) {
                EXPECT_FALSE(item->string_id.empty()) << name;
                items.push_back(item.get());
            }
        // Guards front and back, which are undefined on an empty vector, and makes sure that
        // header and footer are two separate items.
        ASSERT_GE(items.size(), 2u) << name;
        // The prefix picks the style's own wording: "mobManeuver" gives "mobManeuverHeader" here
        // and "mobManeuverFooter" below.
        EXPECT_EQ(items.front()->string_id, std::string(prefix) + "Header") << name;
        EXPECT_EQ(items.front()->maneuver_type, 18) << name;
        EXPECT_EQ(items.back()->string_id, std::string(prefix) + "Footer") << name;
        EXPECT_EQ(items.back()->maneuver_type, 1) << name;
    }
}

} // namespace Real_leg_recognition_test
