#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// FROM_POSITION: where element i starts along its edge.
class From_position_evaluator : public Traversal_result_access_evaluator
{
public:
    From_position_evaluator();
    void double_value(std::int32_t i, double& out) override;
};

// TO_POSITION: where element i ends along its edge.
class To_position_evaluator : public Traversal_result_access_evaluator
{
public:
    To_position_evaluator();
    void double_value(std::int32_t i, double& out) override;
};

// POSITION_DIFFERENCE: the share of its edge element i covers; 0 for an
// element on no edge.
class Position_difference_evaluator : public Traversal_result_access_evaluator
{
public:
    Position_difference_evaluator();
    void double_value(std::int32_t i, double& out) override;
};

} // namespace Vexa_runtimecore::Network_analyst
