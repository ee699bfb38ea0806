#pragma once

#include "network_analyst/directions/text/Function_argument_token.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The handed-down threshold as it stands: it is in the requested unit already.
class Min_distance_parameter final : public Function_argument_token
{
public:
    using Function_argument_token::Function_argument_token;

    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
