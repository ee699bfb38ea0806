/*
 * Builds projected systems around a linear method whose results can be worked out by hand. The
 * set-up hook stores the central meridian in a coefficient block; forward and inverse read it
 * there, or from the parameter values when they get no block. Atomics shared by every system count
 * the calls and carry a request for one failure, also across threads.
 */
#include "plate_carree_double.h"

#include "projection/core/pe_memory.h"

namespace plate_carree_double {

std::atomic<int> setup_calls { 0 };
std::atomic<int> forward_calls { 0 };
std::atomic<bool> fail_next { false };

int forward(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    ++forward_calls;
    // The exchange reads and clears the request in one step, so a single call fails and the next
    // one works again.
    if (fail_next.exchange(false))
        return 0;
    // Slot 2 is the central meridian, filled by system; doubles is null when the system has no
    // set-up hook.
    const double lon0 = doubles != nullptr ? doubles[0] : values[2];
    for (int i = 0; i < count; ++i) {
        points[2 * i] = spheroid[0] * (points[2 * i] - lon0);
        points[2 * i + 1] = spheroid[0] * points[2 * i + 1];
    }
    return count;
}

int inverse(const double* spheroid, const double* values, int count, double* points, int*, double* doubles)
{
    if (fail_next.exchange(false))
        return 0;
    const double lon0 = doubles != nullptr ? doubles[0] : values[2];
    for (int i = 0; i < count; ++i) {
        points[2 * i] = points[2 * i] / spheroid[0] + lon0;
        points[2 * i + 1] = points[2 * i + 1] / spheroid[0];
    }
    return count;
}

int setup(pe_coef_block* block, const double*, const double* values)
{
    ++setup_calls;
    auto* doubles = static_cast<double*>(pe_allocate(sizeof(double)));
    if (doubles == nullptr)
        return -1;
    // The value is written before the block receives the array, so the block never refers to an
    // unfilled one.
    doubles[0] = values[2];
    pe_coef_block_set_third(block, doubles);
    return 1;
}

int failing_setup(pe_coef_block*, const double*, const double*)
{
    // Counted before failing, so tests can tell whether a failed set-up is tried again.
    ++setup_calls;
    return -1;
}

pe_projection* projection(pe_setup_hook setup_hook)
{
    return pe_projection_new_extended("Test_Plate_Carree", forward, inverse, nullptr, nullptr, nullptr, 0, setup_hook);
}

pe_projcs* system(double central_meridian, double false_easting, double false_northing, double metres_per_unit,
    pe_setup_hook setup_hook)
{
    pe_geogcs* geogcs = pe_geogcs_from_string_errext(
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
        nullptr, nullptr);
    // Slots left null are parameters not given.
    pe_parameter* parameters[PE_PARM_MAX] = {};
    parameters[0] = pe_parameter_new_errext("False_Easting", false_easting, nullptr);
    parameters[1] = pe_parameter_new_errext("False_Northing", false_northing, nullptr);
    parameters[2] = pe_parameter_new_errext("Central_Meridian", central_meridian, nullptr);
    pe_unit* unit = pe_linunit_new_errext("Unit", nullptr, nullptr, nullptr, metres_per_unit, nullptr);
    return pe_projcs_new_errext("Test_System", geogcs, projection(setup_hook), parameters, unit, nullptr);
}

} // namespace plate_carree_double
