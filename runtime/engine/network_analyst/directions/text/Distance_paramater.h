#pragma once

#include "network_analyst/directions/text/Function_argument_token.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The handed-down length (network units) in the requested unit: "1.6". Spelled
// as published; do not correct.
class Distance_paramater final : public Function_argument_token
{
public:
    using Function_argument_token::Function_argument_token;

    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
