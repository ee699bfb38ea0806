/*
 * Turns the text of one call into a rule node. build_rule_function reads the name through a
 * Call_scanner, looks it up in a constant table and passes the same scanner on to the builder,
 * which takes its parameters from there in order. Builders resolve evaluator names and convert
 * parameters at once, so the finished node keeps values and evaluator pointers instead of the
 * call's text. An unknown function, evaluator or key comes back as null, while an unknown
 * enumerator name throws, so a caller has to handle both.
 */
#include "network_analyst/directions/rules/Rule_functions.h"

#include "network_analyst/directions/config/enum_names.h"
#include "network_analyst/directions/rules/Call_scanner.h"
#include "network_analyst/directions/rules/Check_key_evaluator.h"
#include "network_analyst/directions/rules/Check_source.h"
#include "network_analyst/directions/rules/Check_turn_angle.h"
#include "network_analyst/directions/rules/Fact_evaluators.h"
#include "network_analyst/directions/rules/Value_evaluators.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

namespace {

using Owned = std::unique_ptr<Evaluator_base>;
using Builder = Owned (*)(Call_scanner&, const Evaluator_list&);

// Reads the next parameter's text; past the last one the text of the last
// token read again, so a missing parameter is not reported by itself.
std::string_view next_text(Call_scanner& call)
{
    // In "checkRange(A, 5)" the read for the upper bound finds no token and returns "5" again, so
    // both bounds are converted from "5".
    call.next_parameter();
    return call.token_text();
}

// The attribute's evaluator and the accessor of its value type handed to
// make(attribute, accessor tag); none for an unknown attribute or a value
// type without accessor, and then nothing more is read.
template <class Make>
Owned on_attribute(Call_scanner& call, const Evaluator_list& evaluators, Make make)
{
    Recognition_data::Evaluator_base* attribute = find_evaluator(next_text(call), evaluators);
    if (!attribute)
        return nullptr;
    // The accessor tag matters only for its type: each case instantiates make for its own
    // accessor, which fixes both the conversion of the parameters and the evaluator's template
    // argument.
    switch (attribute->value_type()) {
    case 0:
        return make(*attribute, Access_road_class {});
    case 2:
        return make(*attribute, Access_integer {});
    case 6:
        return make(*attribute, Access_double {});
    case 8:
        return make(*attribute, Access_string {});
    default:
        return nullptr;
    }
}

Owned changed(Call_scanner& call, const Evaluator_list& evaluators)
{
    return on_attribute(call, evaluators, [](auto& attribute, auto access) -> Owned {
        return std::make_unique<Changed_evaluator<decltype(access)>>(attribute);
    });
}

// attribute, then a target converted by the attribute's accessor.
template <template <class> class Evaluator>
Owned with_target(Call_scanner& call, const Evaluator_list& evaluators)
{
    return on_attribute(call, evaluators, [&](auto& attribute, auto access) -> Owned {
        using A = decltype(access);
        // on_attribute has read the attribute name before it calls make, so this read yields the
        // second parameter.
        return std::make_unique<Evaluator<A>>(attribute, A::convert(next_text(call)));
    });
}

Owned check_range(Call_scanner& call, const Evaluator_list& evaluators)
{
    return on_attribute(call, evaluators, [&](auto& attribute, auto access) -> Owned {
        using A = decltype(access);
        // Two statements rather than two arguments of one call: the order in which function
        // arguments are evaluated is unspecified, and low has to be read before high.
        typename A::Value low = A::convert(next_text(call));
        typename A::Value high = A::convert(next_text(call));
        return std::make_unique<Check_range_evaluator<A>>(attribute, std::move(low), std::move(high));
    });
}

template <class E>
std::int32_t enum_value(std::string_view text, const char* failure)
{
    E value {};
    // The message is the prefix followed by the name as written, for example "Unknown stop type:
    // Foo".
    if (!enum_from_name(text, value))
        throw std::runtime_error(failure + std::string(text));
    return static_cast<std::int32_t>(value);
}

Owned check_key(Call_scanner& call, const Evaluator_list&)
{
    const std::string_view key = next_text(call);
    // The enumerator's value becomes a bit mask: with mask 4, item bits 6 pass, since 6 & 4 is 4,
    // and bits 3 do not. A mask of 0 would hold for every item.
    if (key == "keyStopInfo")
        return std::make_unique<Check_key_evaluator<Access_stop_info>>(
            enum_value<Stop_info>(next_text(call), "Unknown stop type: "));
    if (key == "keyDepartment")
        return std::make_unique<Check_key_evaluator<Access_department_type>>(
            enum_value<Department_info>(next_text(call), "Unknown department type: "));
    // This key and the next take no further parameter; true asks that the item hold an integer
    // under the property, whatever its value.
    if (key == "keyLastRoad")
        return std::make_unique<Check_key_evaluator<Access_recognition_result_last_road>>(true);
    if (key == "keyDestination")
        return std::make_unique<Check_key_evaluator<Access_recognition_result_destination>>(true);
    return nullptr;
}

Owned check_fact(Call_scanner& call, const Evaluator_list& evaluators)
{
    Recognition_data::Evaluator_base* fact = find_evaluator(next_text(call), evaluators);
    return fact ? std::make_unique<Check_fact_evaluator>(*fact) : nullptr;
}

Owned check_turn_angle(Call_scanner& call, const Evaluator_list& evaluators)
{
    Recognition_data::Evaluator_base* turn = find_evaluator("TURNANGLE", evaluators);
    Recognition_data::Evaluator_base* curve = find_evaluator("CURVE_ANGLE", evaluators);
    Recognition_data::Evaluator_base* count = find_evaluator("RECORDS_COUNT", evaluators);
    // One missing evaluator is enough to give no rule. This is settled before the bounds are read,
    // so bounds that do not convert go unreported in that case.
    if (!turn || !curve || !count)
        return nullptr;
    const double low = Access_double::convert(next_text(call));
    const double high = Access_double::convert(next_text(call));
    return std::make_unique<Check_turn_angle>(*turn, *curve, *count, low, high);
}

Owned check_source(Call_scanner& call, const Evaluator_list& evaluators)
{
    Recognition_data::Evaluator_base* road_class = find_evaluator("ROADGROUP", evaluators);
    // As with the turn angle, a missing evaluator gives null before the parameter is looked at.
    if (!road_class)
        return nullptr;
    // Here the result is tested, unlike in next_text: otherwise "checkSource()" would go on with
    // the token "checkSource" and report that as an unrecognized parameter.
    if (!call.next_parameter())
        throw std::runtime_error("Function 'checkSource' requires parameters.");
    Source_type type {};
    if (!enum_from_name(call.token_text(), type))
        throw std::runtime_error(
            "Function 'checkSource' cannot recognize parameter '" + std::string(call.token_text()) + "'.");
    return std::make_unique<Check_source>(*road_class, static_cast<std::int32_t>(type));
}

struct Rule_function
{
    std::string_view name;
    Builder build;
};

// A constant table: nothing to build at run time, so compiling from several
// threads at once is safe.
constexpr std::array<Rule_function, 9> rule_function_table { {
    { "changed", changed },
    { "changedTo", with_target<Changed_to_evaluator> },
    { "changedFrom", with_target<Changed_from_evaluator> },
    { "checkKey", check_key },
    { "checkRange", check_range },
    { "checkValue", with_target<Check_value_evaluator> },
    { "checkFact", check_fact },
    { "checkTurnAngle", check_turn_angle },
    { "checkSource", check_source },
} };

} // namespace

Recognition_data::Evaluator_base* find_evaluator(std::string_view name, const Evaluator_list& evaluators)
{
    // Null entries in the list are passed over.
    for (Recognition_data::Evaluator_base* evaluator : evaluators)
        if (evaluator && evaluator->name() == name)
            return evaluator;
    return nullptr;
}

std::unique_ptr<Evaluator_base> build_rule_function(std::string_view call_text, const Evaluator_list& evaluators)
{
    Call_scanner call(call_text);
    // Moves the scanner past the name and its parenthesis, so that the builder's first read yields
    // the first parameter.
    call.next_parameter();
    // Names are compared whole, so "changedTo" is not taken for "changed". Parameters beyond those
    // a builder reads are ignored.
    for (const Rule_function& function : rule_function_table)
        if (function.name == call.token_text())
            return function.build(call, evaluators);
    return nullptr;
}

std::unique_ptr<Evaluator_base> build_fact_reference(std::string_view name, const Evaluator_list& evaluators)
{
    Recognition_data::Evaluator_base* fact = find_evaluator(name, evaluators);
    return fact ? std::make_unique<Fact_evaluator>(*fact) : nullptr;
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
