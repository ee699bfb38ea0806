/*
 * Projects points in place in both directions and gathers a system's properties. Both directions
 * first collect the spheroid, parameters, unit factors and coefficients, then convert units around
 * one call of the method's hook. If the hook reports no success, the unit conversion is undone, so
 * callers get back coordinates in the unit they passed. The forward direction is split in two, so
 * that one prepared context can serve many batches.
 */
#include "projection/projecting/pe_projcs_points.h"

#include "projection/core/pe_number_text.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_builders.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <cmath>
#include <cstring>

namespace {

// What both directions gather before calling the method.
struct Context
{
    double spheroid[2];
    double values[PE_PARM_MAX];
    // Radians in one angular unit of the system.
    double angular;
    double linear;
    // These two point into the system's coefficient block and are not owned; both are null when
    // there is no block.
    int* ints;
    double* doubles;
};

// 1 ready, 0 cannot project, -1 bad arguments.
int prepare(pe_projcs* projcs, int count, const double* points, pe_point_hook (*method)(const pe_projection*),
    pe_point_hook& hook, Context& context)
{
    // Bad arguments are told apart first, so -1 means a wrong call and 0 a system that cannot be
    // projected. A count of 0 is accepted.
    if (!pe_object_is(projcs, PE_TYPE_PROJCS) || points == nullptr || count < 0)
        return -1;
    if (!pe_object_is(projcs->projection, PE_TYPE_PROJECTION))
        return 0;
    hook = method(projcs->projection);
    if (hook == nullptr)
        return 0;
    pe_geogcs_ellipsoid(projcs->geogcs, context.spheroid);
    context.angular = pe_angunit_factor(pe_geogcs_angunit(projcs->geogcs));
    context.linear = pe_linunit_factor(projcs->linunit);
    pe_projcs_parameter_values(projcs, context.values);
    // Setup has to succeed before the coefficient block is read.
    if (pe_projcs_setup(projcs) == 0)
        return 0;
    const pe_coef_block* block = pe_projcs_coef_block(projcs);
    context.ints = block != nullptr ? static_cast<int*>(block->first) : nullptr;
    context.doubles = block != nullptr ? static_cast<double*>(block->third) : nullptr;
    return 1;
}

double outwards(double value, double step, bool up)
{
    // Rounds away from the inside of the box: with a step of 100, 1234 goes up to 1300 or down to
    // 1200, and -1234 goes down to -1300.
    const double rounded = (up ? std::ceil(value / step) : std::floor(value / step)) * step;
    // Through the number text and back, which drops the products' noise.
    char text[PE_NUMBER_TEXT_SIZE];
    return pe_number_from_text(pe_number_to_text(text, rounded));
}

} // namespace

int pe_projcs_forward_prepare(pe_projcs* projcs, pe_projcs_forward_context* context)
{
    // A placeholder point array: prepare checks only that one is given.
    const double none[2] = { 0.0, 0.0 };
    Context gathered {};
    pe_point_hook method = nullptr;
    const int ready = prepare(projcs, 0, none, pe_projection_forward, method, gathered);
    if (ready <= 0)
        return ready;
    // Written only on success. The coefficient arrays are shared, not copied, so the system must
    // stay alive and unchanged while the context is in use.
    context->method = method;
    context->spheroid[0] = gathered.spheroid[0];
    context->spheroid[1] = gathered.spheroid[1];
    std::memcpy(context->values, gathered.values, sizeof gathered.values);
    context->angular = gathered.angular;
    context->linear = gathered.linear;
    context->ints = gathered.ints;
    context->doubles = gathered.doubles;
    return 1;
}

int pe_projcs_forward_prepared(const pe_projcs_forward_context& context, int count, double* points)
{
    if (context.method == nullptr || points == nullptr || count < 0)
        return -1;
    const double u = context.angular;
    for (int i = 0; i < count; ++i) {
        double& lon = points[2 * i];
        double& lat = points[2 * i + 1];
        lon *= u;
        lat *= u;
        // Rounding in the unit conversion can push a pole slightly past π/2, so latitudes are
        // clamped. A NaN fails the comparison and goes on to the method.
        if (std::fabs(lat) > PE_PI2)
            lat = lat > 0.0 ? PE_PI2 : -PE_PI2;
    }
    const int result = context.method(context.spheroid, context.values, count, points, context.ints, context.doubles);
    for (int i = 0; i < 2 * count; i += 2) {
        if (result > 0) {
            // The offsets in slots 0 and 1 are in the method's own unit, so they are added before
            // the division: 1000 with an offset of 500000 and a factor of 0.3048 gives about
            // 1643700.79.
            points[i] = (points[i] + context.values[0]) / context.linear;
            points[i + 1] = (points[i + 1] + context.values[1]) / context.linear;
        } else {
            // Only the unit is undone here; a clamped latitude stays clamped.
            points[i] /= u;
            points[i + 1] /= u;
        }
    }
    return result;
}

