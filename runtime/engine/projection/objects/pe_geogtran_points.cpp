/*
 * Moves longitude and latitude pairs in place between the two geographic systems of a
 * transformation. The points go into radians, the method's forward or inverse function runs once
 * over the whole array, and the result goes into the target system's unit. The method code decides
 * how the numeric values are filled and whether the prime meridians are applied around that call.
 * Each refusal comes before the first conversion, so a call refused here leaves the points as they
 * were.
 */
#include "projection/objects/pe_geogtran_points.h"

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_primem.h"
#include "projection/objects/pe_spheroid.h"
#include "projection/objects/pe_unit.h"

namespace {

constexpr double half_pi = 1.5707963267948966;
constexpr double arc_second = 4.84813681109536e-6;
constexpr double part_per_million = 1e-6;

// What the method functions need from one of the two systems.
struct System
{
    double spheroid[2]; // semi-major axis, eccentricity squared
    double meridian; // radians east of Greenwich
    double unit; // radians per angular unit
};

System system_of(const pe_geogcs* geogcs)
{
    const pe_spheroid* spheroid = pe_datum_spheroid(pe_geogcs_datum(geogcs));
    // The eccentricity squared comes from the flattening as (2 - f) * f: 0 for a sphere, and 0.75
    // for f = 0.5.
    const double f = pe_spheroid_flattening(spheroid);
    return { { pe_spheroid_axis(spheroid), (2.0 - f) * f }, pe_primem_longitude(pe_geogcs_primem(geogcs)) * PE_DEGREE,
        pe_angunit_factor(pe_geogcs_angunit(geogcs)) };
}

// These methods take their shifts from the prepared set-up, so the values array stays all zero for
// them.
bool is_grid_method(int code)
{
    return code == 9613 || code == 9615 || code == 109613;
}

double clamped(double latitude)
{
    // Keeps rounding in the unit conversion from carrying a pole past a quarter turn. A NaN fails
    // both comparisons and passes through.
    return latitude > half_pi ? half_pi : latitude < -half_pi ? -half_pi : latitude;
}

// Into radians from Greenwich before the method; one pass, with the
// meridian shift decided outside the loop so the loop stays plain.
void to_method(double* points, int count, const System& system, bool shift)
{
    const double unit = system.unit;
    if (shift) {
        for (int i = 0; i < count; ++i) {
            // The meridian is added after scaling because it is already in radians. A point at 10
            // degrees from a meridian 2 degrees east becomes 12 degrees, in radians; the sum is
            // normalised as it may pass a half turn.
            points[2 * i] = pe_normalize_angle(points[2 * i] * unit + system.meridian);
            points[2 * i + 1] = clamped(points[2 * i + 1] * unit);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        points[2 * i] *= unit;
        points[2 * i + 1] = clamped(points[2 * i + 1] * unit);
    }
}

// Back into the system's meridian and unit after the method.
void from_method(double* points, int count, const System& system, bool shift)
{
    const double unit = system.unit;
    if (shift) {
        for (int i = 0; i < count; ++i) {
            // Here the meridian comes off before the division, while both are still radians.
            points[2 * i] = pe_normalize_angle(points[2 * i] - system.meridian) / unit;
            points[2 * i + 1] = clamped(points[2 * i + 1]) / unit;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        points[2 * i] /= unit;
        points[2 * i + 1] = clamped(points[2 * i + 1]) / unit;
    }
}

} // namespace

int pe_geogtran_transform_points(pe_geogtran* geogtran, int count, double* points, int, int direction)
{
    if (!pe_object_is(geogtran, PE_TYPE_GEOGTRAN) || points == nullptr || count < 0)
        return -1;
    // The hooks are stored under one opaque type and must be cast back to their real signature
    // before the call.
    const auto forward = reinterpret_cast<pe_geogtran_point_hook>(pe_method_forward(geogtran->method));
    const auto inverse = reinterpret_cast<pe_geogtran_point_hook>(pe_method_inverse(geogtran->method));
    if (forward == nullptr || inverse == nullptr)
        return 0;
    const System first = system_of(geogtran->geogcs1);
    const System second = system_of(geogtran->geogcs2);
    const bool reverse = direction == PE_TRANSFORM_2_TO_1;
    const int code = geogtran->method->code;
    double values[PE_PARM_MAX] = {};
    bool shifts = false;
    if (code == 9601) {
        // A longitude rotation only moves the prime meridian, so it joins
        // two systems of one datum.
        if (pe_datum_equal(pe_geogcs_datum(geogtran->geogcs1), pe_geogcs_datum(geogtran->geogcs2)) == 0)
            return 0;
        // Source meridian minus target meridian in both directions: 0.04 and 0.01 give 0.03
        // forward and -0.03 in reverse. The flag for shifts stays false, or the meridians would
        // count twice.
        values[5] = reverse ? second.meridian - first.meridian : first.meridian - second.meridian;
    } else if (is_grid_method(code)) {
        const int flag = pe_parameter_value(geogtran->parameters[15]) == 0.0 ? 1 : 0;
        if (pe_geogtran_setup(geogtran, flag) == 0)
            return -1;
    } else if (code != 109600) {
        pe_parameter_slots_values(geogtran->parameters, values);
        // Slots 3 to 5 arrive in arc seconds and slot 6 in parts per million, so 2 in slot 6
        // becomes 0.000002.
        if (code == 9606 || code == 9607 || code == 9636 || code == 109607) {
            values[3] *= arc_second;
            values[4] *= arc_second;
            values[5] *= arc_second;
            values[6] *= part_per_million;
        } else if (code == 9619) {
            values[10] *= arc_second;
            values[11] *= arc_second;
        }
        shifts = true;
    }
    const System& source = reverse ? second : first;
    const System& target = reverse ? first : second;
    to_method(points, count, source, shifts && source.meridian != 0.0);
    // The ellipsoids go first system first either way.
    const int result
        = (reverse ? inverse : forward)(geogtran, first.spheroid, second.spheroid, values, count, points, nullptr);
    // Runs whatever the method returned, so the points leave in the target's unit even then.
    from_method(points, count, target, shifts && target.meridian != 0.0);
    return result;
}
