// The directions engine over a fixture leg with the default style and its
// English document: language and style updates, what a rebuild keeps when
// it fails, failures as directions errors, and the incoming heading. The
// recognition phases are mostly a test double that recognizes the leg's
// departure and arrival; one case runs the network's own phases.

#include "network_analyst/directions/engine/Directions_engine.h"
#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Directions_engine_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;

// How often the engine asked the phases for what.
struct Phase_calls
{
    int landmarks = 0;
    int configure = 0;
    int recognize = 0;
    bool fail_recognition = false;
};

class Stop_phases final : public Na::Leg_phases
{
public:
    explicit Stop_phases(Phase_calls& calls)
        : calls_(calls)
    { }

    std::unique_ptr<Na::Leg_landmarks> build_landmarks(const Na::Directions_style_config&,
        const std::shared_ptr<Gdb::Transportation_network>&, const Na::Route_settings&) override
    {
        ++calls_.landmarks;
        return nullptr;
    }
    void configure(const Na::Directions_style_config& style, Na::Recognition_data&, std::int32_t) override
    {
        ++calls_.configure;
        prefix_ = style.id == "NA Campus" ? "campus" : "";
    }
    Na::Leg_items recognize(Na::Recognition_data& data) override
    {
        ++calls_.recognize;
        if (calls_.fail_recognition)
            throw std::runtime_error("Unknown conflict resolve action");
        std::int32_t count = 0;
        data.at(0).records_count(count);
        Na::Leg_items items(static_cast<std::size_t>(count));
        if (items.empty())
            return items;
        items.front().push_back(stop(18, 1, 0, prefix_ + "ManeuverDepart", { 0, 0.0 }));
        items.back().push_back(stop(1, 2, 1, prefix_ + "ManeuverArrive", { count - 1, 1.0 }));
        return items;
    }
    Na::Item_geometry_access item_geometry(
        Na::Recognition_data&, const Na::Route_settings&, const std::shared_ptr<Gdb::Transportation_network>&) override
    {
        Na::Item_geometry_access geometry;
        geometry.item_polyline = [](const Na::Recognized_item&) { return nullptr; };
        geometry.event_point = [](const Na::Recognized_item&) { return nullptr; };
        geometry.heading
            = [](const Na::Recognized_item&, const Na::Item_geometry_access::Geometry_handle&) { return 0.0; };
        geometry.maneuver_type_from_turn_angle = [](double) { return 2; };
        return geometry;
    }

private:
    static std::unique_ptr<Na::Recognized_item> stop(
        std::int32_t type, std::int32_t item_class, std::int32_t stop, std::string string_id, Na::Route_position at)
    {
        auto item = std::make_unique<Na::Recognized_item>(1, item_class);
        item->maneuver_type = type;
        item->string_id = std::move(string_id);
        item->begin = item->end = at;
        item->set_int(Na::Item_property::stop_index, stop);
        return item;
    }

    Phase_calls& calls_;
    std::string prefix_;
};

// A fixture's leg from "Depot" to "Home", minutes and meters; the
// signposts route unless another file of the fixtures is named.
struct Leg
{
    explicit Leg(const std::string& name, const char* fixture = "/signposts.json")
        : route(fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + fixture))
    {
        network = leg_costs::network_with_costs(*route);
        carry_costs({ "Minutes", "Meters", "Hours" }, { 1.0, 100.0, 1.0 / 60.0 });
        settings.stops = route->stops;
        settings.stops.at(0).name = "Depot";
        settings.stops.at(1).name = "Home";
        settings.return_directions = true;
        settings.directions_time_attribute_name = "Minutes";
        settings.impedance_attribute_name = "Minutes";
        settings.directions_length_units = 1;
        engine = std::make_unique<Na::Directions_engine>(network, std::make_unique<Stop_phases>(calls));
    }

    // The fixture's costs, and an end at the junction itself: the
    // fixture's index carries no azimuths for the incoming heading.
    void carry_costs(const std::vector<std::string>& names, const std::vector<double>& factors)
    {
        Na::Traversal_result& traversal = *route->traversal;
        leg_costs::carry_costs(traversal, names, factors);
        Na::Traversal_element end = traversal.elements.back();
        end.edge_eid = -1;
        end.edge_source = {};
        end.edge_costs.assign(names.size(), 0.0);
        traversal.elements.push_back(end);
    }

    std::vector<Na::Directions_item> generate()
    {
        return engine->generate_leg(*route->traversal, 0, 1, { 0, 1 }, settings);
    }

    std::unique_ptr<fixture_route::Loaded_route> route;
    std::shared_ptr<Gdb::Transportation_network> network;
    Na::Route_settings settings;
    Phase_calls calls;
    std::unique_ptr<Na::Directions_engine> engine;
};

