/*
 * Adds a zero-length class 11 item at the start of an element whose UTC shift is not 0.
 */
#include "network_analyst/directions/recognition/Time_zone_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"

namespace Vexa_runtimecore::Network_analyst {

Time_zone_recognizer::Time_zone_recognizer(std::uint32_t key)
    : Maneuver_recognizer(key, 10)
{ }

bool Time_zone_recognizer::prepare(Recognition_data& data)
{
    utc_shift_ = data.index_of("UTC_SHIFT");
    // The slot must be found before the leg is accepted, because recognize reads it without a
    // check.
    return utc_shift_ >= 0 && Maneuver_recognizer::prepare(data);
}

bool Time_zone_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    // Shifts in either direction count, since only 0 is turned away.
    if (integer_at(utc_shift_, i, data) == 0)
        return false;
    auto item = make_item(11, { i, 0.0 }, { i, 0.0 });
    fill_common_values(*item, i, data);
    item->set_int(Item_property::road_element, i);
    items.push_back(std::move(item));
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst
