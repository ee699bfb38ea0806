#pragma once

#include "network_analyst/directions/evaluation/Evaluation_context.h"

namespace Vexa_runtimecore::Network_analyst {

// What the evaluators manager primes at the start of every leg, before any
// value is read: the evaluators and the pieces they share.
class Leg_observer
{
public:
    virtual ~Leg_observer() = default;
    // Drop the caches of the previous leg and take this one's data.
    virtual void prime(const Evaluation_context&) { }
};

} // namespace Vexa_runtimecore::Network_analyst
