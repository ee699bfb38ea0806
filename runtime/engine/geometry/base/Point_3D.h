/*
 * Holds three plain coordinates, zero by default and not checked for NaN.
 */
#pragma once

namespace Vexa_runtimecore::Geometry {

struct Point_3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
