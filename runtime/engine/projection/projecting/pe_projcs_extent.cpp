/*
 * Finds the box that a projected system covers, either from its projected horizon or from a few
 * fixed world points. The fixed points go through a changed clone, so the caller's system keeps
 * its own central meridian.
 */
#include "projection/projecting/pe_horizon_builders.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_plane_geometry.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <cmath>
#include <limits>

namespace {

// The box of geographic points given in degrees, projected on a copy of the
// system whose central meridian is 0.
int projected_box(const pe_projcs* projcs, const double* degrees, int count, double* min, double* max)
{
    pe_projcs* copy = pe_projcs_clone(projcs);
    if (copy == nullptr)
        return 0;
    // The slot may be empty, and it needs a parameter before its value can be set.
    if (copy->parameters[2] == nullptr)
        copy->parameters[2] = pe_parameter_new_errext("", 0.0, nullptr);
    pe_parameter_set_value(copy->parameters[2], 0.0);
    // A quarter turn in the system's own angular unit, so -180 degrees becomes -180, or -200 where
    // a right angle is 100 units.
    const double quarter = PE_PI2 / pe_angunit_factor(pe_geogcs_angunit(copy->geogcs));
    // Room for 8 points, the most a caller here passes.
    double points[16];
    for (int i = 0; i < 2 * count; ++i)
        points[i] = degrees[i] / 90.0 * quarter;
    pe_projcs_forward_points(copy, count, points);
    if (min != nullptr && max != nullptr)
        pe_points_extent(points, count, min, max);
    pe_projcs_free(copy);
    return 1;
}

} // namespace

int pe_projcs_extent_horizon(const pe_projcs* projcs, double* min, double* max)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Set before the horizon is asked for, so a failure leaves NaN and not stale numbers.
    min[0] = min[1] = max[0] = max[1] = nan;
    pe_horizon* horizon = pe_projcs_horizon_pcs(projcs);
    if (horizon == nullptr)
        return 0;
    // The limits start inside out so that the first real coordinate replaces them. fmin and fmax
    // pass over a NaN, so one bad point does not spoil the box.
    min[0] = min[1] = 1e100;
    max[0] = max[1] = -1e100;
    for (int r = 0; r < horizon[0].count; ++r) {
        for (int i = 0; i < horizon[r].npoints; ++i) {
            const double x = horizon[r].points[2 * i];
            const double y = horizon[r].points[2 * i + 1];
            min[0] = std::fmin(min[0], x);
            min[1] = std::fmin(min[1], y);
            max[0] = std::fmax(max[0], x);
            max[1] = std::fmax(max[1], y);
        }
    }
    pe_horizon_array_free(horizon);
    return 1;
}

int pe_projcs_extent_corners(const pe_projcs* projcs, double* min, double* max)
{
    const double corners[] = { -180.0, -90.0, 180.0, 90.0 };
    return projected_box(projcs, corners, 2, min, max);
}

int pe_projcs_extent_edges(const pe_projcs* projcs, double* min, double* max)
{
    const double edges[]
        = { -180.0, 0.0, -180.0, 90.0, 0.0, 90.0, 180.0, 90.0, 180.0, 0.0, 180.0, -90.0, 0.0, -90.0, -180.0, -90.0 };
    return projected_box(projcs, edges, 8, min, max);
}
