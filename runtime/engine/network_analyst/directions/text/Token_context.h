#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What every generator of a directions text is given: the item described,
// the leg's evaluators, the values an enclosing token hands down, and the
// units of the output and of the route's values. Tokens write the item's
// maneuver type through it.
struct Token_context
{
    // length_unit: the requested directions unit, 0 feet, 1 miles,
    // 2 meters, 3 kilometers. time_units and network_length_units are
    // network attribute units (7 minutes, 8 hours, 0 no time attribute;
    // 1 feet ... 6 decimal degrees).
    Token_context(Recognized_item& item, Recognition_data& recognition_data, std::int32_t length_unit,
        std::int32_t time_units, std::int32_t network_length_units, bool use_time);

    Recognized_item& item;
    Recognition_data& recognition_data;
    std::vector<std::string> text_parameters;
    std::vector<double> number_parameters;
    std::int32_t length_unit;
    bool use_time;
    // Set by no token; the text builder reads it.
    bool time_window = false;
    std::int32_t time_units;
    std::int32_t network_length_units;
    const std::locale& locale;
};

// The process-wide locale of clock times: the environment's default,
// made on first use; the classic locale when the environment names one
// that cannot be made (an invalid LANG must not end the process).
const std::locale& formatting_locale();

// The contexts tokens make for their inner generators: same item and
// evaluators, empty parameter lists.
// Every unit and the use-time flag copied (threshold and cumulative tokens).
Token_context nested_context(const Token_context& context);
// Miles, minutes and network miles, the use-time flag copied (the name
// tokens, whose inner texts format no lengths).
Token_context nested_names_context(const Token_context& context);
// Miles and minutes over another item, the network units and the use-time
// flag copied (time zone changes and derived positions).
Token_context nested_miles_context(const Token_context& context, Recognized_item& item);

} // namespace Vexa_runtimecore::Network_analyst
