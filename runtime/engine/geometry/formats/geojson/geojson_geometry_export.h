#pragma once

namespace Vexa_runtimecore::Common {
class JSON_writer;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Writes a Point, Multi_point, Polyline, Polygon or Envelope as a GeoJSON
// geometry object ("type", "coordinates", "crs") in the form the export flags
// (format_flags.h) choose; rings run the OGC way round (exterior
// counter-clockwise) and are closed. Form flags that do not fit the class, or
// a single-part form asked of several parts, throw Invalid_argument; other
// classes Internal_error; M without Z Invalid_call; a polygon without the
// strong simplicity record that require_simple asks for, or one with vertices
// but no exterior ring, or a polyline with vertices but no paths,
// Corrupted_geometry. Checks come before anything is written.
void export_geojson_geometry(int export_flags, const Geometry& geometry, const Spatial_reference* spatial_reference,
    Common::JSON_writer& writer);

} // namespace Vexa_runtimecore::Geometry
