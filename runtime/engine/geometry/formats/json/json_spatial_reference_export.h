#pragma once

#include "geometry/spatial_reference/spatial_reference_declarations.h"

namespace Vexa_runtimecore::Common {
class JSON_writer;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

// The writers of the spatial-reference, projection-transformation and
// geographic-transformation objects of geometry JSON, in the member order the
// reader expects. Export flag 1 adds "wkt" also where an id is written.

// "wkid", "latestWkid" where it differs, the vertical ids under a positive
// "wkid", and "wkt" without an id.
void export_json_spatial_reference(
    int export_flags, const Spatial_reference& spatial_reference, Common::JSON_writer& writer);
// "srIn", "srOut" and "geoTransformations", always all three. A
// transformation without both references throws Invalid_argument.
void export_json_projection_transformation(
    int export_flags, const Projection_transformation& transformation, Common::JSON_writer& writer);
// An array of the steps in order; null for no list or an empty one.
void export_json_geographic_transformations(
    int export_flags, const Composite_geographic_transformation* steps, Common::JSON_writer& writer);
void export_json_geographic_transformation(
    int export_flags, const Geographic_transformation& step, Common::JSON_writer& writer);

} // namespace Vexa_runtimecore::Geometry
