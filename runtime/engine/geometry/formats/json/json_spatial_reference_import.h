#pragma once

#include "geometry/spatial_reference/spatial_reference_declarations.h"

#include <memory>

namespace Vexa_runtimecore::Common {
class JSON_iterator;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

// The readers of the spatial-reference, projection-transformation and
// geographic-transformation objects of geometry JSON. Each starts on the
// value's first token and leaves the iterator on its last. What cannot be
// made from the ids or text given is null, never an error: services send ids
// this engine may not know.

// "wkt" first, then "latestWkid" with the latest vertical id (else the
// vertical id), then "wkid" with "vcsWkid".
std::shared_ptr<Spatial_reference> import_json_spatial_reference(Common::JSON_iterator& iterator);

// "srIn", "srOut" and "geoTransformations"; null without both references.
std::shared_ptr<Projection_transformation> import_json_projection_transformation(Common::JSON_iterator& iterator);

// Null for a null token; an empty, non-null list for an empty array. Any
// other token throws Invalid_argument.
std::shared_ptr<Composite_geographic_transformation> import_json_geographic_transformations(
    Common::JSON_iterator& iterator);

// "wkt", "latestWkid" or "wkid"; "transformForward": false makes it the
// inverse (only the literal false does).
std::shared_ptr<Geographic_transformation> import_json_geographic_transformation(Common::JSON_iterator& iterator);

} // namespace Vexa_runtimecore::Geometry
