/*
 * Decides whether the step from element i - 1 to element i passes a fork, and emits a one-element
 * item when it does. recognize() applies the tests of is_candidate() first, then the fork side,
 * and only then lets branch_count() walk the edges adjacent to i - 1. branch_count() uses
 * carries_route_name() to discount junctions where the road merely continues under its own name.
 * These steps read through the slots that prepare() resolves.
 */
#include "network_analyst/directions/recognition/Fork_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t no_fork_side = 4;
constexpr double candidate_angle = 60.0;
constexpr double branch_angle = 45.0;

} // namespace

Fork_recognizer::Fork_recognizer(std::uint32_t key, std::string fact_name)
    : Maneuver_recognizer(key, 2)
    , fact_name_(std::move(fact_name))
{ }

bool Fork_recognizer::prepare(Recognition_data& data)
{
    fork_side_ = data.index_of("FORK_SIDE");
    fact_ = data.index_of(fact_name_);
    turn_angle_ = data.index_of("TURNANGLE");
    road_group_ = data.index_of("ROADGROUP");
    adjacencies_ = data.index_of("ADJACENCIES");
    sign_id_ = data.index_of("SIGN_ID");
    name_fields_ = data.name_field_indexes();
    const bool ready = fork_side_ >= 0 && fact_ >= 0 && turn_angle_ >= 0 && road_group_ >= 0 && adjacencies_ >= 0;
    // SIGN_ID may be absent, and junctions then count as unsigned. The name fields may not, since
    // carries_route_name() takes the first of them without a test.
    return ready && !name_fields_.empty() && Maneuver_recognizer::prepare(data);
}

bool Fork_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    if (!is_candidate(i, data))
        return false;
    const std::int32_t side = integer_at(fork_side_, i, data);
    if (side == no_fork_side || branch_count(i, data) <= 1)
        return false;
    auto item = make_item(10, { i, 0.0 }, { i, 0.0 });
    fill_common_values(*item, i, data);
    item->set_int(Item_property::road_element, i);
    item->set_int(Item_property::fork_side, side);
    items.push_back(std::move(item));
    return true;
}

bool Fork_recognizer::is_candidate(std::int32_t i, Recognition_data& data) const
{
    // The i <= 0 test must come first, as the other two read element i - 1.
    if (i <= 0 || !is_edge_element(i - 1, data) || !data.at(fact_).fact_value(i - 1, i))
        return false;
    const double turn = normalized_signed(double_at(turn_angle_, i, data));
    return turn >= -candidate_angle && turn <= candidate_angle && integer_at(road_group_, i, data) != 0;
}

std::int32_t Fork_recognizer::branch_count(std::int32_t i, Recognition_data& data) const
{
    const std::int32_t incoming_class = integer_at(road_group_, i - 1, data);
    const double route_turn = normalized_signed(double_at(turn_angle_, i, data));
    std::int32_t sign = -1;
    if (sign_id_ >= 0)
        data.at(sign_id_).integer_value(i, sign);
    const bool signed_junction = sign_id_ >= 0 && sign >= 0;

    std::vector<std::int32_t> adjacencies;
    data.at(adjacencies_).integer_list_value(i - 1, adjacencies);
    std::vector<double> counted;
    std::int32_t same_name_highways = 0;
    for (const std::int32_t q : adjacencies) {
        double angle = 0.0;
        data.at(turn_angle_).adjacent_double_value(i - 1, q, angle);
        // Edges at exactly the same angle count as one branch. Angles turned down below are not
        // remembered, so a later edge of the right class can still count at that angle.
        if (std::find(counted.begin(), counted.end(), angle) != counted.end())
            continue;
        std::int32_t branch_class = 0;
        data.at(road_group_).adjacent_integer_value(i - 1, q, branch_class);
        if (branch_class != incoming_class)
            continue;
        // Measured from the route's own direction, both bounds exclusive: for a route turn of 10,
        // a branch at -20 differs by -30 and counts, while one at 55 differs by 45 and does not.
        const double d = normalized_signed(angle) - route_turn;
        if (d <= -branch_angle || d >= branch_angle)
            continue;
        counted.push_back(angle);
        if (!signed_junction && branch_class == static_cast<std::int32_t>(Road_class::vexaRCHighway)
            && carries_route_name(i, q, data))
            ++same_name_highways;
    }
    const auto count = static_cast<std::int32_t>(counted.size());
    // Three branches of which two carry the name give 3, but three out of three give 0. No
    // branches also give 0; the caller needs at least 2 for a fork.
    return same_name_highways == count ? 0 : count;
}

bool Fork_recognizer::carries_route_name(std::int32_t i, std::int32_t q, Recognition_data& data) const
{
    // The route's name comes from the first name field alone, while the branch may carry it in any
    // of the fields.
    std::string route_name;
    data.at(name_fields_.front()).string_value(i, route_name);
    for (const std::int32_t field : name_fields_) {
        std::string name;
        data.at(field).adjacent_string_value(i - 1, q, name);
        if (name == route_name)
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Network_analyst
