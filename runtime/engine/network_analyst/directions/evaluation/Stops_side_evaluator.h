#pragma once

#include "network_analyst/directions/evaluation/Stops_evaluator.h"
#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// STOP_SIDE: the side of the road a stop lies on relative to the direction
// of travel, 1 or 3; 0 where the stop's element covers no edge.
class Stops_side_evaluator : public Traversal_result_access_evaluator
{
public:
    explicit Stops_side_evaluator(Stops_evaluator& stops);

    void stop_integer_value(std::int32_t k, std::int32_t& out) override;

private:
    Stops_evaluator* stops_;
};

} // namespace Vexa_runtimecore::Network_analyst
