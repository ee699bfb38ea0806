#pragma once

namespace Vexa_runtimecore::Geometry {

class Multi_path;

// The sum of the segment lengths of a multipath in longitude and latitude
// (closed paths with their closing segment), each measured by the curve
// type's inverse problem on the ellipsoid (a, e2); coordinates are taken to
// radians by the angular factor. Segments with an end that did not come
// through a projection (NaN) are not measured.
double geodetic_length_of_segments(double a, const Multi_path& geometry, int curve_type, double e2, double factor);

} // namespace Vexa_runtimecore::Geometry
