/*
 * Turns a projected system's objects into the plain numbers its projection method computes with,
 * and turns horizons computed in those numbers back into the system's own units. The parameter
 * values and the ellipsoid pair feed both the one-time set-up and the horizon hooks. The set-up
 * result lives in the system as a state and a coefficient block, and the block may be read only
 * once the state is ready.
 */
#include "projection/projecting/pe_projcs_setup.h"

#include "projection/lists/pe_lists.h"
#include "projection/projecting/pe_horizon_generators.h"

namespace {

// Slots holding angles; 0 and 1 are lengths, 15 only when it is "Height".
constexpr int angular_slots[] = { 2, 3, 4, 6, 7, 8, 9, 10, 11, 14 };
constexpr int height_code = 100005;

// Radians per angular unit: multiplying by it goes to radians, dividing comes back.
double angular_factor(const pe_geogcs* geogcs)
{
    return pe_angunit_factor(pe_geogcs_angunit(geogcs));
}

// Edits the points in place and hands the same horizon back. The offset is added before the
// division because both are in metres: with a false easting of 500000 m and a unit of 0.3048 m, x
// = 0 becomes about 1640419.95.
pe_horizon* scaled(pe_horizon* horizon, double divisor, double x_offset, double y_offset)
{
    if (horizon == nullptr)
        return nullptr;
    for (int r = 0; r < horizon[0].count; ++r) {
        double* points = horizon[r].points;
        for (int i = 0; points != nullptr && i < horizon[r].npoints; ++i) {
            points[2 * i] = (points[2 * i] + x_offset) / divisor;
            points[2 * i + 1] = (points[2 * i + 1] + y_offset) / divisor;
        }
    }
    return horizon;
}

pe_horizon* projcs_horizon(const pe_projcs* projcs, bool projected)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS) || !pe_object_is(projcs->projection, PE_TYPE_PROJECTION))
        return nullptr;
    // A hook set on the projection object itself wins over the one looked up for it.
    pe_horizon_hook hook = projected ? projcs->projection->horizon_pcs : projcs->projection->horizon_gcs;
    if (hook == nullptr)
        hook = projected ? pe_projection_hook_horizon_pcs(projcs->projection)
                         : pe_projection_hook_horizon_gcs(projcs->projection);
    if (hook == nullptr)
        return nullptr;
    double spheroid[2];
    double values[PE_PARM_MAX];
    pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
    pe_projcs_parameter_values(projcs, values);
    // The hook may overwrite the values it is handed.
    const double false_easting = values[0];
    const double false_northing = values[1];
    pe_horizon* horizon = hook(spheroid, values);
    if (projected)
        return scaled(horizon, pe_linunit_factor(projcs->linunit), false_easting, false_northing);
    return scaled(horizon, angular_factor(projcs->geogcs), 0.0, 0.0);
}

} // namespace

void pe_projcs_parameter_values(const pe_projcs* projcs, double* values)
{
    const double angular = angular_factor(projcs->geogcs);
    const double linear = pe_linunit_factor(projcs->linunit);
    pe_parameter* const* parameters = projcs->parameters;
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        values[slot] = pe_parameter_value(parameters[slot]);
    // The adjustment runs before the conversions below, so it sees and must leave values in the
    // system's own units.
    if (const pe_projection_def* entry = pe_projlist_entry_by_code(projcs->projection->code))
        if (entry->adjust != nullptr)
            entry->adjust(parameters, values);
    for (int slot : angular_slots)
        values[slot] *= angular;
    values[0] *= linear;
    values[1] *= linear;
    if (parameters[15] != nullptr && parameters[15]->code == height_code)
        values[15] *= linear;
    if (parameters[5] == nullptr)
        values[5] = 1.0;
    // The parallels are filled from each other after the conversion, so the copied value is
    // already in radians. A system with only slot 3 at 40 degrees hands its method 40 degrees in
    // both slots.
    if (parameters[4] == nullptr)
        values[4] = values[3];
    if (parameters[3] == nullptr && parameters[4] != nullptr)
        values[3] = values[4];
}

void pe_geogcs_ellipsoid(const pe_geogcs* geogcs, double* spheroid)
{
    const pe_spheroid* ellipsoid = pe_datum_spheroid(pe_geogcs_datum(geogcs));
    const double f = pe_spheroid_flattening(ellipsoid);
    spheroid[0] = pe_spheroid_axis(ellipsoid);
    spheroid[1] = (2.0 - f) * f;
}

int pe_projcs_setup(pe_projcs* projcs)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS))
        return 0;
    // The acquire load pairs with the release store below: a thread that reads the ready state
    // also sees the block pointer stored before it.
    int state = projcs->setup_state.load(std::memory_order_acquire);
    if (state == PE_SETUP_NOT_RUN) {
        // Once per object: the first thread fills the block while the others
        // wait, and nobody sees a half-written block.
        std::lock_guard<std::mutex> hold(projcs->setup_lock);
        // Another thread may have finished between the first load and taking the lock. The mutex
        // already orders the accesses, so a relaxed load is enough here.
        state = projcs->setup_state.load(std::memory_order_relaxed);
        if (state == PE_SETUP_NOT_RUN) {
            state = PE_SETUP_NOT_NEEDED;
            if (pe_setup_hook setup = pe_projection_setup_hook(projcs->projection)) {
                pe_coef_block* block = pe_coef_block_new();
                // Failure is assumed until the hook succeeds, so a missing block and a negative
                // hook result both end in the failed state.
                state = PE_SETUP_FAILED;
                if (block != nullptr) {
                    double spheroid[2];
                    double values[PE_PARM_MAX];
                    pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
                    pe_projcs_parameter_values(projcs, values);
                    if (setup(block, spheroid, values) < 0) {
                        pe_coef_block_free(block);
                    } else {
                        projcs->coef_block = block;
                        state = PE_SETUP_READY;
                    }
                }
            }
            projcs->setup_state.store(state, std::memory_order_release);
        }
    }
    return state == PE_SETUP_FAILED ? 0 : 1;
}

int pe_projcs_setup_state(const pe_projcs* projcs)
{
    return pe_object_is(projcs, PE_TYPE_PROJCS) ? projcs->setup_state.load(std::memory_order_acquire) : 0;
}

pe_coef_block* pe_projcs_coef_block(const pe_projcs* projcs)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS) || projcs->setup_state.load(std::memory_order_acquire) != PE_SETUP_READY)
        return nullptr;
    return projcs->coef_block;
}

pe_horizon* pe_geogcs_horizon(const pe_geogcs* geogcs)
{
    // An invalid system falls back to a unit sphere and a factor of 1, which leaves the world
    // horizon in radians.
    double spheroid[2] = { 1.0, 0.0 };
    double factor = 1.0;
    if (pe_object_is(geogcs, PE_TYPE_GEOGCS)) {
        pe_geogcs_ellipsoid(geogcs, spheroid);
        factor = angular_factor(geogcs);
    }
    const double values[PE_PARM_MAX] = {};
    return scaled(pe_horizon_world(spheroid, values), factor, 0.0, 0.0);
}

pe_horizon* pe_projcs_horizon_gcs(const pe_projcs* projcs)
{
    return projcs_horizon(projcs, false);
}

pe_horizon* pe_projcs_horizon_pcs(const pe_projcs* projcs)
{
    return projcs_horizon(projcs, true);
}