std::string english(const char* folder)
{
    return Na::builtin_language_text(folder, "en");
}

// The exception's type, first detail kind (-1 without) and text.
template <typename Call>
std::tuple<std::int32_t, std::int32_t, std::string> failure_of(Call&& call)
{
    try {
        call();
    } catch (const Na::Network_analyst_exception& e) {
        return { e.type(), e.problems().empty() ? -1 : e.problems().front().kind, e.what() };
    }
    return { -1, -1, "no failure" };
}

TEST(Directions_engine, a_leg_from_depart_to_arrive)
{
    Leg leg("engine_leg");
    leg.engine->set_language_text(english("plenar"));
    const auto items = leg.generate();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].maneuver_type, 18);
    ASSERT_FALSE(items[0].strings.empty());
    EXPECT_EQ(items[0].strings[0], (Na::Directions_string { "Depart Depot", 1 }));
    ASSERT_FALSE(items[1].strings.empty());
    EXPECT_EQ(items[1].strings[0], (Na::Directions_string { "Arrive at Home", 2 }));
    EXPECT_EQ(leg.engine->style()->id, "NA Plenar");
}

TEST(Directions_engine, languages_and_their_styles)
{
    Leg leg("engine_languages");
    // Nothing to parse yet, and the empty text refused.
    EXPECT_EQ(failure_of([&] { leg.generate(); }), std::make_tuple(0, 26, std::string("JSON-content is empty.")));
    EXPECT_EQ(failure_of([&] { leg.engine->set_language_text(""); }),
        std::make_tuple(0, 26, std::string("JSON-content is empty.")));

    // A language of a style that is not built in.
    std::string unknown_style = english("plenar");
    unknown_style.replace(unknown_style.find("\"NA Plenar\""), 11, "\"NA Nowhere\"");
    leg.engine->set_language_text(unknown_style);
    EXPECT_EQ(std::get<1>(failure_of([&] { leg.generate(); })), 25);
    EXPECT_EQ(leg.engine->style(), nullptr);

    // Without directions asked for nothing is parsed.
    leg.engine->set_language_text(english("plenar"));
    leg.settings.return_directions = false;
    EXPECT_TRUE(leg.generate().empty());
    EXPECT_EQ(leg.engine->language()->style_id, "NA Nowhere");
    leg.settings.return_directions = true;
    leg.generate();
    const Na::Template_parser* parser = leg.engine->text_builder().parser();

    // The same language again keeps the text builder and the style.
    leg.engine->set_language_text(english("plenar"));
    leg.generate();
    EXPECT_EQ(leg.engine->text_builder().parser(), parser);
    EXPECT_EQ(leg.calls.configure, 1);

    // A language of another style drops the style.
    leg.engine->set_language_text(english("campus"));
    leg.generate();
    EXPECT_EQ(leg.engine->style()->id, "NA Campus");
    EXPECT_EQ(leg.calls.configure, 2);
    EXPECT_EQ(leg.calls.landmarks, 2);
}

