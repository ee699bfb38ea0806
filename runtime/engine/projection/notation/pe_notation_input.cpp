/*
 * Converts angles between a geographic system's unit and degrees, using a radians-per-unit factor
 * that the caller gets first and passes to the other steps.
 */
#include "projection/notation/pe_notation_input.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_geogcs.h"

#include <cmath>

double pe_notation_factor(const pe_geogcs* gcs)
{
    if (gcs == nullptr)
        return PE_DEGREE_FACTOR;
    return pe_object_is(gcs, PE_TYPE_GEOGCS) ? pe_angunit_factor(gcs->angunit) : 1.0;
}

bool pe_notation_is_degree(double factor)
{
    return pe_near_equal(factor, PE_DEGREE_FACTOR);
}

bool pe_notation_degrees(const double* point, double factor, double& lon, double& lat)
{
    if (!std::isfinite(point[0]) || !std::isfinite(point[1]))
        return false;
    lon = pe_normalize_angle(point[0] * factor) * PE_RADIANS_TO_DEGREES;
    lat = point[1] * factor * PE_RADIANS_TO_DEGREES;
    return std::isfinite(lon) && std::isfinite(lat);
}

double pe_notation_from_degrees(double degrees, double factor)
{
    // A factor close to the degree's returns the number untouched, free of rounding; with factor 1
    // (radians) 180 becomes about 3.14159.
    return pe_notation_is_degree(factor) ? degrees : degrees * PE_DEGREE_FACTOR / factor;
}
