#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The part of a geometry, given in the geographic system of the spatial
// reference, that lies in the region where the reference's coordinate system
// is valid (its horizon), ready to be projected. Latitudes are first cut at
// the poles. A box-shaped horizon wider than two turns cuts latitudes only.
// Otherwise the geometry is folded into [-180, 180) degrees and met with
// the horizon turn by turn: the pieces inside a horizon to keep are put
// together (they keep the longitudes of the turn they were found in), a
// horizon to cut away is taken out of every turn the geometry reaches.
// The input comes back itself when nothing is cut, an empty geometry when
// nothing is valid; the input is never changed, and neither is the shared
// horizon. An Envelope met by a horizon in two turns comes back as a
// Polygon. A system without a horizon (a geographic one) cuts nothing but
// the latitudes beyond the poles.
std::shared_ptr<Geometry> intersect_with_GCS_horizon(
    const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
