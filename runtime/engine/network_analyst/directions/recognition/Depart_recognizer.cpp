#include "network_analyst/directions/recognition/Depart_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t start_class = 8;
constexpr std::int32_t continue_class = 9;
constexpr std::int32_t department_start = 1;
constexpr std::int32_t department_continue = 2;
constexpr std::int32_t straight_maneuver = 2;

} // namespace

Depart_recognizer::Depart_recognizer(std::uint32_t key, std::string fact_name, double toward_threshold)
    : Maneuver_recognizer(key, 1)
    , fact_name_(std::move(fact_name))
    , toward_threshold_(toward_threshold)
{ }

bool Depart_recognizer::prepare(Recognition_data& data)
{
    fact_ = fact_name_.empty() ? -1 : data.index_of(fact_name_);
    return Maneuver_recognizer::prepare(data);
}

bool Depart_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    if (eid_at(i, data) < 0)
        return false;
    std::vector<std::int32_t> stops = stops_at(i, data);
    if (i > 0) {
        if (eid_at(i - 1, data) >= 0)
            return false;
        stops = stops_at(0, data);
    }
    if (stops.size() == 2 && double_at(position_difference_slot, i, data) == 0)
        return false;
    const bool continues = !stops.empty() && stops.front() > 0 && double_at(cumulative_length_slot, i, data) > 0;
    auto item = make_item(continues ? continue_class : start_class, { i, 0.0 }, { i, 0.0 });
    item->set_int(Item_property::department, continues ? department_continue : department_start);
    item->set_int(Item_property::road_element, i);
    item->maneuver_type = straight_maneuver;
    fill_common_values(*item, i, data);
    find_toward(*item, i, data);
    items.push_back(std::move(item));
    return true;
}

// The first passage k - 1 -> k ahead where the fact holds; the item heads
// toward k when the length up to it is within the threshold.
void Depart_recognizer::find_toward(Recognized_item& item, std::int32_t i, Recognition_data& data) const
{
    if (fact_ < 0 || i >= element_count() - 1)
        return;
    Recognition_data::Evaluator_base& fact = data.at(fact_);
    double sum = 0.0;
    for (std::int32_t k = i;;) {
        sum += double_at(length_slot, k, data);
        ++k;
        if (fact.fact_value(k - 1, k)) {
            if (toward_threshold_ >= sum)
                item.set_int(Item_property::toward_element, k);
            return;
        }
        if (k >= element_count() - 1)
            return;
    }
}

} // namespace Vexa_runtimecore::Network_analyst
