#include "network_analyst/directions/recognition/Double_turn_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/rules/Rule_context.h"
#include "network_analyst/directions/rules/compile_rule.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

std::int32_t double_turn_type(double first, double second)
{
    if (first < 0)
        return second < 0 ? 26 : 23; // left-left, left-right
    if (first > 0)
        return second < 0 ? 24 : 25; // right-left, right-right
    return 0;
}

} // namespace

Double_turn_recognizer::Double_turn_recognizer(std::uint32_t key, const Evaluator_list& evaluators,
    std::string_view rule, double distance_threshold, std::string origin)
    : Maneuver_recognizer(key, 3)
    , distance_threshold_(distance_threshold)
    , origin_(std::move(origin))
    , rule_(compile_rule(rule, evaluators))
{ }

bool Double_turn_recognizer::prepare(Recognition_data& data)
{
    if (!rule_)
        return false;
    turn_angle_ = data.index_of("TURNANGLE");
    return Maneuver_recognizer::prepare(data);
}

bool Double_turn_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    if (i == 0 || i == element_count() - 1 || !is_edge_element(i - 1, data) || !is_edge_element(i, data))
        return false;
    if (!rule_->evaluate(Rule_context { i - 1, i, nullptr }) || !rule_->evaluate(Rule_context { i, i + 1, nullptr }))
        return false;
    if (double_at(length_slot, i, data) > distance_threshold_)
        return false;
    auto item = make_item(10, { i, 0.0 }, { i + 1, 0.0 });
    fill_common_values(*item, i, data);
    const double second = turn_angle_ < 0 ? 0.0 : double_at(turn_angle_, i + 1, data);
    item->maneuver_type = double_turn_type(normalized_signed(item->turn_angle), normalized_signed(second));
    item->set_double(Item_property::merged_turn, second);
    item->set_int(Item_property::toward_element, i);
    item->set_int(Item_property::second_turn_element, i + 1);
    item->set_int(Item_property::road_element, i + 1);
    items.push_back(std::move(item));
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst
