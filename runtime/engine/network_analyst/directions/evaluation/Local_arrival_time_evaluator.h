#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// ETA: UTC_ETA in the local time of the element's edge (of the next element
// that covers an edge). Without a start time in the settings every arrival
// is 0.
class Local_arrival_time_evaluator : public Traversal_result_access_evaluator
{
public:
    explicit Local_arrival_time_evaluator(Recognition_data::Evaluator_base& utc_arrival);

    void prime(const Evaluation_context& context) override;
    void date_value(std::int32_t i, std::int64_t& out) override;

private:
    Recognition_data::Evaluator_base* utc_arrival_;
    std::vector<std::optional<std::int64_t>> arrivals_;
    bool has_start_time_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
