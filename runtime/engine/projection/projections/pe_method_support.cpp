/*
 * Helpers for the projection methods: they check and store parameters, install constant blocks,
 * mark non-finite points and project through a changed copy of a system. An extent takes two
 * steps: pe_projcs_copy_with makes the copy, then pe_projcs_copy_envelope projects through it and
 * frees it. The helpers keep no state of their own; several change the caller's arrays in place.
 */
#include "projection/projections/pe_method_support.h"

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_plane_geometry.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>
#include <limits>

namespace {

constexpr int missing_parameter = 347;

} // namespace

double pe_clamp_pole(double lat)
{
    if (pe_at_pole(lat) || std::fabs(lat) > PE_PI2)
        return lat < 0.0 ? -PE_POLE_CLAMP : PE_POLE_CLAMP;
    return lat;
}

int pe_require_parameter(
    pe_parameter* const* parameters, int index, int code, int severity, const char* name, pe_err* err)
{
    if (parameters[index] != nullptr)
        return 1;
    const pe_parameter_def* entry = pe_parmlist_entry_by_code(code);
    pe_err_arg(err, severity, PE_ERR_CATEGORY_ARGUMENT, missing_parameter, name != nullptr ? name : "", 's',
        entry != nullptr ? entry->name : "");
    return 0;
}

// The pointer already at index is overwritten, not freed, so the slot has to be empty on entry.
void pe_store_parameter(pe_parameter** parameters, int index, int code)
{
    parameters[index] = pe_parmlist_parameter_from_code(code, nullptr);
}

double* pe_install_constants(pe_coef_block* block, int n)
{
    auto* ints = static_cast<int*>(pe_allocate(2 * sizeof(int)));
    auto* doubles = static_cast<double*>(pe_allocate(static_cast<std::size_t>(n > 0 ? n : 1) * sizeof(double)));
    // Both arrays must exist before the block is touched; that order is what leaves it unchanged
    // on failure.
    if (ints == nullptr || doubles == nullptr) {
        pe_deallocate(ints);
        pe_deallocate(doubles);
        return nullptr;
    }
    ints[0] = 2;
    ints[1] = n;
    for (int i = 0; i < n; ++i)
        doubles[i] = 0.0;
    pe_coef_block_set_first(block, ints);
    pe_coef_block_set_third(block, doubles);
    return doubles;
}

pe_horizon* pe_outline_projected(pe_horizon* outline, pe_point_hook forward, const double* spheroid, double* values)
{
    values[2] = 0.0;
    if (outline != nullptr)
        forward(spheroid, values, outline[0].npoints, outline[0].points, nullptr, nullptr);
    return outline;
}

// Points keep their places: of three with the second non-finite the result is 2, yet the third is
// still at index 2, so the result is no loop bound.
int pe_count_finite(int count, double* points)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int converted = 0;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        if (std::isfinite(p[0]) && std::isfinite(p[1])) {
            ++converted;
        } else {
            p[0] = nan;
            p[1] = nan;
        }
    }
    return converted;
}

void pe_projcs_set_value(pe_projcs* projcs, int index, double value)
{
    if (projcs->parameters[index] == nullptr)
        projcs->parameters[index] = pe_parameter_new_errext("", value, nullptr);
    else
        pe_parameter_set_value(projcs->parameters[index], value);
}

pe_projcs* pe_projcs_copy_with(const pe_projcs* projcs, int index, double value)
{
    pe_projcs* copy = pe_projcs_clone(projcs);
    if (copy != nullptr)
        pe_projcs_set_value(copy, index, value);
    return copy;
}

double pe_projcs_angular_factor(const pe_projcs* projcs)
{
    const double factor = pe_angunit_factor(pe_geogcs_angunit(projcs->geogcs));
    // A factor of zero, below zero or NaN becomes 1, so callers can divide by the result.
    return factor > 0.0 ? factor : 1.0;
}

// Consumes the copy, which must not be null and is gone afterwards. The radians array is
// overwritten twice, first with angular units (π/2 becomes 90 for degrees), then with projected
// points. The envelope needs both min and max.
int pe_projcs_copy_envelope(pe_projcs* copy, int count, double* radians, double* min, double* max)
{
    const double unit = pe_projcs_angular_factor(copy);
    for (int i = 0; i < 2 * count; ++i)
        radians[i] /= unit;
    pe_projcs_forward_points(copy, count, radians);
    if (min != nullptr && max != nullptr)
        pe_points_extent(radians, count, min, max);
    pe_projcs_free(copy);
    return 1;
}

double pe_snap_half_turn(double dlon)
{
    // Only values past ±π are candidates: 3.2 is too far off and stays, as does anything just
    // inside π.
    if (std::fabs(dlon) > PE_PI && pe_near_equal(std::fabs(dlon), PE_PI))
        return std::copysign(PE_PI, dlon);
    return dlon;
}
