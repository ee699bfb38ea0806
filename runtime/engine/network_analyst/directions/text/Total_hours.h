#pragma once

#include "network_analyst/directions/text/Function_argument_token.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The whole hours of a handed-down duration in seconds, counting minutes that
// round up to 60 as one more hour; nothing for none.
class Total_hours final : public Function_argument_token
{
public:
    using Function_argument_token::Function_argument_token;

    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
