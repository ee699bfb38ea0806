#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Join types of the offset: how the outer corners are turned.
namespace Offset_join {
constexpr int round = 0;
constexpr int bevel = 1;
constexpr int mitre = 2;
constexpr int square = 3;
} // namespace Offset_join

// Every path of a polyline or polygon (or a lone segment, or an envelope as
// its clockwise ring) moved sideways by the distance: to the right of
// travel for a positive distance (a single Line to its left), corners
// joined by the join type, loops at inner corners cut out. bevel_ratio is
// the mitre limit as a multiple of |distance|; flatten_error the largest
// gap between a round arc and its chords. A distance of 0 or an empty
// geometry gives the input itself. A null geometry, a point or multipoint
// or a NaN distance: Invalid_argument. The tracker runs every 256 steps.
std::shared_ptr<Geometry> offset_geometry(const std::shared_ptr<Geometry>& geometry, int join_type,
    Progress_tracker* progress, double distance, double bevel_ratio, double flatten_error);

} // namespace Vexa_runtimecore::Geometry
