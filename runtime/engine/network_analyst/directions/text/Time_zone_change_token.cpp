/*
 * Reads the clock shift at the item's element and passes it, as the only number, to the string
 * that words it. Without the evaluator the text is empty, so generate fails.
 */
#include "network_analyst/directions/text/Time_zone_change_token.h"

#include "network_analyst/directions/text/token_data.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Time_zone_change_token::Time_zone_change_token(std::int32_t shift, std::shared_ptr<Text_generator> change_generator)
    : shift_(shift)
    , change_generator_(std::move(change_generator))
{ }

std::string Time_zone_change_token::text(Token_context& context)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_at(context.recognition_data, shift_);
    if (!evaluator)
        return {};
    std::int32_t shift = 0;
    evaluator->integer_value(item_element(context), shift);
    // A fresh context keeps the parameters handed to this token from reaching the inner string.
    Token_context nested = nested_miles_context(context, context.item);
    nested.number_parameters.push_back(shift);
    std::string out;
    change_generator_->generate(nested, out);
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
