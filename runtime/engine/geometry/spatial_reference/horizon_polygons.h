#pragma once

#include <memory>

struct pe_horizon;

namespace Vexa_runtimecore::Geometry {

class Polygon;

// The valid region of a projected system's geographic system, from the
// engine's geographic horizon list, in units of which u make one degree.
// An envelope entry wider than the world becomes a band that never cuts a
// geometry across the seam. With merge_rings (bit 15 of the projection's
// horizon record) rings that overlap or touch are united into one region;
// else every ring stands as given.
std::shared_ptr<Polygon> gcs_horizon_polygon(const pe_horizon* horizon, double u, bool merge_rings);

// The projected valid region: the last ring of the list, or its first
// envelope. With max_segment > 0 every edge longer than it is split evenly,
// so that the outline stays close to the horizon once it is projected again.
std::shared_ptr<Polygon> projected_horizon_polygon(const pe_horizon* horizon, double max_segment);

} // namespace Vexa_runtimecore::Geometry
