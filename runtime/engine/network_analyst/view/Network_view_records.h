#pragma once

#include "network_analyst/network/Attribute_value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The records a network view is asked and answers in. Edge eids are directed:
// edge number e is eid 2e - 1 along its feature's digitized direction and 2e
// against it; positions run from 0 at the eid's start to 1 at its end.

struct Edge_position
{
    std::int64_t eid = -1;
    double position = 0;
};

// Valid when 0 <= from_position <= to_position <= 1.
struct Edge_range
{
    std::int64_t eid = -1;
    double from_position = 0;
    double to_position = 0;
};

// source_index is the feature class's place in the network's source list.
struct Source_object
{
    std::int32_t source_index = -1;
    std::int64_t object_id = -1;
};

struct Source_object_position
{
    std::int32_t source_index = -1;
    std::int64_t object_id = -1;
    double position = 0;
};

// from_position above to_position runs against the digitized direction.
struct Source_object_range
{
    std::int32_t source_index = -1;
    std::int64_t object_id = -1;
    double from_position = 0;
    double to_position = 0;
};

struct Attribute_parameter_value
{
    Attribute_value value;
    std::string parameter_name;
    std::int32_t attribute_index = -1;
};

enum Cost_adjustment_type : std::int32_t {
    // A fixed cost at a point.
    add_cost = 0,
    // A factor over a stretch.
    scale_cost = 1,
};

struct Cost_adjustment
{
    std::int32_t attribute_index = -1;
    std::int32_t type = add_cost;
    double value = 0;
};

struct Junction_cost_adjustment
{
    std::int64_t eid = -1;
    std::int32_t attribute_index = -1;
    std::int32_t type = add_cost;
    double value = 0;
};

struct Edge_cost_adjustment
{
    std::int64_t eid = -1;
    Cost_adjustment adjustment;
};

struct Edge_point_cost_adjustment
{
    std::int64_t eid = -1;
    double position = 0;
    Cost_adjustment adjustment;
};

struct Edge_range_cost_adjustment
{
    Edge_range range;
    Cost_adjustment adjustment;
};

struct Cost_adjustments
{
    std::vector<Junction_cost_adjustment> junctions;
    std::vector<Edge_cost_adjustment> edges;
    std::vector<Edge_point_cost_adjustment> edge_points;
    std::vector<Edge_range_cost_adjustment> edge_ranges;
};

// A barrier blocks only the directed eid it names.
struct Barrier_elements
{
    std::vector<std::int64_t> junctions;
    // Blocked from 0 to 1.
    std::vector<std::int64_t> edges;
    std::vector<Edge_position> edge_points;
    std::vector<Edge_range> edge_ranges;
};

// The stretch of an edge around a position that can be travelled without
// crossing a barrier; factor -1 when the position itself cannot be.
struct Traversable_edge_range
{
    std::int64_t eid = -1;
    double from_position = 0;
    double to_position = 0;
    bool reaches_start = false;
    bool reaches_end = false;
    double factor = -1;
};

// One directed edge a search can take from a junction. turn_eid below 1 is
// no turn; junction_factor is -1 when the far junction is not usable and
// turn_factor -1 without a turn.
struct Traversable_adjacency
{
    std::int64_t edge_eid = -1;
    double from_position = 0;
    double to_position = 0;
    std::int64_t far_junction_eid = -1;
    std::int64_t turn_eid = -1;
    std::int32_t hierarchy_level = 0;
    bool far_junction_usable = false;
    double edge_factor = -1;
    double junction_factor = -1;
    double turn_factor = -1;
    // The adjacency's place in its junction's list of edges.
    std::int32_t record = -1;
};

} // namespace Vexa_runtimecore::Geodatabase
