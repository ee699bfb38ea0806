#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// UTC_ETA: the arrival at every element in UTC, from the depart time of the
// stop the element begins at, else the arrival at the element before plus
// its edge and junction times in whole seconds. Filled in element order.
// Without a start time in the settings every arrival is 0.
class UTC_arrival_time_evaluator : public Traversal_result_access_evaluator
{
public:
    // The evaluators outlive this one.
    UTC_arrival_time_evaluator(Recognition_data::Evaluator_base& begin_stops,
        Recognition_data::Evaluator_base& stop_depart_time, Recognition_data::Evaluator_base& time);

    void prime(const Evaluation_context& context) override;
    void date_value(std::int32_t i, std::int64_t& out) override;

private:
    std::int64_t arrival_of_next_element();

    Recognition_data::Evaluator_base* begin_stops_;
    Recognition_data::Evaluator_base* stop_depart_time_;
    Recognition_data::Evaluator_base* time_;
    std::vector<std::int64_t> arrivals_;
    bool has_start_time_ = false;
};

// The first element at or after i that covers a network element; -1 when
// none does.
std::int32_t first_network_element(const Traversal_result& traversal, std::int32_t i);

} // namespace Vexa_runtimecore::Network_analyst
