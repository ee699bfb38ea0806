/*
 * Names the functions behind the transformation lists: geographic equation methods, grid methods,
 * vertical methods and parametric plane mappings. For geographic and vertical methods, a parameter
 * function stores parameter objects by slot, a validity function judges them, and the forward and
 * inverse functions work on the sixteen numbers taken from them. A grid method adds a loader that
 * fills a coefficient block before points are converted, and an unloader that clears it
 * afterwards. The forward and inverse functions of a method have the same type, so a list entry
 * with the two swapped still compiles and has to be checked by eye.
 */
#pragma once

#include "projection/lists/pe_method_hooks.h"

// The functions the built-in transformation lists bind to their entries. They
// are declared here, beside the lists, and defined by the methods
// (projection/transformations for the equation methods, projection/grids for
// the grid methods), so the constant lists stay constant-initialised without
// the core including the methods. Calling forms: pe_method_hooks.h.

// Shared: no parameters, any parameters, data always present.
int pe_method_no_parameters(pe_parameter** parameters);
// Takes the full argument list of a real check so that it fits pe_valid_hook; by that hook's
// contract 1 means the parameters suit the method.
int pe_method_always_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_method_always_available(pe_parameter* const* parameters);

// The three translations (slots 0-2): Geocentric_Translation, Molodensky and
// Molodensky_Abridged.
int pe_translation_parameters(pe_parameter** parameters);
// Slots have meaning only together with a method: in the parameter table slot 0 is
// X_Axis_Translation for these methods but False_Easting for projections, so a check must look at
// the objects and not only at which slots are filled.
int pe_translation_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// A geocentric translation turns longitude, latitude and height into earth-centred X, Y, Z on the
// first ellipsoid, adds the three shifts and converts back on the second. With null heights the
// points are taken to lie on the ellipsoid, and the resulting height is dropped.
int pe_geocentric_translation_forward(const pe_geogtran* transformation, const double* spheroid1,
    const double* spheroid2, const double* values, int count, double* points, double* heights);
// The ellipsoids keep their order in both directions, so here the incoming points belong to
// spheroid2 and the results to spheroid1. Swapping the arguments at the call would exchange them
// twice.
int pe_geocentric_translation_inverse(const pe_geogtran* transformation, const double* spheroid1,
    const double* spheroid2, const double* values, int count, double* points, double* heights);
// Molodensky's formulas give the changes of longitude, latitude and height directly from the
// shifts and the differences between the ellipsoids, without going through X, Y, Z.
int pe_molodensky_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_molodensky_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
// The abridged formulas leave the height out of the longitude and latitude corrections, so their
// results differ slightly from the full form for points well above the ellipsoid.
int pe_molodensky_abridged_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_molodensky_abridged_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);

// Seven-parameter Helmert (slots 0-6): Coordinate_Frame and Bursa_Wolf;
// Position_Vector with the rotations negated; Molodensky_Badekas about the
// rotation origin of slots 7-9.
int pe_helmert_parameters(pe_parameter** parameters);
int pe_helmert_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// The sign convention matters: to first order a coordinate frame rotation r about Z adds r·Y to X,
// while a position vector rotation subtracts it. With r = 0.000001 radian and Y = 6,000,000 m the
// terms are +6 m and -6 m, so the wrong function puts the point 12 m off.
int pe_coordinate_frame_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_coordinate_frame_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_position_vector_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_position_vector_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
// Ten parameters in slots 0 to 9: the seven of the Helmert methods and the three coordinates of
// the rotation origin.
int pe_molodensky_badekas_parameters(pe_parameter** parameters);
int pe_molodensky_badekas_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Rotation and scale act on the offset from the rotation origin, and the origin is added back
// afterwards. With an origin of (0, 0, 0) the formula becomes the plain seven-parameter one.
int pe_molodensky_badekas_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_molodensky_badekas_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);

