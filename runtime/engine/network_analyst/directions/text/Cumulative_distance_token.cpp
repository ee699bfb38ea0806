/*
 * Computes the cumulative length at the item's begin position and passes it as a number parameter
 * to the standard generator, which turns it into text. For a first stop, the length belonging to
 * that stop is taken off first. Without the cumulative evaluator or the generator the text is
 * empty.
 */
#include "network_analyst/directions/text/Cumulative_distance_token.h"

#include "network_analyst/directions/text/token_data.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

Cumulative_distance_token::Cumulative_distance_token(std::shared_ptr<Text_generator> standard_generator)
    : standard_generator_(std::move(standard_generator))
{ }

std::string Cumulative_distance_token::text(Token_context& context)
{
    // The slots are compile-time constants, so no name is searched for when a text is made.
    constexpr std::int32_t cumulative_length_slot = fixed_evaluator_slot("CUMULATIVE_LENGTH");
    constexpr std::int32_t stops_slot = fixed_evaluator_slot("STOPS");
    constexpr std::int32_t length_slot = fixed_evaluator_slot("LENGTH");
    Recognition_data& data = context.recognition_data;
    Recognition_data::Evaluator_base* cumulative = evaluator_at(data, cumulative_length_slot);
    if (!cumulative || !standard_generator_)
        return {};
    // Element 7 with offset 0.4 gives 7.4 and reads element 7; an offset of 1.0 would read element
    // 8.
    const double position = std::trunc(static_cast<double>(item_element(context)) + context.item.begin.offset);
    double distance = 0.0;
    cumulative->double_value(static_cast<std::int32_t>(position), distance);
    Recognition_data::Evaluator_base* stops = evaluator_at(data, stops_slot);
    Recognition_data::Evaluator_base* length = evaluator_at(data, length_slot);
    // Both evaluators are needed for the correction; if either is missing, the distance stays as
    // read.
    if (context.item.item_class == Token_item_class::first_stop && stops && length) {
        Recognition_data::Evaluator_base::Integers first_stops;
        stops->integer_list_value(0, first_stops);
        if (!first_stops.empty()) {
            double stop_length = 0.0;
            length->stop_double_value(first_stops.front(), stop_length);
            distance -= stop_length;
        }
    }
    Token_context nested = nested_context(context);
    nested.number_parameters.push_back(distance);
    std::string out;
    // Drops anything a failing generator may already have written.
    if (!standard_generator_->generate(nested, out))
        out.clear();
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
