#pragma once

#include "projection/core/pe_memory.h"
#include "projection/core/pe_object.h"

// The calling forms of the projection methods' functions. Values are the 16
// parameter values by slot; the spheroid is {semi-major axis, eccentricity
// squared}; points are (x, y) pairs converted in place.

struct pe_array;
struct pe_geogtran;
struct pe_parameter;
struct pe_projcs;
struct pe_verttran;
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

// The calling forms of the transformation methods' functions.
//
// Geographic: both ellipsoids {semi-major axis, eccentricity squared} (first
// system first, whatever the direction), the 16 converted values, the points
// as (longitude, latitude) radians from Greenwich converted in place, and
// ellipsoidal heights in place or null (taken as 0, nothing written). The
// number of points converted.
using pe_geogtran_point_hook = int (*)(const pe_geogtran* transformation, const double* spheroid1,
    const double* spheroid2, const double* values, int count, double* points, double* heights);
// Fills a zeroed block from the grid the dataset text names; flag 1 reads the
// whole grid, 0 keeps the files open; the extent {west, south, east, north,
// longitude offset in degrees, angular factor} or null limits what is read.
// 1 loaded, -1 failed, -2 the extent lies outside the grid.
using pe_geogtran_setup_hook = int (*)(pe_coef_block* block, const char* dataset, int flag, const double* extent);
// Releases what the set-up put into a block (not the block) and clears it.
using pe_coef_cleanup_hook = void (*)(pe_coef_block* block);
// 1 when the data the 16 parameter objects name are present.
using pe_geogtran_available_hook = int (*)(pe_parameter* const* parameters);

// Vertical: heights converted in place at points (longitude, latitude) in
// units of `angular_factor` radians; forward h' = (h·u1 + shift)·u2, inverse
// h = (h'·u2 - shift)·u1. The number of heights converted.
using pe_verttran_point_hook = int (*)(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
// As the geographic set-up, with the interpolation type (0 the default).
using pe_verttran_setup_hook
    = int (*)(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);

// Parametric: (x, y) pairs mapped in place through the coefficients; the
// count, or 0 when an inverse finds the coefficients singular.
using pe_htmethod_point_hook = int (*)(const void* reserved, const double* coefficients, int count, double* points);
// A new "Coefficients" array of the identity map, or null.
using pe_coefficients_hook = pe_array* (*)();
