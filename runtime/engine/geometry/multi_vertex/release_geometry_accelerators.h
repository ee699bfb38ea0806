#pragma once

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Empties the accelerator record of a multipoint, polyline or polygon in
// place, so every geometry sharing it loses the structures too; any other
// geometry, or one without accelerators, is left alone.
void release_geometry_accelerators(Geometry& geometry);

} // namespace Vexa_runtimecore::Geometry
