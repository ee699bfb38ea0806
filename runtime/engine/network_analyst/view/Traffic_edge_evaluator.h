#pragma once

#include "network_analyst/network/Network_definition_records.h"
#include "network_analyst/view/Transportation_network_evaluator.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Network_index;
class Transportation_network;
class Transportation_network_view;

// Travel times from historical traffic: an edge, or part of one, walked
// through the time slices of its weekday's profile from a given moment, with
// weekday and weekend fallback attributes where the index has no value and a
// time-neutral attribute without a time. Hyperedges are walked child by
// child. One walk at a time: the child lists are reused.
class Traffic_edge_evaluator final : public Transportation_network_evaluator
{
public:
    // The evaluated attribute must be in minutes or hours.
    Traffic_edge_evaluator(const std::string& attribute_name, const Network_assignment& assignment,
        Transportation_network_view& view, Network_index& index, std::int32_t hyperedge_column);

    bool is_time_aware() const override { return true; }
    Attribute_value get_value(const Edge_range& range) override;
    Attribute_value get_value(std::int64_t eid) override;
    Attribute_value get_value_at_time(const Edge_range& range, std::int64_t time, std::int32_t direction) override;
    Attribute_value get_value_at_time(std::int64_t eid, std::int64_t time, std::int32_t direction) override;
    void set_parameter_value(const std::string&, const Attribute_value&) override { }

private:
    double time_neutral_value(std::int64_t eid);
    // Seconds.
    double edge_walk(std::int32_t edge, bool against, bool backward, double from, double to, std::int64_t time);
    double chain_walk(std::int32_t edge, bool against, bool backward, double from, double to, std::int64_t time);

    Transportation_network_view* view_;
    std::shared_ptr<const Transportation_network> network_;
    bool has_time_zones_;
    Network_index* index_;
    std::int32_t hyperedge_column_;
    std::int32_t weekday_fallback_attribute_ = -1;
    std::int32_t weekend_fallback_attribute_ = -1;
    std::int32_t time_neutral_attribute_ = -1;
    double to_attribute_units_;
    double weekday_factor_;
    double weekend_factor_;
    double time_neutral_factor_;
    std::vector<std::int32_t> child_edges_;
    std::vector<double> child_positions_;
};

} // namespace Vexa_runtimecore::Geodatabase
