#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;
class Spatial_reference;

// What one shape-preserving area measure has cost: the middle-latitude
// pieces measured adaptively and the passes over their segments, and the
// densified evaluations of the refinement method (polar caps, fallbacks and
// the bands of systems that do not pan).
struct Shape_preserving_area_counts
{
    long long adaptive_pieces = 0;
    long long adaptive_passes = 0;
    long long refinement_evaluations = 0;
};

// The frame every step of one measure shares. The polygon's coordinates are
// in spatial_reference; transformation takes them to gcs and is null when
// the two are the same system.
struct Shape_preserving_area_context
{
    std::shared_ptr<Spatial_reference> spatial_reference;
    std::shared_ptr<Spatial_reference> gcs;
    std::shared_ptr<Projection_transformation> transformation;
    Progress_tracker* progress_tracker = nullptr;
    // Null when nobody asks.
    Shape_preserving_area_counts* counts = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
