#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/network_values/Evaluators_manager.h"
#include "network_analyst/directions/recognition/item_properties.h"
#include "network_analyst/directions/text/Token_context.h"

#include <cstdint>
#include <string>
#include <string_view>

// How tokens reach route data: the item's properties by key, the
// evaluators by fixed slot, by name or by an index resolved at parse time.
// Missing data is never an error for a token: it gives the empty text.
namespace Vexa_runtimecore::Network_analyst {

// The item classes tokens tell apart.
namespace Token_item_class {
// The route's first stop.
inline constexpr std::int32_t first_stop = 1;
// The departure from a stop that is not the route's first.
inline constexpr std::int32_t departure = 4;
} // namespace Token_item_class

// The fixed slot of an evaluator name of the manager's table.
constexpr std::int32_t fixed_evaluator_slot(std::string_view name)
{
    for (std::size_t i = 0; i < Evaluators_manager::fixed_names.size(); ++i)
        if (Evaluators_manager::fixed_names[i] == name)
            return static_cast<std::int32_t>(i);
    return -1;
}

// The element a token speaks about: that of the item's begin position.
inline std::int32_t item_element(const Token_context& context)
{
    return context.item.begin.element;
}

// The element a maneuver's words speak about: the road element the
// recognizer named, else the item element.
inline std::int32_t subject_element(const Token_context& context)
{
    return context.item.get_int(Item_property::road_element).value_or(item_element(context));
}

// The evaluator at a list index; null for -1, an index outside the list or
// an empty fixed slot.
Recognition_data::Evaluator_base* evaluator_at(const Recognition_data& data, std::int32_t index) noexcept;
// The evaluator registered under the name, or null.
Recognition_data::Evaluator_base* evaluator_named(const Recognition_data& data, const std::string& name);

// The first number handed down by an enclosing token, or null.
inline const double* first_number_parameter(const Token_context& context)
{
    return context.number_parameters.empty() ? nullptr : &context.number_parameters.front();
}

// The decimal text of a whole number held as a double ("-0" never).
std::string whole_number_text(double whole);

} // namespace Vexa_runtimecore::Network_analyst
