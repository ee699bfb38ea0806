/*
 * Reports a turning arc as a class 10 item that runs from the arc's start to the start of the next
 * element, with the arc's curve angle as its turn angle.
 */
#include "network_analyst/directions/recognition/Turning_arc_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t turning_arc_item = 9;

} // namespace

Turning_arc_recognizer::Turning_arc_recognizer(std::uint32_t key)
    : Maneuver_recognizer(key, 14)
{ }

bool Turning_arc_recognizer::prepare(Recognition_data& data)
{
    road_group_ = data.index_of("ROADGROUP");
    curve_angle_ = data.index_of("CURVE_ANGLE");
    from_position_ = data.index_of("FROM_POSITION");
    return road_group_ >= 0 && curve_angle_ >= 0 && from_position_ >= 0 && Maneuver_recognizer::prepare(data);
}

bool Turning_arc_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    // An arc that the route joins partway has a from position other than 0 and gives no item.
    if (integer_at(road_group_, i, data) != static_cast<std::int32_t>(Road_class::vexaRCTurningArc)
        || double_at(from_position_, i, data) != 0.0)
        return false;
    const bool followed = i + 1 < element_count();
    // Arc 4 of a longer route ends at { 5, 0.0 } and names 5 as destination; an arc that is the
    // last element ends where it begins and gets no destination.
    const std::int32_t t = followed ? i + 1 : i;
    auto item = make_item(10, { i, 0.0 }, { t, 0.0 });
    fill_common_values(*item, i, data);
    item->turn_angle = double_at(curve_angle_, i, data);
    item->set_int(turning_arc_item, 1);
    if (followed)
        item->set_int(Item_property::destination_element, t);
    item->set_int(Item_property::road_element, t);
    items.push_back(std::move(item));
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst
