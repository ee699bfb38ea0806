#pragma once

#include <string>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Appends the WKT of a Point, Multi_point, Polyline, Polygon or Envelope to
// out, in the form the export flags (format_flags.h) choose. Rings are
// written the OGC way round (exterior counter-clockwise) and closed. Form
// flags that do not fit the class, or a single-part form asked of several
// parts, throw Invalid_argument; other classes Internal_error; a polygon
// without the strong simplicity record asked for by require_simple, or one
// with vertices but no exterior ring, Corrupted_geometry.
void export_to_wkt(int export_flags, const Geometry& geometry, std::string& out);

} // namespace Vexa_runtimecore::Geometry
