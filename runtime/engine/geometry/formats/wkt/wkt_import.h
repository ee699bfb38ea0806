#pragma once

#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The geometry a WKT text holds: a Point, Multi_point, Polyline or Polygon,
// or null for a GEOMETRYCOLLECTION. geometry_type is 0 for any, or the type
// code the keyword must give (else Invalid_shapetype). Rings are stored the
// engine's way (exterior clockwise, no closing vertex). Nothing after the
// geometry is read. Syntax errors throw Invalid_argument.
std::shared_ptr<Geometry> import_from_wkt(int import_flags, int geometry_type, std::string_view text);

} // namespace Vexa_runtimecore::Geometry
