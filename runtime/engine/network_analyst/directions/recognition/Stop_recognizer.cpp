/*
 * Turns the stops found at a route element into zero-length items, one per stop. The stop's type,
 * the element's place in the leg and the stop's rank on that element decide the item class and
 * whether it sits at the element's start (0.0) or end (1.0). Arrival and departure times are
 * optional: prepare looks up their slots but accepts a leg without them.
 */
#include "network_analyst/directions/recognition/Stop_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t route_start = 1;
constexpr std::int32_t stop_arrival = 2;
constexpr std::int32_t stop_departure = 4;
constexpr std::int32_t route_end = 5;

constexpr std::int32_t first_stop_type = 0;
constexpr std::int32_t intermediate_stop_type = 1;
constexpr std::int32_t last_stop_type = 2;

std::int32_t stop_info(std::int32_t item_class)
{
    const auto bits
        = [](Stop_info a, Stop_info b) { return static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b); };
    // The flags are combined as bits: a route start is both header and departure, a route end both
    // footer and arrival.
    switch (item_class) {
    case route_start:
        return bits(Stop_info::Header, Stop_info::Depart);
    case stop_arrival:
        return static_cast<std::int32_t>(Stop_info::Arrive);
    case stop_departure:
        return static_cast<std::int32_t>(Stop_info::Depart);
    default:
        return bits(Stop_info::Footer, Stop_info::Arrive);
    }
}

// Looks up by stop index, not by element index; a lookup that writes nothing yields 0.
std::int32_t stop_integer(Recognition_data& data, std::int32_t slot, std::int32_t stop)
{
    std::int32_t value = 0;
    data.at(slot).stop_integer_value(stop, value);
    return value;
}

} // namespace

Stop_recognizer::Stop_recognizer(std::uint32_t key)
    : Maneuver_recognizer(key, 8)
{ }

bool Stop_recognizer::prepare(Recognition_data& data)
{
    arrive_time_ = data.index_of("STOP_ARRIVE_TIME");
    depart_time_ = data.index_of("STOP_DEPART_TIME");
    return Maneuver_recognizer::prepare(data);
}

bool Stop_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    const std::vector<std::int32_t> stops = stops_at(i, data);
    if (stops.empty())
        return false;
    const bool first = i == 0;
    const bool last = i == element_count() - 1;
    double offset = 0.0;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const std::int32_t stop = stops[k];
        const std::int32_t type = stop_integer(data, stop_type_slot, stop);
        std::int32_t item_class = route_start;
        if (type == first_stop_type) {
            offset = 0.0;
        } else if (type == last_stop_type) {
            item_class = route_end;
            offset = 1.0;
        } else if (type == intermediate_stop_type && first) {
            item_class = k == 0 ? stop_departure : stop_arrival;
            offset = k == 0 ? 0.0 : 1.0;
        } else if (type == intermediate_stop_type && last) {
            item_class = stop_arrival;
            offset = 1.0;
        }
        auto item = make_item(item_class, { i, offset }, { i, offset });
        item->set_int(Item_property::stop_index, stop);
        item->set_int(Item_property::stop_side, stop_integer(data, stop_side_slot, stop));
        item->set_int(Item_property::road_element, i);
        item->set_int(Item_property::category, category());
        // A departure's time also goes into arrival_time; only the slot it is read from differs.
        // With a negative slot the field keeps what make_item gave it.
        const std::int32_t time = item_class == stop_departure ? depart_time_ : arrive_time_;
        if (time >= 0)
            data.at(time).stop_date_value(stop, item->arrival_time);
        item->set_int(Item_property::stop_info, stop_info(item_class));
        items.push_back(std::move(item));
    }
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst
