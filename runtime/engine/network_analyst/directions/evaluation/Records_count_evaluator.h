#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// RECORDS_COUNT: the number of elements of the leg.
class Records_count_evaluator : public Traversal_result_access_evaluator
{
public:
    Records_count_evaluator();

    void records_count(std::int32_t& out) override;
};

} // namespace Vexa_runtimecore::Network_analyst
