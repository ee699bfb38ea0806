#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The union of `count` geometries: those of the highest dimension among
// them are loaded into one record and dissolved through one graph, so
// overlapping areas merge, crossing lines split and coincident points
// collapse; lower dimensions are ignored. With fewer than two of them
// loaded, the last non-empty one (else the first empty one) comes back
// normalized. Fewer than two geometries: Invalid_argument "not enough
// geometries to dissolve".
std::shared_ptr<Geometry> dissolve_geometries(
    const std::shared_ptr<Geometry>* geometries, int count, const std::shared_ptr<Spatial_reference>& sr,
    Progress_tracker* progress);

// The geometry made topologically simple at the tolerance; `area` asks for
// an area by the winding rule from a polygon or a polyline, `check_first`
// tries a single sweep before the full crack and cluster.
std::shared_ptr<Geometry> dissolve_with_topology(
    const std::shared_ptr<Geometry>& geometry, bool area, bool check_first, Progress_tracker* progress, double tolerance);

// The same with self-tangent rings split apart, as the OGC rules want;
// polygons by even-odd parity, always fully cracked.
std::shared_ptr<Geometry> dissolve_with_topology_ogc(
    const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress, double tolerance);

} // namespace Vexa_runtimecore::Geometry
