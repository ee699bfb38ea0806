#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// DELTA_Z: the rise along element i, the z of its shape's last vertex less
// that of its first; 0 for an element on no edge or a shape without z.
class Delta_Z_evaluator : public Traversal_result_access_evaluator
{
public:
    // The evaluators outlive this one.
    Delta_Z_evaluator(Recognition_data::Evaluator_base& eid, Recognition_data::Evaluator_base& shape);

    void double_value(std::int32_t i, double& out) override;

private:
    Recognition_data::Evaluator_base* eid_;
    Recognition_data::Evaluator_base* shape_;
};

} // namespace Vexa_runtimecore::Network_analyst
