#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// EID: the network element identifiers of element i's edge (negative for
// an element on no edge), of the edges met after it and of its junction.
class Eid_evaluator : public Traversal_result_access_evaluator
{
public:
    Eid_evaluator();

    void int64_value(std::int32_t i, std::int64_t& out) override;
    void adjacent_int64_value(std::int32_t i, std::int32_t j, std::int64_t& out) override;
    // Not part of the read interface: only those holding an EID evaluator
    // reach it.
    void junction_int64_value(std::int32_t i, std::int64_t& out);
};

} // namespace Vexa_runtimecore::Network_analyst
