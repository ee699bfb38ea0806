#pragma once

#include "network_analyst/records/Line_barrier.h"
#include "network_analyst/records/Point_barrier.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/records/route_settings_checks.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// A route's barriers turned into what the solve's network view takes:
// blocked elements for restriction barriers, cost adjustments for cost
// barriers, each per directed edge element; and, for hierarchical
// searches, the junctions near barriers where the search keeps the lower
// road classes.
namespace Vexa_runtimecore::Network_analyst {

using Junction_set = std::unordered_set<std::int64_t>;

// Locates the settings' barriers over a view of the network without
// restrictions and applies them. Errors: 4 unlocated point barriers, 5
// invalid added-cost names, 6 and 8 invalid scaled-cost names of polylines
// and polygons; warnings: 7 and 9 line and polygon barriers covering
// nothing, 21 hierarchy asked for on a network without a hierarchy
// attribute. A network without elements throws type 3 with the errors.
void prepare_barriers(const std::shared_ptr<Geodatabase::Transportation_network>& network, Route_settings& settings,
    Geodatabase::Barrier_elements& blocked, Geodatabase::Cost_adjustments& adjustments,
    Junction_set& hierarchy_junctions, Problems& errors, Problems& warnings);

// near: null collects nothing.
void apply_point_barriers(Geodatabase::Transportation_network_view& view, const std::vector<Point_barrier>& barriers,
    Geodatabase::Barrier_elements& blocked, Geodatabase::Cost_adjustments& adjustments, Junction_set* near,
    Problems& errors);
// invalid_kind for scaled-cost names that are no cost attribute (an error),
// empty_kind for barriers covering nothing (a warning).
void apply_line_barriers(Geodatabase::Transportation_network_view& view, const std::vector<Line_barrier>& barriers,
    std::int32_t invalid_kind, std::int32_t empty_kind, Geodatabase::Barrier_elements& blocked,
    Geodatabase::Cost_adjustments& adjustments, Junction_set* near, Problems& errors, Problems& warnings);
// Every junction within 15 steps of a near junction, at most 100 found per
// near junction besides itself.
void build_hierarchy_junctions(
    Geodatabase::Transportation_network_view& view, const Junction_set& near, Junction_set& hierarchy_junctions);

} // namespace Vexa_runtimecore::Network_analyst
