#pragma once

#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/operators/Transformation_cursor.h"

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

// A placement of `kind` with the properties `fill` sets.
std::unique_ptr<Marker_placement> placement_of(int kind, const std::function<void(Marker_placement&)>& fill);
// Copies of every transformation the cursor yields.
std::vector<Geometry::Transformation_2D> frames_of(Transformation_cursor& cursor);
// Where the frames put the marker's origin.
std::vector<Geometry::Point_2D> origins_of(const std::vector<Geometry::Transformation_2D>& frames);

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
