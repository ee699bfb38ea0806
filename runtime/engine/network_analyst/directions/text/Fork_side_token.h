#pragma once

#include "network_analyst/directions/text/Switch_token.h"

namespace Vexa_runtimecore::Network_analyst {

// The side of a fork the item takes: its own property, else the FORK_SIDE
// evaluator's value, else 4, which no case holds.
class Fork_side_token final : public Switch_token
{
public:
    using Switch_token::Switch_token;

    std::int32_t value(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
