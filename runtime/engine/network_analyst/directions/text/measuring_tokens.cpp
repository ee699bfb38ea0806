/*
 * Computes the numbers behind the measuring tokens from the leg's evaluators. Each value function
 * gets the token context and an evaluator name: the sums add up element values over the leg or the
 * item, the stop measures read single stops by index. A missing evaluator makes a sum return no
 * value, while a stop measure returns 0, so callers can tell an unmeasured sum from a zero one.
 */
#include "network_analyst/directions/text/measuring_tokens.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/token_formatting.h"

#include "common/errors/Common_exceptions.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

bool is_departure(const Token_context& context)
{
    return context.item.item_class == Token_item_class::departure;
}

// Gives 0 when the leg lacks the evaluator. An index the evaluator rejects throws through to the
// caller, unlike in stop_value_or_zero.
double stop_value(Token_context& context, std::int32_t stop, const char* evaluator_name)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_named(context.recognition_data, evaluator_name);
    double value = 0.0;
    if (evaluator)
        evaluator->stop_double_value(stop, value);
    return value;
}

// The evaluator's value for stop k; 0 for a stop its list lacks.
double stop_value_or_zero(Recognition_data::Evaluator_base& evaluator, std::int32_t k)
{
    // The stop evaluators check their indexes: a route of fewer stops has
    // nothing there to add.
    double value = 0.0;
    try {
        evaluator.stop_double_value(k, value);
    } catch (const Common::Out_of_range_exception&) {
        return 0.0;
    }
    return value;
}

} // namespace

std::optional<double> Leg_sum_measure::value(Token_context& context, const std::string& evaluator_name)
{
    constexpr std::int32_t records_count_slot = fixed_evaluator_slot("RECORDS_COUNT");
    Recognition_data& data = context.recognition_data;
    Recognition_data::Evaluator_base* records = evaluator_at(data, records_count_slot);
    if (!records || !evaluator_named(data, evaluator_name))
        return std::nullopt;
    std::int32_t count = 0;
    records->records_count(count);
    return sum_all_element_values(evaluator_name, data, count);
}

std::optional<double> Item_sum_measure::value(Token_context& context, const std::string& evaluator_name)
{
    if (!evaluator_named(context.recognition_data, evaluator_name))
        return std::nullopt;
    return sum_element_values(evaluator_name, context.recognition_data, item_element(context), context.item.end);
}

std::optional<double> Item_time::value(Token_context& context, const std::string& evaluator_name)
{
    // Tested before the evaluator, so a leg that has TIME values still gives nothing when the time
    // units are 0.
    if (context.time_units == 0)
        return std::nullopt;
    return Item_sum_measure::value(context, evaluator_name);
}

std::optional<double> Stop_measure::value(Token_context& context, const std::string& evaluator_name)
{
    const std::optional<std::int32_t> stop = context.item.get_int(Item_property::stop_index);
    // A departure gives 0 even when it carries a stop index.
    if (is_departure(context) || !stop)
        return 0.0;
    return stop_value(context, *stop, evaluator_name.c_str());
}

std::optional<double> Stop_full_time::value(Token_context& context, const std::string&)
{
    const std::optional<std::int32_t> stop = context.item.get_int(Item_property::stop_index);
    if (is_departure(context) || !stop)
        return 0.0;
    // The passed name is ignored. Each part falls back to 0 by itself, so a stay of 5 without a
    // wait evaluator gives 5.
    return stop_value(context, *stop, "STOP_STAY_TIME") + stop_value(context, *stop, "STOP_WAIT_TIME");
}

std::optional<double> Stop_total_time_span::value(Token_context& context, const std::string& evaluator_name)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_named(context.recognition_data, evaluator_name);
    // The stop index only has to exist: an item at stop 4 still gets the times of stops 0 and 1,
    // say 5 + 7 = 12.
    if (is_departure(context) || !context.item.get_int(Item_property::stop_index) || !evaluator)
        return 0.0;
    return stop_value_or_zero(*evaluator, 0) + stop_value_or_zero(*evaluator, 1);
}

} // namespace Vexa_runtimecore::Network_analyst
