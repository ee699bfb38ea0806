#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The minutes into the hour of a handed-down duration in seconds, rounded;
// nothing for none, and nothing where they round up to the next hour.
class Rounded_minutes_of_hour final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
