#pragma once

#include "network_analyst/directions/text/Measuring_token.h"

#include <optional>
#include <string>

// The measuring tokens: what each measures, and its class.
namespace Vexa_runtimecore::Network_analyst {

// The evaluator summed over the whole leg (RECORDS_COUNT elements).
struct Leg_sum_measure
{
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};
// The evaluator summed from the item's element to its end position.
struct Item_sum_measure
{
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};
// The evaluator's value for the item's stop; 0 for a departure item, an
// item without a stop and an evaluator the leg lacks.
struct Stop_measure
{
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};

struct Total_length : Leg_sum_measure
{
    static constexpr const char* evaluator_name = "LENGTH";
    static constexpr bool is_length = true;
};
struct Travel_time : Leg_sum_measure
{
    static constexpr const char* evaluator_name = "TIME";
    static constexpr bool is_length = false;
};
struct Item_length : Item_sum_measure
{
    static constexpr const char* evaluator_name = "LENGTH";
    static constexpr bool is_length = true;
};
// Nothing at all when the route has no time attribute (time units 0).
struct Item_time
{
    static constexpr const char* evaluator_name = "TIME";
    static constexpr bool is_length = false;
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};
struct Stop_length : Stop_measure
{
    static constexpr const char* evaluator_name = "LENGTH";
    static constexpr bool is_length = true;
};
// One stop time the builder names: STOP_STAY_TIME, STOP_WAIT_TIME or
// STOP_VIOLATION_TIME.
struct Stop_time_span : Stop_measure
{
    static constexpr const char* evaluator_name = "";
    static constexpr bool is_length = false;
};
// The stay and the wait at the item's stop, each when the leg has it.
struct Stop_full_time
{
    static constexpr const char* evaluator_name = "";
    static constexpr bool is_length = false;
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};
// The named time of the route's stops 0 and 1 together, whatever the item's
// stop (the texts have always said so); a route of one stop adds only it.
struct Stop_total_time_span
{
    static constexpr const char* evaluator_name = "";
    static constexpr bool is_length = false;
    static std::optional<double> value(Token_context& context, const std::string& evaluator_name);
};

using Total_length_token = Measuring_token<Total_length>;
using Travel_time_token = Measuring_token<Travel_time>;
using Item_length_token = Measuring_token<Item_length>;
using Item_time_token = Measuring_token<Item_time>;
using Stop_length_token = Measuring_token<Stop_length>;
using Stop_time_span_token = Measuring_token<Stop_time_span>;
using Stop_full_time_token = Measuring_token<Stop_full_time>;
using Stop_total_time_span_token = Measuring_token<Stop_total_time_span>;

} // namespace Vexa_runtimecore::Network_analyst
