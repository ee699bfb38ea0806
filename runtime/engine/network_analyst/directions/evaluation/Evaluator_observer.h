#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Leg_observer.h"

namespace Vexa_runtimecore::Network_analyst {

// An evaluator the manager primes.
class Evaluator_observer : public Recognition_data::Evaluator_base, public Leg_observer
{
public:
    using Evaluator_base::Evaluator_base;
};

} // namespace Vexa_runtimecore::Network_analyst
