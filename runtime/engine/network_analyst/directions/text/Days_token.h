#pragma once

#include "network_analyst/directions/text/Function_argument_token.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The whole days of a handed-down duration in seconds: "0" below a day.
class Days_token final : public Function_argument_token
{
public:
    using Function_argument_token::Function_argument_token;

    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
