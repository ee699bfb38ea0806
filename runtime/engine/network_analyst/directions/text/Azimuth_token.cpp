/*
 * Checks the street's DIRECTION text first and uses the item's azimuth only if that text is empty
 * or has no evaluator.
 */
#include "network_analyst/directions/text/Azimuth_token.h"

#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

double Azimuth_token::value(Token_context& context)
{
    if (Recognition_data::Evaluator_base* direction = evaluator_named(context.recognition_data, "DIRECTION")) {
        // The item's own road_element takes precedence; item_element is the fallback.
        const std::int32_t element = context.item.get_int(Item_property::road_element).value_or(item_element(context));
        std::string text;
        direction->string_value(element, text);
        if (!text.empty())
            return -1.0;
    }
    return context.item.get_double(Item_property::azimuth).value_or(-1.0);
}

} // namespace Vexa_runtimecore::Network_analyst
