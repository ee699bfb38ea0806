#pragma once

#include "network_analyst/directions/text/Sector_token.h"

namespace Vexa_runtimecore::Network_analyst {

// The turn word of the item's turn angle ("turn right"); straight on (0)
// for an item that leaves an elevator, whatever its angle.
class Turn_angle_token final : public Sector_token
{
public:
    using Sector_token::Sector_token;

    double value(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
