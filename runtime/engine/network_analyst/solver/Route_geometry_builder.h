#pragma once

#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_result.h"
#include "network_analyst/records/Route_stop.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A route's polyline, as the result's output lines ask: the true shape leg
// by leg from the source features of the traversal elements, measured by
// the impedance accumulated from the route's start, or straight lines
// through the sequenced stops; then projected into the output spatial
// reference.
class Route_geometry_builder
{
public:
    // No output spatial reference: the network's.
    Route_geometry_builder(std::shared_ptr<Geodatabase::Transportation_network> network,
        std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference, bool project);

    // Adds a leg's true shape (output lines 2; the result's totals are the
    // route's before the leg) or makes the straight lines (1); nothing for
    // 0. added_cost: what the leg's end stop adds to the impedance, shown as
    // a step in measure at the route's last point.
    void build(Traversal_result& traversal, Route_result& result, const std::string& impedance,
        const std::vector<Route_stop>& stops, double added_cost);

private:
    void add_true_shape(Traversal_result& traversal, Geometry::Polyline& route, double start_measure,
        const std::string& impedance, double added_cost);
    static std::shared_ptr<Geometry::Polyline> straight_lines(const std::vector<Route_stop>& stops);
    void project_into_output(Route_result& result) const;

    std::shared_ptr<Geodatabase::Transportation_network> network_;
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference_;
    std::shared_ptr<Geometry::Spatial_reference> network_spatial_reference_;
    bool project_;
};

} // namespace Vexa_runtimecore::Network_analyst
