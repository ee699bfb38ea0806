#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The road splits into near-parallel branches of the incoming road class:
// a fork unless every such branch is a highway carrying the route's name
// at a junction without a signpost.
class Fork_recognizer : public Maneuver_recognizer
{
public:
    Fork_recognizer(std::uint32_t key, std::string fact_name);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    bool is_candidate(std::int32_t i, Recognition_data& data) const;
    std::int32_t branch_count(std::int32_t i, Recognition_data& data) const;
    bool carries_route_name(std::int32_t i, std::int32_t q, Recognition_data& data) const;

    std::string fact_name_;
    std::int32_t fact_ = -1;
    std::int32_t fork_side_ = -1;
    std::int32_t turn_angle_ = -1;
    std::int32_t road_group_ = -1;
    std::int32_t adjacencies_ = -1;
    std::int32_t sign_id_ = -1;
    std::vector<std::int32_t> name_fields_;
};

} // namespace Vexa_runtimecore::Network_analyst
