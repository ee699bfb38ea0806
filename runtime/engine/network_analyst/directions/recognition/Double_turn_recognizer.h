#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

// Two turns in quick succession: the rule holds into element i and out of
// it, and element i is no longer than the threshold.
class Double_turn_recognizer : public Maneuver_recognizer
{
public:
    // The threshold is in network length units; the origin is kept for the
    // style's sake.
    Double_turn_recognizer(std::uint32_t key, const Evaluator_list& evaluators, std::string_view rule,
        double distance_threshold, std::string origin);

    bool has_rule() const noexcept { return rule_ != nullptr; }
    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    double distance_threshold_;
    std::string origin_;
    std::unique_ptr<Directions_rule::Evaluator_base> rule_;
    std::int32_t turn_angle_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