TEST(Directions_engine, a_new_time_attribute_rebuilds_and_a_failed_rebuild_keeps_the_old_set)
{
    Leg leg("engine_rebuild");
    leg.engine->set_language_text(english("plenar"));
    leg.generate();
    leg.settings.directions_time_attribute_name = "Hours";
    leg.generate();
    EXPECT_EQ(leg.calls.landmarks, 2);
    EXPECT_EQ(leg.calls.configure, 2);
    const Na::Directions_style_config* style = leg.engine->style();

    // An attribute the network lacks fails the rebuild as a directions error.
    leg.settings.directions_time_attribute_name = "Seconds";
    const auto [type, detail, text] = failure_of([&] { leg.generate(); });
    EXPECT_EQ(type, 4);
    EXPECT_NE(text.find("Seconds"), std::string::npos) << text;
    EXPECT_EQ(leg.engine->style(), style);
    // The previous set and its time attribute still serve.
    leg.settings.directions_time_attribute_name = "Hours";
    EXPECT_EQ(leg.generate().size(), 2u);
    EXPECT_EQ(leg.calls.configure, 2);
}

TEST(Directions_engine, other_failures_are_directions_errors)
{
    Leg leg("engine_failures");
    leg.engine->set_language_text(english("plenar"));
    leg.calls.fail_recognition = true;
    EXPECT_EQ(
        failure_of([&] { leg.generate(); }), std::make_tuple(4, -1, std::string("Unknown conflict resolve action")));
    try {
        leg.generate();
    } catch (const Na::Network_analyst_exception& e) {
        EXPECT_EQ(e.code(), 5005);
    }
}

TEST(Directions_engine, the_network_phases_serve_a_real_leg)
{
    Leg leg("engine_network_phases");
    Na::Directions_engine engine(leg.network);
    engine.set_language_text(english("plenar"));
    const auto items = engine.generate_leg(*leg.route->traversal, 0, 1, { 0, 1 }, leg.settings);
    // Departure, the one street and the arrival, written from what the
    // recognizers found.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].maneuver_type, 18);
    EXPECT_EQ(items[0].strings.at(0), (Na::Directions_string { "Start at Depot", 1 }));
    EXPECT_NE(items[0].geometry, nullptr);
    EXPECT_EQ(items[1].maneuver_type, 2);
    EXPECT_EQ(items[1].strings.at(0), (Na::Directions_string { "Go north", 0 }));
    EXPECT_EQ(items[1].strings.at(2), (Na::Directions_string { "Drive 0.3 mi ~ 5 min", 5 }));
    EXPECT_NEAR(items[1].length, 500.0 / 1609.344, 1e-12);
    EXPECT_DOUBLE_EQ(items[1].time, 5.0);
    EXPECT_NE(items[1].geometry, nullptr);
    EXPECT_EQ(items[2].maneuver_type, 1);
    EXPECT_EQ(items[2].strings.at(0), (Na::Directions_string { "Finish at Home", 2 }));
}

TEST(Directions_engine, the_incoming_heading_is_the_end_heading_of_the_last_edge)
{
    // Main north, then Oak east: the fixture index's azimuths of the edges.
    Leg leg("engine_heading", "/../legs/right_turn.json");
    leg.route->traversal->elements.pop_back();
    leg.engine->set_language_text(english("plenar"));
    leg.generate();
    EXPECT_DOUBLE_EQ(leg.engine->incoming_heading(), 90.0);

    // Oak against its digitizing, but only to a point of it: a later leg
    // keeps the heading it came in with, a first leg takes the edge's.
    Na::Traversal_element& last = leg.route->traversal->elements.back();
    last.edge_eid += 1;
    last.from_position = last.to_position = 0.5;
    leg.engine->generate_leg(*leg.route->traversal, 1, 0, { 0, 1 }, leg.settings);
    EXPECT_DOUBLE_EQ(leg.engine->incoming_heading(), 90.0);
    leg.generate();
    EXPECT_DOUBLE_EQ(leg.engine->incoming_heading(), 270.0);
}

TEST(Directions_engine, an_empty_leg_keeps_the_incoming_heading)
{
    Leg leg("engine_empty_leg");
    leg.engine->set_language_text(english("plenar"));
    leg.route->traversal->elements.clear();
    const double before = leg.engine->incoming_heading();
    EXPECT_NO_THROW(leg.generate());
    EXPECT_EQ(leg.engine->incoming_heading(), before);
}

} // namespace Directions_engine_test
