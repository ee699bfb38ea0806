/*
 * Tests a compiled rule on neighbouring route elements: the constructor compiles it once, prepare
 * refuses a leg when there is no rule, and recognize adds a zero-length item at the start of
 * element i when the rule holds between i - 1 and i.
 */
#include "network_analyst/directions/recognition/Rule_based_recognizer.h"

#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/rules/Rule_context.h"
#include "network_analyst/directions/rules/compile_rule.h"

namespace Vexa_runtimecore::Network_analyst {

Rule_based_recognizer::Rule_based_recognizer(
    std::uint32_t key, const Evaluator_list& evaluators, std::int32_t item_class, std::string_view rule)
    : Maneuver_recognizer(key, 6)
    , item_class_(item_class)
    , rule_(compile_rule(rule, evaluators))
{ }

bool Rule_based_recognizer::prepare(Recognition_data& data)
{
    return rule_ && Maneuver_recognizer::prepare(data);
}

bool Rule_based_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    // The test for 0 comes first because the edge check already reads element i - 1.
    if (i == 0 || !is_edge_element(i - 1, data))
        return false;
    // rule_ is used without a check here, which relies on prepare having returned false when it is
    // null.
    if (!rule_->evaluate(Rule_context { i - 1, i, nullptr }))
        return false;
    auto item = make_item(item_class_, { i, 0.0 }, { i, 0.0 });
    fill_common_values(*item, i, data);
    item->set_int(Item_property::toward_element, i);
    item->set_int(Item_property::road_element, i);
    items.push_back(std::move(item));
    return true;
}

} // namespace Vexa_runtimecore::Network_analyst