// Geographic_2D_Offset (slots 10, 11), Longitude_Rotation (slot 5, forward and
// inverse alike), and Null and Unit_Change, which pass points through.
int pe_geographic_offset_parameters(pe_parameter** parameters);
int pe_geographic_offset_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Slot 10 is the longitude offset and slot 11 the latitude offset, the same order as the
// coordinates of a point. Neither ellipsoid is needed to add two angles; they are passed because
// the hook's form demands them.
int pe_geographic_offset_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_geographic_offset_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_longitude_rotation(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_pass_through(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);

// The grid methods' one parameter, Dataset_ (slot 15).
int pe_dataset_parameters(pe_parameter** parameters);
// Dataset_ is the slot 15 entry of the parameter table. The grid is found from the text of the
// parameter's name, which loaders receive as dataset, and not from its numeric value.
int pe_dataset_valid(pe_parameter* const* parameters, const char* name, pe_err* err);

// HARN and NADCON: one grid pair, searched in opposite folder orders.
int pe_harn_load(pe_coef_block* block, const char* dataset, int flag, const double* extent);
int pe_nadcon_load(pe_coef_block* block, const char* dataset, int flag, const double* extent);
// Serves the blocks of both loaders, so they must leave the same layout behind. The block itself
// stays with its owner; only its contents are released.
void pe_harn_nadcon_unload(pe_coef_block* block);
int pe_harn_available(pe_parameter* const* parameters);
int pe_nadcon_available(pe_parameter* const* parameters);
int pe_harn_nadcon_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
// A shift grid is laid out in coordinates of the first system. The inverse starts from shifted
// coordinates, so the place to look up is itself unknown and is normally found by repeated
// correction.
int pe_harn_nadcon_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);

// NTv2.
int pe_ntv2_load(pe_coef_block* block, const char* dataset, int flag, const double* extent);
void pe_ntv2_unload(pe_coef_block* block);
int pe_ntv2_available(pe_parameter* const* parameters);
// An NTv2 file can hold several grids, with denser ones nested inside a parent, so the grid that
// covers a point has to be chosen before its shifts are interpolated.
int pe_ntv2_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);
int pe_ntv2_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights);

// The vertical grids: a loader per file format, one record and clean-up, the
// general interpolation and the EGM96 spline path.
int pe_egm84_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
// Vertical loaders take interpolation before flag. Both are int, so exchanging them compiles and
// silently changes the meaning of the call.
int pe_egm84_spline_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
int pe_egm96_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
int pe_egm96_spline_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
int pe_geoid_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
int pe_vertcon_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
int pe_vtgridfile_load(pe_coef_block* block, const char* dataset, int interpolation, int flag, const double* extent);
// Since the vertical loaders share one record, this clean-up fits a block from whichever of them
// filled it.
void pe_vertical_grid_unload(pe_coef_block* block);
int pe_egm_available(pe_parameter* const* parameters);
int pe_geoid_available(pe_parameter* const* parameters);
int pe_vertcon_available(pe_parameter* const* parameters);
int pe_vtgridfile_available(pe_parameter* const* parameters);
int pe_vtgridfile_parameters(pe_parameter** parameters);
int pe_vtgridfile_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// By the hook's formula a height of 100 ft with u1 = 0.3048, u2 = 1 and a shift of 2 m becomes 100
// · 0.3048 + 2 = 32.48 m.
int pe_vertical_grid_forward(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
// The factors must be the reciprocals of the forward ones: for 32.48 m with u2 = 1 and u1 = 1 /
// 0.3048, (32.48 - 2) / 0.3048 gives back 100 ft.
int pe_vertical_grid_inverse(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
int pe_egm96_spline_forward(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
int pe_egm96_spline_inverse(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);

// Vertical_Offset (slot 0) and Vertical_Offset_and_Slope (slots 0, 2, 6, 13,
// 14).
int pe_vertical_offset_parameters(pe_parameter** parameters);
int pe_vertical_offset_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_vertical_offset_forward(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
int pe_vertical_offset_inverse(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
int pe_vertical_slope_parameters(pe_parameter** parameters);
int pe_vertical_slope_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// The shift is the offset plus the two inclinations multiplied by the distances north and east of
// the evaluation point, which is why the ellipsoid is needed. At the evaluation point itself only
// the offset remains.
int pe_vertical_slope_forward(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);
int pe_vertical_slope_inverse(const pe_verttran* transformation, const double* spheroid, double angular_factor,
    double reference_longitude, double u1, double u2, const double* values, int count, const double* points,
    double* heights);

// Affine_Parametric (6 coefficients) and 2D_Projective_Parametric (8).
int pe_affine_forward(const void* reserved, const double* coefficients, int count, double* points);
// The inverse divides by the determinant of the linear part; when that is zero the map squeezes
// the plane onto a line or point, and the 0 returned is the only sign of it.
int pe_affine_inverse(const void* reserved, const double* coefficients, int count, double* points);
// The result is a new array, or null on failure, so the caller has to test it and take charge of
// it.
pe_array* pe_affine_coefficients();
// Numerator and denominator are both linear in x and y. Eight coefficients suffice because a
// common factor cancels, which lets the ninth be fixed at 1.
int pe_projective_forward(const void* reserved, const double* coefficients, int count, double* points);
int pe_projective_inverse(const void* reserved, const double* coefficients, int count, double* points);
pe_array* pe_projective_coefficients();
