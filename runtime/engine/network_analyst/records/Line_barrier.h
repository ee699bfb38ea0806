#pragma once

#include "network_analyst/view/Network_view_records.h"

#include "geometry/multi_vertex/Multi_path.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// A polyline or polygon that blocks or scales the cost of what it covers.
struct Line_barrier
{
    // The geometry is cloned.
    explicit Line_barrier(const Geometry::Multi_path& geometry);

    std::shared_ptr<Geometry::Multi_path> geometry;
    // 0 blocks, any other value scales cost.
    std::int32_t barrier_type = 0;
    std::map<std::string, double> scaled_costs;
    std::int32_t located = 0;
    // Written by the locator: directed edge eids covered whole, stretches
    // covered in part, junction eids.
    std::vector<std::int32_t> covered_edges;
    std::vector<Geodatabase::Edge_range> covered_edge_ranges;
    std::vector<std::int32_t> covered_junctions;

    // 1.0 for a name without a factor.
    double scale_factor(const std::string& attribute) const;
    void set_scale_factor(const std::string& attribute, double factor);
};

} // namespace Vexa_runtimecore::Network_analyst
