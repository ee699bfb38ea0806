#pragma once

#include "network_analyst/index/Network_index.h"
#include "network_analyst/network/Network_definition_records.h"
#include "network_analyst/view/Transportation_network_evaluator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Transportation_network_view;

// The evaluators one attribute's assignments ask for: one shared by every
// source of a kind that follows the same assignment, else one per source.
struct Attribute_evaluators
{
    bool no_junction_evaluator = true;
    bool no_turn_evaluator = true;
    bool no_edge_evaluator_along = true;
    bool no_edge_evaluator_against = true;
    bool junction_time_aware = false;
    bool edge_time_aware = false;
    bool turn_time_aware = false;
    std::unique_ptr<Transportation_network_evaluator> shared_junction_evaluator;
    std::unique_ptr<Transportation_network_evaluator> shared_turn_evaluator;
    std::unique_ptr<Transportation_network_evaluator> shared_edge_evaluator_along;
    std::unique_ptr<Transportation_network_evaluator> shared_edge_evaluator_against;
    // By source index; junction and turn sources and edges along digitization.
    std::vector<std::unique_ptr<Transportation_network_evaluator>> per_source_along;
    std::vector<std::unique_ptr<Transportation_network_evaluator>> per_source_against;
};

// The evaluator that the definition's class identifier names, or null for
// one no evaluator is made for.
std::unique_ptr<Transportation_network_evaluator> create_evaluator(
    std::int32_t attribute, const Network_assignment& assignment, Transportation_network_view& view);

// The evaluators of one view, built from the network definition's
// assignments. Look-ups take eids the view has checked; null means the
// stored value applies.
class Transportation_network_evaluators
{
public:
    Transportation_network_evaluators(Transportation_network_view& view, Network_index& index);

    Transportation_network_evaluator* junction_evaluator(std::int32_t attribute, std::int64_t junction);
    Transportation_network_evaluator* turn_evaluator(std::int32_t attribute, std::int64_t turn);
    // edge is the edge number.
    Transportation_network_evaluator* edge_evaluator(std::int32_t attribute, std::int64_t edge, bool against);
    void set_parameter_value(std::int32_t attribute, const std::string& name, const Attribute_value& value);
    // Counts the set_parameter_value calls: a value remembered from an
    // evaluator is stale once it changes.
    std::uint64_t parameter_changes() const noexcept { return parameter_changes_; }

    const Attribute_evaluators& attribute(std::int32_t attribute) const { return attributes_[attribute]; }

private:
    Network_index* index_;
    std::vector<Attribute_evaluators> attributes_;
    std::uint64_t parameter_changes_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
