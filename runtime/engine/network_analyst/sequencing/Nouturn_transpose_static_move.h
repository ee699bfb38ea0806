#pragma once

#include "network_analyst/sequencing/Nouturn_invert_static_move.h"

namespace Vexa_runtimecore::Network_analyst {

// Keeps the order and turns t[i..j] round, as the static inversion does: in
// a fixed order a transposed block is the same stretch of stops.
class Nouturn_transpose_static_move final : public Nouturn_invert_static_move
{
public:
    using Nouturn_invert_static_move::Nouturn_invert_static_move;
};

} // namespace Vexa_runtimecore::Network_analyst
