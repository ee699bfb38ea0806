#include "network_analyst/directions/text/Sign_token.h"

#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

std::string Sign_token::text(Token_context& context)
{
    const double* number = first_number_parameter(context);
    if (!number)
        return {};
    return *number < 0 ? "-" : "+";
}

} // namespace Vexa_runtimecore::Network_analyst
