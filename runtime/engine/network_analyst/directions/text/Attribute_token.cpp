/*
 * Reads one named attribute either on the item's subject element or at a junction beside it, and
 * trims the result. An evaluator that is not found gives an empty text.
 */
#include "network_analyst/directions/text/Attribute_token.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/trimmed_text.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Attribute_token::Attribute_token(std::string attribute, std::int32_t mode)
    : attribute_(std::move(attribute))
    , mode_(mode)
{ }

std::string Attribute_token::text(Token_context& context)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_named(context.recognition_data, attribute_);
    if (!evaluator)
        return {};
    const std::int32_t e = subject_element(context);
    std::string s;
    if (mode_ == element)
        evaluator->string_value(e, s);
    else if (mode_ == junction && e > 0) {
        // A door's junction lies after the last road element before it.
        if (const auto door_junction = context.item.get_int(Item_property::last_road_element))
            evaluator->string_after(*door_junction, s);
        else
            evaluator->string_before(e, s);
    }
    return trimmed_text(s);
}

} // namespace Vexa_runtimecore::Network_analyst
