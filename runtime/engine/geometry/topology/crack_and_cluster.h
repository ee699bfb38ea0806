#pragma once

#include "geometry/model/Shared_callback_ref.h"

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// Makes the shape clean within the tolerance: vertices closer than the
// cluster tolerance snap together, vertices too close to their neighbours
// along a path go, and segments that cross or touch are split at a shared
// vertex; repeated until cracking finds nothing left to split. True when
// the shape changed. Internal_error "crack_and_cluster_iteration_exceeded"
// when it does not settle within its cap of passes. The progress callback
// runs after every pass that split something.
bool crack_and_cluster(Edit_shape& shape, Progress_tracker* progress, double tolerance);

// The most passes after the first for a shape of this many points.
int crack_and_cluster_iteration_cap(int point_count);

} // namespace Vexa_runtimecore::Geometry
