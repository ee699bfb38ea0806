/*
 * Builds the evaluators of a style in one pass and hands back the manager that owns them. Later
 * evaluators are constructed from references to earlier ones, such as the stops over the records
 * count or the turn angle over the two azimuths, so the order of the add calls matters. The
 * helpers resolve attribute names to indexes in the network's definition and throw when a required
 * one is missing. The style's facts come last, because their rules are built from the evaluators
 * the manager holds by then.
 */
#include "network_analyst/directions/network_values/build_evaluators.h"

#include "network_analyst/directions/evaluation/Adjacencies_evaluator.h"
#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"
#include "network_analyst/directions/evaluation/Cumulative_length_evaluator.h"
#include "network_analyst/directions/evaluation/Curve_angle_evaluator.h"
#include "network_analyst/directions/evaluation/Delta_Z_evaluator.h"
#include "network_analyst/directions/evaluation/Eid_evaluator.h"
#include "network_analyst/directions/evaluation/Fork_side_evaluator.h"
#include "network_analyst/directions/evaluation/Local_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/Position_evaluators.h"
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"
#include "network_analyst/directions/evaluation/Shape_evaluator.h"
#include "network_analyst/directions/evaluation/Stop_record_evaluators.h"
#include "network_analyst/directions/evaluation/Stops_evaluator.h"
#include "network_analyst/directions/evaluation/Stops_position_evaluator.h"
#include "network_analyst/directions/evaluation/Stops_side_evaluator.h"
#include "network_analyst/directions/evaluation/Turn_angle_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_shift_evaluator.h"
#include "network_analyst/directions/evaluation/Valency_evaluator.h"
#include "network_analyst/directions/network_values/Cost_evaluator_ex.h"
#include "network_analyst/directions/network_values/Identifier_evaluators.h"
#include "network_analyst/directions/network_values/Oneway_fact_evaluator.h"
#include "network_analyst/directions/network_values/Road_class_evaluator.h"
#include "network_analyst/directions/network_values/Road_name_evaluator.h"
#include "network_analyst/directions/network_values/Rule_based_evaluator.h"
#include "network_analyst/directions/network_values/Signpost_evaluators.h"
#include "network_analyst/directions/network_values/Violated_restrictions_evaluator.h"
#include "network_analyst/directions/network_values/source_field_evaluators.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t invalid_network = 3;
constexpr std::int32_t invalid_directions_distance_attribute = 14;
constexpr std::int32_t invalid_directions_road_class_attribute = 28;

// Wraps one detail code as the exception's only problem, under the common type 3. Being noreturn,
// it lets the callers carry on after their checks with an index known to be valid.
[[noreturn]] void throw_invalid_network(std::int32_t detail, std::string message)
{
    throw Network_analyst_exception(
        invalid_network, std::move(message), std::vector<Network_analyst_exception::Problem> { { detail, {} } });
}

bool style_has_attribute(const Directions_style_config& style, const std::string& name)
{
    const std::vector<Network_attribute_config>& attributes = style.network.attributes;
    return std::any_of(attributes.begin(), attributes.end(),
        [&](const Network_attribute_config& attribute) { return attribute.name == name; });
}

// Two names are checked: name is the evaluator's and must be listed in the style, attribute_name
// is the network's and must resolve to an index. The message carries attribute_name in both cases,
// so a style without TIME and a network time attribute "Minutes" gives "Invalid cost specified:
// Minutes".
std::unique_ptr<Cost_evaluator_ex> make_cost(const Directions_style_config& style,
    const Geodatabase::Transportation_network_definition& definition, std::string name,
    const std::string& attribute_name)
{
    const std::int32_t attribute = definition.attribute_index(attribute_name);
    // Must come before the subscript below, which needs an index of 0 or more.
    if (!style_has_attribute(style, name) || attribute < 0)
        throw std::runtime_error("Invalid cost specified: " + attribute_name);
    return std::make_unique<Cost_evaluator_ex>(
        std::move(name), attribute, definition.attributes[static_cast<std::size_t>(attribute)]);
}

// The result points into the style's own plugin list, so it holds only while the style lives and
// that list is unchanged. With duplicate ids the first plugin wins; null means the style has none.
const Plugin_config* find_plugin(const Directions_style_config& style, const std::string& id)
{
    const std::vector<Plugin_config>& plugins = style.network.plugins;
    const auto found
        = std::find_if(plugins.begin(), plugins.end(), [&](const Plugin_config& plugin) { return plugin.id == id; });
    return found == plugins.end() ? nullptr : &*found;
}

// The length attribute's index after the checks of the network's name.
std::int32_t directions_length_attribute(const Geodatabase::Transportation_network_definition& definition)
{
    const std::string& name = definition.directions.length_attribute_name;
    // An empty name and an unknown one share a detail code; only the message tells them apart.
    if (name.empty())
        throw_invalid_network(invalid_directions_distance_attribute, "Directions length attribute cannot be empty.");
    const std::int32_t attribute = definition.attribute_index(name);
    if (attribute < 0)
        throw_invalid_network(
            invalid_directions_distance_attribute, "Specified directions length attribute cannot be found.");
    return attribute;
}

