#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// Makes the shape clean within the tolerance: vertices closer than the
// cluster tolerance snap together, vertices too close to their neighbours
// along a path go, and segments that cross or touch are split at a shared
// vertex; repeated until cracking finds nothing left to split. True when
// the shape changed. Internal_error "crack_and_cluster_iteration_exceeded"
// when it does not settle within its cap of passes. The progress callback
// runs after every pass that split something.
// sorted_vertices, when given, gets every vertex of the cleaned shape
// ordered by y, then x (vertices at one position in no particular order)
// where the last pass's clustering sorted them and nothing moved or went
// since; otherwise it is left empty.
bool crack_and_cluster(
    Edit_shape& shape, Progress_tracker* progress, double tolerance, std::vector<int>* sorted_vertices = nullptr);

// The most passes after the first for a shape of this many points.
int crack_and_cluster_iteration_cap(int point_count);

} // namespace Vexa_runtimecore::Geometry
