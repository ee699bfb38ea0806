#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// ONEWAY: whether element i's edge, or an edge met after it, may be
// travelled only in the direction of travel: some restriction of the leg's
// settings closes the other direction and none this one.
class Oneway_fact_evaluator : public Traversal_result_access_evaluator
{
public:
    Oneway_fact_evaluator();

    void prime(const Evaluation_context& context) override;
    void bool_value(std::int32_t i, bool& out) override;
    void adjacent_bool_value(std::int32_t i, std::int32_t j, bool& out) override;

private:
    bool one_way(std::int64_t edge_eid) const;
    bool any_restriction_set(std::int64_t edge_eid) const;

    std::vector<std::int32_t> restrictions_;
};

} // namespace Vexa_runtimecore::Network_analyst
