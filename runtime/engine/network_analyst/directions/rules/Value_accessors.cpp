/*
 * Reads element values for the rules and converts the texts of their calls into the same types, so
 * that a rule can compare the two directly. A read starts from zero or an empty text, and that
 * start value stands wherever the evaluator stores nothing.
 */
#include "network_analyst/directions/rules/Value_accessors.h"

#include "common/text/number_text.h"
#include "network_analyst/directions/config/enum_names.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst::Directions_rule {

namespace {

// The converters read at most this many characters; call parameters are
// far shorter.
int text_length(std::string_view text)
{
    // The minimum is taken in size_t before the cast, so a huge size cannot turn into a negative
    // int.
    return static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
}

} // namespace

Access_integer::Value Access_integer::read(Recognition_data::Evaluator_base& evaluator, std::int32_t element)
{
    std::int32_t value = 0;
    evaluator.integer_value(element, value);
    return value;
}

Access_integer::Value Access_integer::convert(std::string_view text)
{
    std::int32_t value = 0;
    // A return of 0 gives 0 whatever the converter left in value.
    if (Common::string_to_int32(text.data(), text_length(text), value) == 0)
        return 0;
    return value;
}

Access_road_class::Value Access_road_class::read(Recognition_data::Evaluator_base& evaluator, std::int32_t element)
{
    return Access_integer::read(evaluator, element);
}

Access_road_class::Value Access_road_class::convert(std::string_view text)
{
    Road_class value {};
    if (!enum_from_name(text, value))
        throw std::runtime_error("Unknown road class: " + std::string(text));
    // The cast yields the plain integer that read returns, so classes compare as numbers.
    return static_cast<Value>(value);
}

Access_double::Value Access_double::read(Recognition_data::Evaluator_base& evaluator, std::int32_t element)
{
    double value = 0.0;
    evaluator.double_value(element, value);
    // NaN has to go first: clamp would pass it through, as every comparison with it is false.
    if (std::isnan(value))
        return 0.0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // A read of 3.9 gives 3 and -3.9 gives -3, so a target of 3.5 never equals a read value; 3e9
    // becomes 2147483647.
    return std::trunc(std::clamp(value, lowest, highest));
}

Access_double::Value Access_double::convert(std::string_view text)
{
    double value = 0.0;
    if (Common::string_to_double(text.data(), text_length(text), value) == 0)
        return 0.0;
    return value;
}

Access_string::Value Access_string::read(Recognition_data::Evaluator_base& evaluator, std::int32_t element)
{
    std::string value;
    evaluator.string_value(element, value);
    return value;
}

Access_string::Value Access_string::convert(std::string_view text)
{
    return text == "eNull" ? std::string() : std::string(text);
}

} // namespace Vexa_runtimecore::Network_analyst::Directions_rule
