#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Spatial_reference;

// The summed length on the ellipsoid of every segment of the multipath taken
// as the straight line of the spatial reference's coordinate space: each
// segment is bisected along its parameter until halving an interval changes
// its chord-arc sum by no more than a relative 1e-8 (intervals of 20 units
// or more), with at most 38 intervals waiting. The tracker is called once
// per 1000 evaluations.
double calculate_length_on_ellipsoid(
    const Multi_path& geometry, const Spatial_reference& spatial_reference, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
