#pragma once

#include "projection/objects/pe_projcs.h"

#include <cstdint>

// Points through a projected coordinate system, in place: (longitude,
// latitude) in its geographic system's angular unit on one side, (x, y) in
// its linear unit with the false origin on the other.

// -1 for an invalid system, null points or a negative count; 0 when the
// system cannot project; else the method's result. On a failed method the
// caller gets the points back in its own units (latitudes beyond ±90
// degrees come back clamped).
int pe_projcs_forward_points(pe_projcs* projcs, int count, double* points);

// What the forward direction gathers from a system before calling its
// method (parameters, spheroid, units, coefficients), gathered once for
// callers that project many small batches through one system: each
// pe_projcs_forward_points call gathers it anew. Valid while the system
// lives.
struct pe_projcs_forward_context
{
    pe_point_hook method = nullptr;
    double spheroid[2] = {};
    double values[PE_PARM_MAX] = {};
    double angular = 1.0;
    double linear = 1.0;
    int* ints = nullptr;
    double* doubles = nullptr;
};

// As pe_projcs_forward_points: -1 for an invalid system, 0 when it cannot
// project, 1 ready.
int pe_projcs_forward_prepare(pe_projcs* projcs, pe_projcs_forward_context* context);
// pe_projcs_forward_points through a prepared context; the same results.
int pe_projcs_forward_prepared(const pe_projcs_forward_context& context, int count, double* points);
// Longitudes are wrapped to lie within 180 degrees of center_longitude (in
// the angular unit); 0 leaves them as the method gives them.
int pe_projcs_inverse_points(pe_projcs* projcs, int count, double center_longitude, double* points);

constexpr std::uint32_t PE_PROPERTIES_EXTENT = 0x2000;

struct pe_proj_properties
{
    double value;
    double xmin;
    double ymin;
    double xmax;
    double ymax;
    std::uint32_t flags;
};

// Null without a properties hook. Options bits 0-1: 0 no extent; 1 or 2 the
// extent widened by 100 m and rounded outwards; 3 as computed.
pe_proj_properties* pe_projcs_properties(pe_projcs* projcs, int options);
void pe_projcs_properties_free(pe_proj_properties* properties);
