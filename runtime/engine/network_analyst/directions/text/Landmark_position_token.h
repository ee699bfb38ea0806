#pragma once

#include "network_analyst/directions/text/Switch_token.h"
#include "network_analyst/directions/text/token_data.h"

namespace Vexa_runtimecore::Network_analyst {

// Where the item's landmark stands (left, right, a corner): the item's own property, 0 without one.
class Landmark_position_token final : public Switch_token
{
public:
    using Switch_token::Switch_token;

    std::int32_t value(Token_context& context) override
    {
        return context.item.get_int(Item_property::landmark_place).value_or(0);
    }
};

} // namespace Vexa_runtimecore::Network_analyst
