/*
 * Converts the first number handed down from network length units to the requested unit and
 * formats it: 1609.344 meters with miles requested is 1 before formatting. Without a number the
 * text is empty.
 */
#include "network_analyst/directions/text/Distance_paramater.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/token_formatting.h"

namespace Vexa_runtimecore::Network_analyst {

std::string Distance_paramater::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    const double length
        = Measured_value(*number, context.network_length_units).in_directions_units(context.length_unit);
    return format_distance_number(length);
}

} // namespace Vexa_runtimecore::Network_analyst
