/*
 * Builds the contexts generators work in and holds the locale they share. The nested makers go
 * through the constructor, so parameter lists start empty, while item and evaluators are held by
 * reference. A maneuver type written through a nested context thus lands on the item that context
 * was given.
 */
#include "network_analyst/directions/text/Token_context.h"

#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// Two unit codings meet here: miles are 1 as a directions unit but 2 as a network unit.
constexpr std::int32_t miles = 1;
constexpr std::int32_t network_minutes = 7;
constexpr std::int32_t network_miles = 2;

std::locale environment_locale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

} // namespace

// Three neighbouring parameters share one integer type, so a swapped pair still compiles. Their
// order is length unit, time units, network length units.
Token_context::Token_context(Recognized_item& item, Recognition_data& recognition_data, std::int32_t length_unit,
    std::int32_t time_units, std::int32_t network_length_units, bool use_time)
    : item(item)
    , recognition_data(recognition_data)
    , length_unit(length_unit)
    , use_time(use_time)
    , time_units(time_units)
    , network_length_units(network_length_units)
    , locale(formatting_locale())
{ }

const std::locale& formatting_locale()
{
    // Never destroyed: texts may still be written while the process exits.
    static const std::locale& locale = *new std::locale(environment_locale());
    return locale;
}

Token_context nested_context(const Token_context& context)
{
    return Token_context(context.item, context.recognition_data, context.length_unit, context.time_units,
        context.network_length_units, context.use_time);
}

Token_context nested_names_context(const Token_context& context)
{
    return Token_context(
        context.item, context.recognition_data, miles, network_minutes, network_miles, context.use_time);
}

Token_context nested_miles_context(const Token_context& context, Recognized_item& item)
{
    return Token_context(
        item, context.recognition_data, miles, network_minutes, context.network_length_units, context.use_time);
}

} // namespace Vexa_runtimecore::Network_analyst
