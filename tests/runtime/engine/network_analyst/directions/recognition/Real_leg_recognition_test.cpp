// Recognizers reading the evaluator set that a built-in style builds over a
// fixture route: the stops and the departure of a real leg.

#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/build_evaluators.h"
#include "network_analyst/directions/recognition/Depart_recognizer.h"
#include "network_analyst/directions/recognition/Stop_recognizer.h"
#include "network_analyst/directions/recognition/Time_zone_recognizer.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Real_leg_recognition_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

TEST(Recognizers, read_the_evaluators_of_a_real_leg)
{
    const auto route
        = fixture_route::load_route("real_leg_recognition", std::string(DIRECTIONS_ROUTE_FIXTURES) + "/forks.json");
    // The traversal holds the costs of Minutes alone: here they are lengths.
    Gdb::Transportation_network_definition definition = route->streets.network->definition();
    definition.attributes.at(0).units = Gdb::meters_units;
    definition.directions.length_attribute_name = "Minutes";
    const auto network = std::make_shared<Gdb::Transportation_network>(route->streets.network->database(), definition);
    Na::Route_settings settings;
    settings.directions_time_attribute_name = "Minutes";
    settings.impedance_attribute_name = "Minutes";
    settings.stops = route->stops;
    const auto manager = Na::build_evaluators(settings, network, *Na::select_builtin_style("NA Plenar"));
    manager->prime(*route->traversal, settings, 0, 1, { 0, 1 }, false, 0.0, 0.0);
    Na::Recognition_data data(manager->evaluators(), manager->name_fields(), settings.restriction_attribute_names);

    Na::Stop_recognizer stops(1);
    Na::Depart_recognizer depart(2, "Intersection", 1609.344);
    Na::Time_zone_recognizer time_zone(3);
    std::vector<Na::Maneuver_recognizer*> recognizers { &stops, &depart, &time_zone };
    for (Na::Maneuver_recognizer* recognizer : recognizers)
        ASSERT_TRUE(recognizer->prepare(data));
    const auto count = static_cast<std::int32_t>(route->traversal->elements.size());
    ASSERT_EQ(stops.element_count(), count);
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (std::int32_t i = 0; i < count; ++i) {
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
    EXPECT_EQ(found, expected);
}

} // namespace Real_leg_recognition_test
