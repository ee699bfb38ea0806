/*
 * Supplies the base of the maneuver recognizers: the evaluator indexes and element count taken for
 * a leg, an item factory, and typed readers over the evaluator list. A subclass calls prepare
 * first, since fill_common_values relies on the indexes found there. The readers start from a
 * default and let the evaluator overwrite it, so an evaluator that writes nothing yields that
 * default.
 */
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

Maneuver_recognizer::Maneuver_recognizer(std::uint32_t key, std::int32_t category)
    : key_(key)
    , category_(category)
{ }

bool Maneuver_recognizer::prepare(Recognition_data& data)
{
    data.at(records_count_slot).records_count(element_count_);
    // A negative index marks an evaluator the style lacks, which fill_common_values checks before
    // reading.
    turn_angle_ = data.index_of("TURNANGLE");
    from_azimuth_ = data.index_of("FROMAZIMUTH");
    arrival_ = data.index_of("ETA");
    return true;
}

bool Maneuver_recognizer::recognize(std::int32_t, Recognition_data&, Recognized_items&)
{
    return false;
}

void Maneuver_recognizer::finish()
{
    // The indexes are left as they are, because the next prepare looks all three up again.
    element_count_ = 0;
}

std::unique_ptr<Recognized_item> Maneuver_recognizer::make_item(
    std::int32_t item_class, Route_position begin, Route_position end) const
{
    auto item = std::make_unique<Recognized_item>(key_, item_class);
    item->begin = begin;
    item->end = end;
    return item;
}

void Maneuver_recognizer::fill_common_values(Recognized_item& item, std::int32_t i, Recognition_data& data) const
{
    item.turn_angle = turn_angle_ < 0 ? 0.0 : double_at(turn_angle_, i, data);
    item.from_azimuth = from_azimuth_ < 0 ? 0.0 : double_at(from_azimuth_, i, data);
    // Set first, so that an item without ETA has 0 here rather than an earlier value.
    item.arrival_time = 0;
    if (arrival_ >= 0)
        data.at(arrival_).date_value(i, item.arrival_time);
    item.set_int(Item_property::category, category_);
}

bool Maneuver_recognizer::is_edge_element(std::int32_t i, Recognition_data& data)
{
    // Both tests are needed: an element may have an edge id and still cover no length, and one
    // without an id reads as -1.
    return eid_at(i, data) >= 0 && double_at(position_difference_slot, i, data) > 0;
}

double Maneuver_recognizer::normalized_positive(double degrees)
{
    // The remainder takes the sign of the input, so 725 gives 5 but -90 stays -90 and needs one
    // turn added to become 270.
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0)
        turned += 360.0;
    // A tiny negative angle rounds up to 360.
    return turned >= 360.0 ? turned - 360.0 : turned;
}

double Maneuver_recognizer::normalized_signed(double degrees)
{
    // The upper half moves down a turn: 270 becomes -90, and 180 becomes -180, which keeps 180
    // itself out of the range.
    const double turned = normalized_positive(degrees);
    return turned >= 180.0 ? turned - 360.0 : turned;
}

std::int64_t Maneuver_recognizer::eid_at(std::int32_t i, Recognition_data& data)
{
    std::int64_t eid = -1;
    data.at(eid_slot).int64_value(i, eid);
    return eid;
}

std::vector<std::int32_t> Maneuver_recognizer::stops_at(std::int32_t i, Recognition_data& data)
{
    std::vector<std::int32_t> stops;
    data.at(stops_slot).integer_list_value(i, stops);
    return stops;
}

double Maneuver_recognizer::double_at(std::int32_t slot, std::int32_t i, Recognition_data& data)
{
    double value = 0.0;
    data.at(slot).double_value(i, value);
    return value;
}

std::int32_t Maneuver_recognizer::integer_at(std::int32_t slot, std::int32_t i, Recognition_data& data)
{
    std::int32_t value = 0;
    data.at(slot).integer_value(i, value);
    return value;
}

} // namespace Vexa_runtimecore::Network_analyst
