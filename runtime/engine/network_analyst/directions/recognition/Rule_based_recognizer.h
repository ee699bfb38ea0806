#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

// Every passage from an edge element into the next where the style's rule
// holds: simple turns (class 10), ferries and events (class 11).
class Rule_based_recognizer : public Maneuver_recognizer
{
public:
    // The rule is compiled against the evaluators, which outlive it; one
    // that gives no rule leaves the recognizer out of every leg.
    Rule_based_recognizer(
        std::uint32_t key, const Evaluator_list& evaluators, std::int32_t item_class, std::string_view rule);

    bool has_rule() const noexcept { return rule_ != nullptr; }
    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    std::int32_t item_class_;
    std::unique_ptr<Directions_rule::Evaluator_base> rule_;
};

} // namespace Vexa_runtimecore::Network_analyst
