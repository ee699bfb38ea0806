#pragma once

namespace Vexa_runtimecore::Common {
class JSON_writer;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

class Envelope;
class Geometry;
class Multi_path;
class Multi_point;
class Point;
class Spatial_reference;

// The element writers of geometry JSON. Each writes members (or one value)
// into the writer; export_flags are those of Operator_export_to_JSON.

// The geometry object: the geometry's members, then "spatialReference". Either
// may be null (not both).
void export_json_geometry(int export_flags, const Geometry* geometry, const Spatial_reference* spatial_reference,
    Common::JSON_writer& writer);
void export_json_multi_path(int export_flags, const Multi_path& multi_path, Common::JSON_writer& writer);
void export_json_multi_point(int export_flags, const Multi_point& multi_point, Common::JSON_writer& writer);
void export_json_point(int export_flags, const Point& point, Common::JSON_writer& writer);
void export_json_envelope(int export_flags, const Envelope& envelope, Common::JSON_writer& writer);

} // namespace Vexa_runtimecore::Geometry
