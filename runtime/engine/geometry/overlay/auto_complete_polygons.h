#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Simple_geometry_cursor;

// The new polygons that the polylines of record `polyline` close off between
// the shape's polygons (or in empty space): every face no polygon covers,
// bounded at least in part by a polyline, of non-zero area, with the islands
// inside it as holes. The shape is cracked, clustered and resolved here.
std::shared_ptr<Simple_geometry_cursor> auto_complete_polygons(
    const std::shared_ptr<Edit_shape>& shape, int polyline, Progress_tracker* progress, double tolerance);

} // namespace Vexa_runtimecore::Geometry
