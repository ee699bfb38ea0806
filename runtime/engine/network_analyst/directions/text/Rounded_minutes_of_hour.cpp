#include "network_analyst/directions/text/Rounded_minutes_of_hour.h"

#include "network_analyst/directions/text/token_data.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

std::string Rounded_minutes_of_hour::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    const double seconds = std::fmod(std::fabs(*number), 3600.0);
    const double minutes = std::fmod(std::trunc(seconds / 60.0 + 0.5), 60.0);
    return minutes == 0.0 ? std::string() : whole_number_text(minutes);
}

} // namespace Vexa_runtimecore::Network_analyst
