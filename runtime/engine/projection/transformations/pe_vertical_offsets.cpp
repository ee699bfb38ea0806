/*
 * Changes heights in place by an offset, with or without a slope term that depends on the
 * horizontal position. The parameter functions fill and check the slots for their code lists, and
 * the forward and inverse functions read the numeric values by slot. For the slope method a Slope
 * is built once per call and asked for its term at each point; the points themselves are only
 * read.
 */
#include "projection/lists/pe_method_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/transformations/pe_method_parameters.h"

#include <cmath>

// Vertical_Offset adds a constant; Vertical_Offset_and_Slope adds a constant
// and a plane inclined north and east about an evaluation point, scaled by
// the ellipsoid's radii of curvature there.

namespace {

constexpr int vertical_offsets_offset_codes[] = { 100060 };
// The order here is the order in which missing parameters are reported; it does not decide where
// they are stored.
constexpr int slope_codes[] = { 100060, 100062, 100061, 100063, 100064 };

// S at one point: the short way round in longitude, nothing east-west at a
// pole.
struct Slope
{
    double rho;
    double nu;
    // A private copy, so the source must have at least 16 readable values even though few of them
    // are used.
    double values[16];

    Slope(const double* spheroid, const double* source)
    {
        for (int i = 0; i < 16; ++i)
            values[i] = source[i];
        // The radii belong to the latitude of the evaluation point in values[6], not to the point
        // being converted, so they are computed once. With spheroid[1] = 0 both equal spheroid[0].
        const double s0 = std::sin(values[6]);
        const double w2 = 1.0 - spheroid[1] * s0 * s0;
        rho = spheroid[0] * (1.0 - spheroid[1]) / (w2 * std::sqrt(w2));
        nu = spheroid[0] / std::sqrt(w2);
    }

    double at(double factor, const double* point) const
    {
        const double lat = factor * point[1];
        // The factor brings the point to radians; values[2] and values[6] are subtracted unscaled
        // and must already be in radians.
        const double dlon = pe_normalize_angle(factor * point[0] - values[2]);
        const double dlat = pe_normalize_angle(lat - values[6]);
        // Each radius turns an angle into a distance, which the inclination then scales: a rho of
        // 6400000, a north inclination of 0.000001 and a dlat of 0.01 add 0.064. The cosine uses
        // the point's own latitude.
        return rho * values[13] * dlat + nu * values[14] * dlon * std::cos(lat);
    }
};

} // namespace

int pe_vertical_offset_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, vertical_offsets_offset_codes, 1);
}

int pe_vertical_offset_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, vertical_offsets_offset_codes, 1, name, err);
}

int pe_vertical_offset_forward(const pe_verttran*, const double*, double, double, double u1, double u2,
    const double* values, int count, const double*, double* heights)
{
    if (heights == nullptr || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        heights[i] = (heights[i] * u1 + values[0]) * u2;
    return count;
}

int pe_vertical_offset_inverse(const pe_verttran*, const double*, double, double, double u1, double u2,
    const double* values, int count, const double*, double* heights)
{
    if (heights == nullptr || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        heights[i] = (heights[i] * u2 - values[0]) * u1;
    return count;
}

int pe_vertical_slope_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, slope_codes, 5);
}

int pe_vertical_slope_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, slope_codes, 5, name, err);
}

int pe_vertical_slope_forward(const pe_verttran*, const double* spheroid, double angular_factor, double, double u1,
    double u2, const double* values, int count, const double* points, double* heights)
{
    if (heights == nullptr || points == nullptr || count <= 0)
        return 0;
    const Slope slope(spheroid, values);
    for (int i = 0; i < count; ++i)
        heights[i] = (heights[i] * u1 + slope.at(angular_factor, points + 2 * i)) * u2 + values[0];
    return count;
}

int pe_vertical_slope_inverse(const pe_verttran*, const double* spheroid, double angular_factor, double, double u1,
    double u2, const double* values, int count, const double* points, double* heights)
{
    if (heights == nullptr || points == nullptr || count <= 0)
        return 0;
    const Slope slope(spheroid, values);
    for (int i = 0; i < count; ++i)
        heights[i] = (heights[i] * u2 - values[0]) * u1 - slope.at(angular_factor, points + 2 * i);
    return count;
}
