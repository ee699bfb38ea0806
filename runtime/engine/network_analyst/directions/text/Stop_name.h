#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#StopName": the name of the item's stop (STOP_NAME).
class Stop_name final : public Token_generator<Restrict_empty>
{
public:
    std::string text(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
