/*
 * Turns the first number handed down from seconds into whole days, cutting toward zero: 100000
 * gives 1; no number gives empty text.
 */
#include "network_analyst/directions/text/Days_token.h"

#include "network_analyst/directions/text/token_data.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

std::string Days_token::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    return whole_number_text(std::trunc(*number / 86400.0));
}

} // namespace Vexa_runtimecore::Network_analyst
