/*
 * Gives many list entries common slot functions, mostly thin fronts over the support helpers and
 * the horizon and extent builders. A check function reports each absent parameter and returns 1
 * only when the required ones are present, while a parameters function fills the same slots with
 * defaults. Both sides must agree on slot and code, since later code finds values by slot number
 * alone, such as the central meridian in slot 2.
 */
#include "projection/core/pe_errors.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projections/pe_method_support.h"

// The slot functions many list entries share: parameter checks and lists,
// the world horizon, property words and the cylindrical extents.

namespace {

constexpr int false_easting = 100001;
constexpr int false_northing = 100002;
constexpr int height = 100005;
constexpr int central_meridian = 100010;
constexpr int longitude_of_center = 100012;
constexpr int latitude_of_center = 100022;
constexpr int standard_parallel_1 = 100025;
constexpr int auxiliary_sphere_type = 100035;

// False easting and northing are optional everywhere: a warning each.
void check_false_origin(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, false_easting, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, false_northing, PE_ERR_SEVERITY_WARNING, name, err);
}

int required(pe_parameter* const* parameters, int index, int code, const char* name, pe_err* err)
{
    return pe_require_parameter(parameters, index, code, PE_ERR_SEVERITY_ERROR, name, err);
}

// The central meridian goes from radians to the system's angular unit: π/2 with a unit of π/180 is
// recorded as 90. The result is 0 whatever the flags are.
int set_properties(pe_proj_properties* record, double unit, const double* values, unsigned flags)
{
    record->value = values[2] / unit;
    record->flags = flags;
    return 0;
}

} // namespace

int pe_check_central_meridian(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    // The outcome of this call is not used, so a missing false easting or northing warns but does
    // not fail the check.
    check_false_origin(parameters, name, err);
    return required(parameters, 2, central_meridian, name, err);
}

int pe_check_standard_parallel(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    // Both checks run before their results are joined with a bitwise and, so a caller lacking both
    // parameters gets both errors in one pass. A short-circuit && around the calls would hide the
    // second.
    const int meridian = pe_check_central_meridian(parameters, name, err);
    const int parallel = required(parameters, 3, standard_parallel_1, name, err);
    return meridian & parallel;
}

int pe_check_auxiliary(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    const int meridian = pe_check_central_meridian(parameters, name, err);
    const int type = required(parameters, 12, auxiliary_sphere_type, name, err);
    return meridian & type;
}

int pe_check_center_height(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    check_false_origin(parameters, name, err);
    // The center forms use slots 10, 11 and 15 in place of the central meridian in slot 2, which
    // is why the meridian check is not called here.
    const int longitude = required(parameters, 10, longitude_of_center, name, err);
    const int latitude = required(parameters, 11, latitude_of_center, name, err);
    const int h = required(parameters, 15, height, name, err);
    return longitude & latitude & h;
}

int pe_parameters_three(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, false_easting);
    pe_store_parameter(parameters, 1, false_northing);
    pe_store_parameter(parameters, 2, central_meridian);
    // The result is the number of parameters stored.
    return 3;
}

int pe_parameters_standard_parallel(pe_parameter** parameters)
{
    pe_parameters_three(parameters);
    pe_store_parameter(parameters, 3, standard_parallel_1);
    return 4;
}

int pe_parameters_auxiliary(pe_parameter** parameters)
{
    pe_parameters_three(parameters);
    pe_store_parameter(parameters, 12, auxiliary_sphere_type);
    // Four objects are stored, but the last is in slot 12: the result is a count, not the end of
    // the used slots, and the array must reach at least index 12.
    return 4;
}

pe_horizon* pe_horizon_gcs_world(const double* spheroid, double* values)
{
    return pe_horizon_world(spheroid, values);
}

int pe_properties_pole_points(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    // The three property slots differ in this flag word alone; the recorded meridian is worked out
    // alike for all.
    return set_properties(record, unit, values, 0x1655);
}

int pe_properties_pole_lines(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    return set_properties(record, unit, values, 0x1e99);
}

int pe_properties_cylindrical(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    return set_properties(record, unit, values, 0x11699);
}

int pe_extent_cylindrical(const pe_projcs* projcs, double* min, double* max)
{
    return pe_projcs_extent_corners(projcs, min, max);
}

int pe_extent_pseudocylindrical(const pe_projcs* projcs, double* min, double* max)
{
    return pe_projcs_extent_edges(projcs, min, max);
}
