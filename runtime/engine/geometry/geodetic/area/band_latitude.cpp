#include "geometry/geodetic/area/band_latitude.h"

#include "projection/math/pe_closeness.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double degree = 0.017453292519943295;

} // namespace

double band_latitude(double degrees, double radians_per_unit)
{
    if (radians_per_unit == 1.0)
        return degrees * degree;
    // The degree numbers are kept as they are for every system in degrees,
    // whose factor is written with more or fewer digits. Other units (the
    // grad) convert: read as their own units the limits would leave the
    // latitudes past 90 of them in no band.
    if (pe_near_equal(radians_per_unit, degree))
        return degrees;
    return degrees * degree / radians_per_unit;
}

} // namespace Vexa_runtimecore::Geometry
