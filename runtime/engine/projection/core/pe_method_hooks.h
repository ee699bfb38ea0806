#pragma once

#include "projection/core/pe_memory.h"
#include "projection/core/pe_object.h"

// The calling forms of the projection methods' functions. Values are the 16
// parameter values by slot; the spheroid is {semi-major axis, eccentricity
// squared}; points are (x, y) pairs converted in place.

struct pe_parameter;
struct pe_projcs;
struct pe_horizon;
struct pe_proj_properties;

// Forward or inverse point conversion: the number of points converted.
using pe_point_hook
    = int (*)(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Fills a zero-filled coefficient block; negative on failure.
using pe_setup_hook = int (*)(pe_coef_block* block, const double* spheroid, const double* values);
// 1 when the 16 parameter objects (null for an empty slot) suit the method.
using pe_valid_hook = int (*)(pe_parameter* const* parameters, const char* name, pe_err* err);
// Non-zero when two sets of 16 raw values define the same projection.
using pe_equal_hook = int (*)(const double* a, const double* b);
// Rewrites raw values before unit conversion.
using pe_adjust_hook = void (*)(pe_parameter* const* parameters, double* values);
// A new horizon array (radians, or metres without the false origin), or null.
using pe_horizon_hook = pe_horizon* (*)(const double* spheroid, double* values);
// 0 on success, filling the zeroed record's value and flag bits 0 to 7.
using pe_properties_hook
    = int (*)(pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// Stores the method's parameters at their slots; the number stored.
using pe_parameters_hook = int (*)(pe_parameter** parameters);
// 1 when min and max received the projected extent.
using pe_extent_hook = int (*)(const pe_projcs* projcs, double* min, double* max);
// A hook carried by projection objects but not called by the engine.
using pe_opaque_hook = void (*)();
