#pragma once

#include "network_analyst/directions/evaluation/Evaluation_context.h"

namespace Vexa_runtimecore::Network_analyst {

// Owns the evaluators of one style and network and primes them all at the
// start of every leg, before any value is read.
struct Evaluators_manager
{
    class Observer_base
    {
    public:
        virtual ~Observer_base() = default;
        // Drop the caches of the previous leg and take this one's data.
        virtual void prime(const Evaluation_context&) { }
    };
};

} // namespace Vexa_runtimecore::Network_analyst
