/*
 * Runs a plain projection method on a sphere in place of the ellipsoid, after reading the sphere's
 * type from value 12 and picking its radius. The convert routine settles the constants block
 * first, then the sphere, then the latitude changes that type 3 needs, and calls the plain method
 * once in between. That one block serves both the authalic series and the plain method's own
 * constants, so its layout has to suit both.
 */
#include "projection/projections/pe_auxiliary_sphere.h"

#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projections/pe_call_block.h"
#include "projection/projections/pe_method_support.h"

#include <cmath>
#include <vector>

int pe_auxiliary_type(double value)
{
    // The 0.001 absorbs a value just under an integer, so 0.9995 becomes 1, while 3.9995 becomes 4
    // and yields 0. A NaN fails both comparisons and also yields 0.
    const double t = std::trunc(value + 0.001);
    return t >= 1.0 && t <= 3.0 ? static_cast<int>(t) : 0;
}

double pe_auxiliary_radius(double a, double e2, int type)
{
    if (pe_is_sphere(e2))
        return a;
    switch (type) {
    case 1:
        return a * std::sqrt(1.0 - e2);
    case 2:
    case 3:
        return pe_authalic_radius(a, e2);
    default:
        return a;
    }
}

int pe_auxiliary_constants(pe_coef_block* block, const double* spheroid, const double* values)
{
    const double e2 = spheroid[1];
    // A return of 0 means that no constants are needed, -1 that the block could not be had.
    if (pe_is_sphere(e2) || pe_auxiliary_type(values[12]) != 3)
        return 0;
    double* d = pe_install_constants(block, PE_AUTHALIC_BLOCK_SIZE);
    if (d == nullptr)
        return -1;
    pe_authalic_series(d, 0, e2);
    return PE_AUTHALIC_BLOCK_SIZE;
}

int pe_auxiliary_convert(pe_point_hook plain, pe_setup_hook constants, bool forward, const int* latitude_slots,
    int latitude_count, int authalic_offset, const double* spheroid, const double* values, int count, double* points,
    int* ints, double* doubles)
{
    if (count <= 0)
        return 0;
    const double e2 = spheroid[1];
    if (pe_is_sphere(e2))
        return plain(spheroid, values, count, points, ints, doubles);
    Pe_call_block block(doubles, constants, spheroid, values);
    if (!block.ok())
        return 0;
    const int type = pe_auxiliary_type(values[12]);
    const double sphere[2] = { pe_auxiliary_radius(spheroid[0], e2, type), 0.0 };
    double local[PE_PARM_MAX];
    // All PE_PARM_MAX entries are read, so the caller's array must be that long even if the method
    // uses few of them.
    for (int i = 0; i < PE_PARM_MAX; ++i)
        local[i] = values[i];
    double* working = block.doubles();
    const bool authalic = type == 3 && working != nullptr;
    // Types other than 3 change the radius alone, so the latitudes pass through untouched.
    if (!authalic)
        return plain(sphere, local, count, points, ints, working);
    const double* record = working + authalic_offset;
    for (int i = 0; i < latitude_count; ++i)
        local[latitude_slots[i]] = pe_authalic_latitude(e2, local[latitude_slots[i]], record);
    std::vector<double> given;
    if (forward) {
        given.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            given[i] = points[2 * i + 1];
            points[2 * i + 1] = pe_authalic_latitude(e2, points[2 * i + 1], record);
        }
    }
    const int converted = plain(sphere, local, count, points, ints, working);
    if (forward && converted == 0) {
        // Points the method made the NaN pair stay so; the others were left
        // as they came and get their geodetic latitudes back.
        for (int i = 0; i < count; ++i)
            if (!std::isnan(points[2 * i]))
                points[2 * i + 1] = given[i];
    } else if (!forward && converted > 0) {
        // Only latitudes that are numbers go back to geodetic; a count of 0 leaves the points as
        // the plain method returned them.
        for (int i = 0; i < count; ++i)
            if (!std::isnan(points[2 * i + 1]))
                points[2 * i + 1] = pe_authalic_latitude_inverse(e2, points[2 * i + 1], record);
    }
    return converted;
}