// Unlike the length attribute, the road class may be left out: an empty name gives -1. A name that
// is set but not found in the network still throws.
std::int32_t directions_road_class_attribute(const Geodatabase::Transportation_network_definition& definition)
{
    const std::string& name = definition.directions.road_class_attribute_name;
    if (name.empty())
        return -1;
    const std::int32_t attribute = definition.attribute_index(name);
    if (attribute < 0)
        throw_invalid_network(
            invalid_directions_road_class_attribute, "Specified directions road class attribute cannot be found.");
    return attribute;
}

// Needs the manager's name generator to be set already. Each name field gets an evaluator under
// the field's own name, which reads the full name (part 7) at that field's position: two fields
// give positions 0 and 1.
void add_names(
    Evaluators_manager& manager, Recognition_data::Evaluator_base& sid, Recognition_data::Evaluator_base& eid)
{
    Directions_name_generator& generator = *manager.name_generator();
    const std::vector<std::string>& fields = generator.name_fields();
    for (std::size_t n = 0; n < fields.size(); ++n)
        manager.add(std::make_unique<Road_name_evaluator>(
            fields[n], generator, sid, eid, static_cast<std::int32_t>(n), full_name_part));
    // BASE_NAME and DIRECTION below read field 0, so they can exist only when there is at least
    // one field.
    if (fields.empty())
        return;
    constexpr std::int32_t base_name_part = 2;
    constexpr std::int32_t highway_direction_part = 5;
    manager.add(std::make_unique<Road_name_evaluator>("BASE_NAME", generator, sid, eid, 0, base_name_part));
    manager.add(std::make_unique<Road_name_evaluator>("DIRECTION", generator, sid, eid, 0, highway_direction_part));
}

// A rule takes precedence over the built-in fact: an "Intersection" with a rule text for which
// has_rule() is false adds nothing, and does not fall back to Intersection_evaluator. A fact with
// neither a rule nor that id is skipped without an error.
void add_facts(
    Evaluators_manager& manager, const Directions_style_config& style, Recognition_data::Evaluator_base& from_valency)
{
    for (const Fact_config& fact : style.facts) {
        if (!fact.rule.empty()) {
            // evaluators() is asked again for each fact, after earlier facts have been added, so
            // the style's order of facts matters when one rule builds on another.
            auto evaluator = std::make_unique<Rule_based_evaluator>(fact.id, fact.rule, manager.evaluators());
            if (evaluator->has_rule())
                manager.add(std::move(evaluator));
        } else if (fact.id == "Intersection")
            manager.add(std::make_unique<Intersection_evaluator>(from_valency));
    }
}

} // namespace

