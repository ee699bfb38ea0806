#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The sign of a handed-down number: "-" below 0, else "+".
class Sign_token final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
