#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;

// An evaluator that reads the leg's traversal (not owned).
class Traversal_result_access_evaluator : public Evaluator_observer
{
public:
    using Evaluator_observer::Evaluator_observer;

    void prime(const Evaluation_context& context) override { traversal_ = context.traversal; }

protected:
    // Not primed yet is a Common::Illegal_state_exception.
    Traversal_result& traversal() const;
    // An element index outside the leg is a Common::Out_of_range_exception.
    void check_element(std::int32_t i) const;

private:
    Traversal_result* traversal_ = nullptr;
};

} // namespace Vexa_runtimecore::Network_analyst
