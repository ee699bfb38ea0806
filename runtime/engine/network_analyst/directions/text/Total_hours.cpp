/*
 * Turns the first number parameter, of either sign, into a count of whole hours.
 */
#include "network_analyst/directions/text/Total_hours.h"

#include "network_analyst/directions/text/token_data.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

std::string Total_hours::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    const double minutes = std::fabs(*number / 60.0);
    double hours = std::trunc(minutes / 60.0);
    // 7185 seconds are 119.75 minutes: 1 hour and 59.75 minutes, which round to 60, so the result
    // is 2.
    if (std::trunc(minutes - 60.0 * hours + 0.5) >= 60.0)
        hours += 1.0;
    return hours == 0.0 ? std::string() : whole_number_text(hours);
}

} // namespace Vexa_runtimecore::Network_analyst
