#include "network_analyst/directions/recognition/Door_transition_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t door_class = 3;
constexpr std::int32_t passage_maneuver = 31;

constexpr auto enter_building = static_cast<std::int32_t>(Door_transition_type::eDTTEnter);
constexpr auto exit_building = static_cast<std::int32_t>(Door_transition_type::eDTTExit);
constexpr auto pass_through = static_cast<std::int32_t>(Door_transition_type::eDTTPass);

} // namespace

Door_transition_recognizer::Door_transition_recognizer(std::uint32_t key, std::string building_field)
    : Maneuver_recognizer(key, 13)
    , building_field_(std::move(building_field))
{ }

bool Door_transition_recognizer::prepare(Recognition_data& data)
{
    name_fields_ = data.name_field_indexes();
    if (name_fields_.empty())
        return false;
    building_ = building_field_.empty() ? -1 : data.index_of(building_field_);
    return Maneuver_recognizer::prepare(data);
}

bool Door_transition_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    Recognition_data::Evaluator_base& names = data.at(name_fields_.front());
    const std::size_t before = items.size();
    std::string door;
    if (i >= 1) {
        names.string_before(i, door);
        if (!door.empty())
            add_door(i, 0.0, transition(i, data), data, items);
    }
    if (i == element_count() - 1 && is_edge_element(i, data)) {
        door.clear();
        names.string_after(i, door);
        if (!door.empty()) {
            add_door(i, 1.0, pass_through, data, items);
            items.back()->set_int(Item_property::last_road_element, i);
        }
    }
    return items.size() > before;
}

// Into a building from outside, out of one, or through.
std::int32_t Door_transition_recognizer::transition(std::int32_t i, Recognition_data& data) const
{
    if (building_ < 0 || eid_at(i - 1, data) < 0)
        return pass_through;
    std::string from;
    std::string to;
    data.at(building_).string_value(i - 1, from);
    data.at(building_).string_value(i, to);
    if (!from.empty())
        return to.empty() ? exit_building : pass_through;
    return to.empty() ? pass_through : enter_building;
}

void Door_transition_recognizer::add_door(
    std::int32_t i, double offset, std::int32_t type, Recognition_data& data, Recognized_items& items) const
{
    auto item = make_item(door_class, { i, offset }, { i, offset });
    item->maneuver_type = passage_maneuver;
    fill_common_values(*item, i, data);
    item->turn_angle = 0.0;
    item->set_int(Item_property::door_transition, type);
    item->set_int(Item_property::road_element, i);
    items.push_back(std::move(item));
}

} // namespace Vexa_runtimecore::Network_analyst
