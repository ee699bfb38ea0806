#pragma once

#include "geometry/base/Point_2D.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Path.h"

#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A hit-test query ring, in device pixels, as a closed path of the kit,
// moved by (dx, dy); single-precision coordinates.
Kit::Path query_path(const std::vector<Geometry::Point_2D>& ring, float dx, float dy);

// The bounds of query_path(ring, 0, 0), without making the path.
Kit::Rect query_bounds(const std::vector<Geometry::Point_2D>& ring);

// An axis-aligned rectangle, closed or not: it needs no mask.
bool is_axis_aligned_rectangle(const std::vector<Geometry::Point_2D>& ring);

// The ring filled opaque into a width × height bitmap whose top left is
// (left, top). Internal_error_exception "Unable to allocate mask pixels."
// when the pixels cannot be had.
void fill_query_mask(
    const std::vector<Geometry::Point_2D>& ring, float left, float top, int width, int height, Kit::Bitmap& mask);

} // namespace Vexa_runtimecore::Map_renderer
