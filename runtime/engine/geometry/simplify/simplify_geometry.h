#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/topology/Non_simple_result.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The bodies of the simplify operators. The tolerance is the larger of the
// geometry's numeric tolerance and the reference's xy tolerance; a null
// reference counts as tolerance 0. States: 0 not simple, 1 weakly simple
// (a polygon's rings out of canonical order), 2 strongly simple.

// The geometry fit to be stored as a feature: multipoints without exact
// duplicates, polylines without vertices within the enlarged tolerance of
// their kept neighbours, polygons cracked, clustered and re-oriented. An
// empty geometry, a point and a geometry already known strongly simple
// come back as the same object (force ignores what is known); a lone
// segment comes back as a polyline. A NaN coordinate: Invalid_argument.
std::shared_ptr<Geometry> simplify_geometry(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, bool force, Progress_tracker* progress);

// The geometry rebuilt through the topology graph under the OGC rules; the
// cached state is neither read nor needed.
std::shared_ptr<Geometry> simplify_geometry_OGC(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& sr, bool force, Progress_tracker* progress);

// Whether the geometry can be stored as a feature (polylines may cross
// themselves); reads the cached state unless force and records what it
// finds. The report, when given, tells the first broken rule.
int is_simple_as_feature(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress);

// Every rule in the plane; no cached state read or recorded.
int is_simple_planar(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress);

// The OGC simple-feature rules; no cached state read or recorded.
int is_simple_OGC(const Geometry& geometry, const std::shared_ptr<Spatial_reference>& sr, bool force,
    Non_simple_result* report, Progress_tracker* progress);

} // namespace Vexa_runtimecore::Geometry
