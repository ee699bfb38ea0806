#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

namespace Vexa_runtimecore::Network_analyst {

// RESTRICTIONS: the names of the restrictions element i violates on its
// edge, at its junction and on the turn onto it.
class Violated_restrictions_evaluator : public Traversal_result_access_evaluator
{
public:
    Violated_restrictions_evaluator();

    void string_list_value(std::int32_t i, Texts& out) override;
    void string_list_after(std::int32_t i, Texts& out) override;
    // Called with an element index: the turn's list.
    void stop_string_list_value(std::int32_t i, Texts& out) override;
};

} // namespace Vexa_runtimecore::Network_analyst
