#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// UTC_SHIFT: the change of the local clock between elements i - 1 and i in
// seconds, positive when it jumps forward; 0 at the first element and
// without a start time.
class UTC_shift_evaluator : public Traversal_result_access_evaluator
{
public:
    UTC_shift_evaluator(Recognition_data::Evaluator_base& utc_arrival, Recognition_data::Evaluator_base& arrival);

    void prime(const Evaluation_context& context) override;
    void integer_value(std::int32_t i, std::int32_t& out) override;

private:
    // Seconds from local time to UTC at element m, once per leg.
    std::int32_t offset(std::int32_t m);

    Recognition_data::Evaluator_base* utc_arrival_;
    Recognition_data::Evaluator_base* arrival_;
    std::vector<std::optional<std::int32_t>> offsets_;
    bool has_start_time_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
