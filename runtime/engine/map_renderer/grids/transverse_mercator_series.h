#pragma once

namespace Vexa_runtimecore::Map_renderer {

// The classical Transverse Mercator series on the WGS 84 ellipsoid, good to
// millimetres within a few degrees of the central meridian. Angles in
// radians; x and y are unscaled metres east of the central meridian and
// north of the equator (the caller applies the UTM scale factor and false
// origin).

// The meridian arc from the equator to latitude phi.
double tm_meridian_arc(double phi);
// The latitude whose meridian arc is y.
double tm_footpoint_latitude(double y);
void tm_forward(double phi, double lambda, double lambda0, double& x, double& y);
void tm_inverse(double x, double y, double lambda0, double& phi, double& lambda);

} // namespace Vexa_runtimecore::Map_renderer
