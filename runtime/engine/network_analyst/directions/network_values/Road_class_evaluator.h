#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// ROADGROUP: the road class of element i's edge and of the edges met after
// it, the network attribute's value as an integer; 0 for an element on no
// edge or when bound to no attribute (index -1).
class Road_class_evaluator : public Traversal_result_access_evaluator
{
public:
    explicit Road_class_evaluator(std::int32_t attribute);

    void integer_value(std::int32_t i, std::int32_t& out) override;
    void adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out) override;

private:
    std::int32_t class_of(std::int64_t edge_eid) const;

    std::int32_t attribute_;
};

} // namespace Vexa_runtimecore::Network_analyst
