#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Vertices where segments cross a meridian (the 180 degree line of a
// geographic system, the wrap line of a pannable projected one), placed where
// the geodetic curve between the segment's ends crosses it. Curve types:
// 1 loxodrome, 2 great elliptic arc, 3 normal section, any other geodesic.
// Angles in radians, distances in the unit of the semi-major axis a.

// Whether lon lies on the shorter arc from lon1 to lon2 (ends included).
bool longitude_between(double lon1, double lon2, double lon);

// The latitude where the curve from point 1 to point 2 crosses the meridian,
// found by bisection along the curve; NaN when it does not cross it.
double geodetic_curve_meridian_crossing(
    int curve_type, double a, double e2, double lon1, double lat1, double lon2, double lat2, double meridian);

// x folded by whole widths into [min, max]; max itself becomes min.
double wrap_x_into_range(double min, double max, double x);

// A new geometry with a vertex on the meridian x (in the reference's x unit)
// in every segment crossing it farther than the tolerance from its ends and
// not wrapping around; the new vertex's latitude follows the curve type, its
// other attributes are interpolated. A reference that is not pannable throws
// Invalid_call. The fourth argument is not used.
std::shared_ptr<Geometry> insert_meridian_crossings(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, double unused, double meridian_x);

} // namespace Vexa_runtimecore::Geometry
