#include "network_analyst/directions/text/Min_distance_parameter.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/token_formatting.h"

namespace Vexa_runtimecore::Network_analyst {

std::string Min_distance_parameter::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    return format_distance_number(*number);
}

} // namespace Vexa_runtimecore::Network_analyst