std::unique_ptr<Evaluators_manager> build_evaluators(const Route_settings& settings,
    const std::shared_ptr<Geodatabase::Transportation_network>& network, const Directions_style_config& style)
{
    const Geodatabase::Transportation_network_definition& definition = network->definition();
    const Geodatabase::Network_directions& directions = definition.directions;
    // Held by a local unique_ptr until the return, so an exception from any step below destroys
    // the manager along with what it already owns.
    auto manager = std::make_unique<Evaluators_manager>();
    Evaluators_manager& m = *manager;

    // add takes ownership and gives back a reference to the evaluator. The references are named
    // only where a later step needs them.
    auto& sid = m.add(std::make_unique<Sid_evaluator>());
    auto& eid = m.add(std::make_unique<Eid_evaluator>());
    m.add(std::make_unique<Oid_evaluator>());
    auto& shape = m.add(std::make_unique<Shape_evaluator>());

    // Runs before make_cost, so a missing length attribute is reported as a type 3 network error
    // and not as an invalid cost. The checked index is also what makes the units lookup below
    // valid.
    const std::int32_t length_attribute = directions_length_attribute(definition);
    auto& length = m.add(make_cost(style, definition, "LENGTH", directions.length_attribute_name));
    // Has to precede the name generator, whose construction takes fix_unnamed(). The plugin gets
    // the LENGTH evaluator together with the units of the same network attribute, so the two must
    // stay in step.
    if (const Plugin_config* plugin = find_plugin(style, "FixUnnamed"))
        m.set_fix_unnamed(std::make_unique<Fix_unnamed_plugin>(plugin->sensitivity, length,
                              definition.attributes[static_cast<std::size_t>(length_attribute)].units),
            length);
    m.set_name_generator(build_name_generator(style.network.attributes, directions.source_directions, m.fix_unnamed()));

    // TIME is added even when the settings name no time attribute, then with index -1 and a
    // default attribute, because the arrival and stay time evaluators below need one to refer to.
    // With a name set, make_cost applies and can throw.
    const std::string& time_name = settings.directions_time_attribute_name;
    auto& time = time_name.empty()
        ? m.add(std::make_unique<Cost_evaluator_ex>("TIME", -1, Geodatabase::Evaluated_network_attribute {}))
        : m.add(make_cost(style, definition, "TIME", time_name));
    // Added even when the index is -1, since the azimuth calculator below takes this evaluator in
    // either case.
    auto& road_class = m.add(std::make_unique<Road_class_evaluator>(directions_road_class_attribute(definition)));

    // Null when the style does not ask for the attribute or no source has an area field; then
    // nothing is added.
    if (auto cross_border = make_cross_admin_border_evaluator(style, directions))
        m.add(std::move(cross_border));
    // The returned vector lives until the loop ends, so its evaluators can be moved out one by
    // one.
    for (auto& attribute : build_source_attribute_evaluators(style.network.attributes, directions.source_directions))
        m.add(std::move(attribute));
    add_names(m, sid, eid);

    auto& records_count = m.add(std::make_unique<Records_count_evaluator>());
    auto& stops = m.add(std::make_unique<Stops_evaluator>(records_count));
    auto& begin_stops = m.add(std::make_unique<Stops_position_evaluator>(stops, Stops_position_evaluator::begin));
    m.add(std::make_unique<Stops_position_evaluator>(stops, Stops_position_evaluator::end));
    m.add(std::make_unique<Stop_name_evaluator>(stops));
    m.add(std::make_unique<Stops_side_evaluator>(stops));
    m.add(std::make_unique<Stop_arrive_time_evaluator>(stops));
    auto& depart_time = m.add(std::make_unique<Stop_depart_time_evaluator>(stops));
    m.add(std::make_unique<Stop_time_window_start_evaluator>(stops));
    m.add(std::make_unique<Stop_time_window_end_evaluator>(stops));
    auto& stop_type = m.add(std::make_unique<Stop_type_evaluator>(stops));

    m.add(std::make_unique<Position_difference_evaluator>());
    m.add(std::make_unique<From_position_evaluator>());
    m.add(std::make_unique<To_position_evaluator>());

    // The three form a chain: UTC arrival is built on the stops' begin positions, departure times
    // and TIME, local arrival on the UTC one, and the shift on both.
    auto& utc_arrival = m.add(std::make_unique<UTC_arrival_time_evaluator>(begin_stops, depart_time, time));
    auto& arrival = m.add(std::make_unique<Local_arrival_time_evaluator>(utc_arrival));
    m.add(std::make_unique<UTC_shift_evaluator>(utc_arrival, arrival));

    // The manager owns the calculator apart from the evaluators. It must be set before the next
    // two lines, which dereference it and hand both azimuth evaluators the same one.
    m.set_azimuth_calculator(std::make_unique<Azimuth_calculator>(
        shape, road_class, Geometry::Spatial_reference::create(definition.spatial_reference_id)));
    auto& from_azimuth = m.add(std::make_unique<Azimuth_evaluator>(*m.azimuth_calculator(), Azimuth_evaluator::from));
    auto& to_azimuth = m.add(std::make_unique<Azimuth_evaluator>(*m.azimuth_calculator(), Azimuth_evaluator::to));

    // Both azimuths have the same type, so swapped arguments would still compile; the order is
    // from, then to.
    auto& turn_angle = m.add(std::make_unique<Turn_angle_evaluator>(from_azimuth, to_azimuth));
    m.add(std::make_unique<Curve_angle_evaluator>(from_azimuth, to_azimuth));
    auto& adjacencies = m.add(std::make_unique<Adjacencies_evaluator>());
    // Kept by reference for the Intersection fact, which is built on the from side only.
    auto& from_valency = m.add(std::make_unique<Valency_evaluator>(adjacencies, Valency_evaluator::from));
    m.add(std::make_unique<Valency_evaluator>(adjacencies, Valency_evaluator::to));
    m.add(std::make_unique<Violated_restrictions_evaluator>());
    m.add(std::make_unique<Oneway_fact_evaluator>());

    auto signposts = std::make_shared<Signpost_cache>();
    // When open returns false, none of the four sign evaluators is added.
    if (signposts->open(network)) {
        m.add(std::make_unique<Signpost_evaluator>(signposts));
        m.add(std::make_unique<Signpost_exit_evaluator>(signposts));
        m.add(std::make_unique<Branch_evaluator>(signposts));
        m.add(std::make_unique<Destination_evaluator>(signposts));
    }
    // The manager receives the cache whether or not it opened. The move has to follow the block
    // above, where each evaluator copies the shared pointer.
    m.set_signpost_cache(std::move(signposts));

    m.add(std::make_unique<Fork_side_evaluator>(turn_angle, adjacencies));
    m.add(std::make_unique<Cumulative_length_evaluator>(length, stops, stop_type));
    m.add(std::make_unique<Stop_stay_time_evaluator>(time));
    m.add(std::make_unique<Stop_wait_time>(stops));
    m.add(std::make_unique<Delta_Z_evaluator>(eid, shape));

    add_facts(m, style, from_valency);
    return manager;
}

} // namespace Vexa_runtimecore::Network_analyst
