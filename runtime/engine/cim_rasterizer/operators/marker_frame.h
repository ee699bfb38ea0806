#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

namespace Vexa_runtimecore::Cim_rasterizer {

class Path_walker;

// Walks `distance` on to the next marker's point. With `angle_to_line` the
// direction is the reached segment's, and `end_mode` says what a walk past
// the path's end does; upright markers get (1, 0) and fail past the end.
bool walk_to_marker(Path_walker& walker, double distance, bool angle_to_line, int end_mode, Geometry::Point_2D& point,
    double& dx, double& dy);

// The frame of a marker placed on a line at `point`: its x axis along the
// unit direction (dx, dy) and its origin `offset` to the left of the line.
// Upright markers pass (1, 0), which makes the offset vertical.
void set_marker_frame(
    Geometry::Transformation_2D& frame, const Geometry::Point_2D& point, double dx, double dy, double offset);

// A half turn of the marker about its origin.
void flip_marker_frame(Geometry::Transformation_2D& frame);

} // namespace Vexa_runtimecore::Cim_rasterizer
