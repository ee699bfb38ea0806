#pragma once

#include "network_analyst/directions/text/Sector_token.h"

namespace Vexa_runtimecore::Network_analyst {

// The compass word of the item's azimuth ("northeast"); none when the
// street carries a direction of its own (DIRECTION, as in "I-5 North") or
// the item has no azimuth: both give -1, below every range.
class Azimuth_token final : public Sector_token
{
public:
    using Sector_token::Sector_token;

    double value(Token_context& context) override;
};

} // namespace Vexa_runtimecore::Network_analyst
