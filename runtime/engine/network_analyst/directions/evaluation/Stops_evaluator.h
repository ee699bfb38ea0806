#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/records/Route_stop.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// STOPS: the stops at element i, the from stop at the first element and
// the to stop at the last (both on a one-element leg). The stop evaluators
// read the leg's stop records through it.
class Stops_evaluator : public Evaluator_observer
{
public:
    // records_count outlives the evaluator.
    explicit Stops_evaluator(Recognition_data::Evaluator_base& records_count);

    void prime(const Evaluation_context& context) override;
    void integer_list_value(std::int32_t i, Integers& out) override;

    std::int32_t from_stop() const noexcept { return from_stop_; }
    std::int32_t to_stop() const noexcept { return to_stop_; }
    const std::vector<std::int32_t>& stop_sequence() const noexcept { return stop_sequence_; }
    // Stop record k of the settings; Common::Out_of_range_exception for a
    // stop the list lacks.
    const Route_stop& stop(std::int32_t k) const;

private:
    Recognition_data::Evaluator_base* records_count_;
    std::vector<Route_stop> stops_;
    std::vector<std::int32_t> stop_sequence_;
    std::int32_t from_stop_ = -1;
    std::int32_t to_stop_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