int pe_projcs_forward_points(pe_projcs* projcs, int count, double* points)
{
    if (points == nullptr || count < 0)
        return -1;
    pe_projcs_forward_context context;
    const int ready = pe_projcs_forward_prepare(projcs, &context);
    if (ready <= 0)
        return ready;
    return pe_projcs_forward_prepared(context, count, points);
}

int pe_projcs_inverse_points(pe_projcs* projcs, int count, double center_longitude, double* points)
{
    pe_point_hook inverse = nullptr;
    Context context {};
    const int ready = prepare(projcs, count, points, pe_projection_inverse, inverse, context);
    if (ready <= 0)
        return ready;
    const double u = context.angular;
    const double m = context.linear;
    const double center = center_longitude * u;
    for (int i = 0; i < 2 * count; i += 2) {
        // The exact reverse of the forward step: scale first, then take off the offset.
        points[i] = points[i] * m - context.values[0];
        points[i + 1] = points[i + 1] * m - context.values[1];
    }
    const int result = inverse(context.spheroid, context.values, count, points, context.ints, context.doubles);
    // A centre of 0 leaves longitudes as the method returned them; any other centre brings them
    // near itself.
    const bool wrap = !pe_near_zero(center);
    for (int i = 0; i < 2 * count; i += 2) {
        if (result > 0) {
            points[i] = (wrap ? pe_normalize_angle_near(points[i], center) : points[i]) / u;
            points[i + 1] /= u;
        } else {
            // Restores the plane coordinates, apart from rounding.
            points[i] = (points[i] + context.values[0]) / m;
            points[i + 1] = (points[i + 1] + context.values[1]) / m;
        }
    }
    return result;
}

pe_proj_properties* pe_projcs_properties(pe_projcs* projcs, int options)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS))
        return nullptr;
    const pe_properties_hook hook = pe_projection_hook_properties(projcs->projection);
    if (hook == nullptr)
        return nullptr;
    double spheroid[2];
    double values[PE_PARM_MAX];
    pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
    pe_projcs_parameter_values(projcs, values);
    auto* properties = static_cast<pe_proj_properties*>(pe_allocate(sizeof(pe_proj_properties)));
    if (properties == nullptr)
        return nullptr;
    // Zeroed so that anything the hook leaves alone, the extent flag included, reads as 0.
    std::memset(properties, 0, sizeof *properties);
    if (hook(properties, projcs, spheroid, pe_angunit_factor(pe_geogcs_angunit(projcs->geogcs)), values) != 0) {
        pe_deallocate(properties);
        return nullptr;
    }
    // The low two bits of options choose the extent: 0 leaves it out, 1 or 2 gives a widened and
    // rounded box, 3 the box as found.
    if ((options & 3) == 0)
        return properties;
    double min[2];
    double max[2];
    const pe_extent_hook extent = pe_projection_hook_extent(projcs->projection);
    // The method's own extent goes first and the horizon's box is the fallback. If neither is
    // found the record is still returned, without the extent flag.
    int found = extent != nullptr ? extent(projcs, min, max) : 0;
    if (found == 0)
        found = pe_projcs_extent_horizon(projcs, min, max);
    if (found != 1)
        return properties;
    if ((options & 3) != 3) {
        const double m = pe_linunit_factor(projcs->linunit);
        // The step is 100 units, cut by the power of ten nearest to the unit's factor: a factor of
        // 1 or below keeps 100, a factor of 1000 gives 0.1.
        const double t = std::log10(m) < 0.0 ? 0.0 : std::floor(std::log10(m) + 0.5);
        const double step = std::pow(10.0, 2.0 - t);
        // Widened by 100 before rounding outwards. With a factor of 1, a minimum of 1234 becomes
        // 1134 and then 1100, and a maximum of 1234 becomes 1334 and then 1400.
        min[0] = outwards((min[0] * m - 100.0) / m, step, false);
        min[1] = outwards((min[1] * m - 100.0) / m, step, false);
        max[0] = outwards((max[0] * m + 100.0) / m, step, true);
        max[1] = outwards((max[1] * m + 100.0) / m, step, true);
    }
    properties->xmin = min[0];
    properties->ymin = min[1];
    properties->xmax = max[0];
    properties->ymax = max[1];
    // Tells readers that the four limits hold a real box and not the zeros from the start.
    properties->flags |= PE_PROPERTIES_EXTENT;
    return properties;
}

void pe_projcs_properties_free(pe_proj_properties* properties)
{
    pe_deallocate(properties);
}
