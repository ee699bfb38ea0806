#pragma once

#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

// checkKey(key, ...): a property of the maneuver item; false without one.
template <class Access>
class Check_key_evaluator : public Evaluator_base
{
public:
    explicit Check_key_evaluator(typename Access::Parameter parameter)
        : parameter_(parameter)
    { }
    bool evaluate(const Rule_context& context) override
    {
        return context.item != nullptr && Access::test(*context.item, parameter_);
    }

private:
    typename Access::Parameter parameter_;
};

// Every bit of the mask among the item's property bits; no property is 0.
template <std::int32_t property>
struct Access_item_bits
{
    using Parameter = std::int32_t;
    static bool test(const Recognized_item& item, Parameter mask)
    {
        return (item.get_int(property).value_or(0) & mask) == mask;
    }
};

// The item holds an integer under the property.
template <std::int32_t property>
struct Access_item_result
{
    using Parameter = bool;
    static bool test(const Recognized_item& item, Parameter expected)
    {
        return item.get_int(property).has_value() == expected;
    }
};

using Access_stop_info = Access_item_bits<16>;
using Access_department_type = Access_item_bits<26>;
using Access_recognition_result_last_road = Access_item_result<13>;
using Access_recognition_result_destination = Access_item_result<10>;

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
