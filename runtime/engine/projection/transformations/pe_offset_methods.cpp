#include "projection/lists/pe_method_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/transformations/pe_method_parameters.h"

// The methods that work on longitude and latitude directly:
// Geographic_2D_Offset, Longitude_Rotation, and Null and Unit_Change, which
// leave the work to the unit and meridian handling around them.

namespace {

constexpr double offset_methods_half_pi = 1.5707963267948966;
constexpr int offset_codes[] = { 100051, 100052 };

// Past a pole the latitude stops at the pole; the longitude keeps its shift.
int offset(const double* values, double sign, int count, double* points)
{
    if (points == nullptr || count <= 0)
        return 0;
    const double dlon = sign * values[10];
    const double dlat = sign * values[11];
    for (int i = 0; i < count; ++i) {
        double* point = points + 2 * i;
        const double lat = point[1] + dlat;
        point[1] = lat > offset_methods_half_pi || lat < -offset_methods_half_pi
            ? (lat >= 0.0 ? offset_methods_half_pi : -offset_methods_half_pi)
            : lat;
        point[0] = pe_normalize_angle(point[0] + dlon);
    }
    return count;
}

} // namespace

int pe_geographic_offset_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, offset_codes, 2);
}

int pe_geographic_offset_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, offset_codes, 2, name, err);
}

int pe_geographic_offset_forward(
    const pe_geogtran*, const double*, const double*, const double* values, int count, double* points, double*)
{
    return offset(values, 1.0, count, points);
}

int pe_geographic_offset_inverse(
    const pe_geogtran*, const double*, const double*, const double* values, int count, double* points, double*)
{
    return offset(values, -1.0, count, points);
}

// Slot 5 holds the meridian difference for the direction being run.
int pe_longitude_rotation(
    const pe_geogtran*, const double*, const double*, const double* values, int count, double* points, double*)
{
    if (points == nullptr || count <= 0)
        return 0;
    for (int i = 0; i < count; ++i)
        points[2 * i] = pe_normalize_angle(points[2 * i] + values[5]);
    return count;
}

int pe_pass_through(const pe_geogtran*, const double*, const double*, const double*, int count, double* points, double*)
{
    return points == nullptr || count <= 0 ? 0 : count;
}
