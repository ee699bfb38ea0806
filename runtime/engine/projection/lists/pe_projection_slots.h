/*
 * Names the functions behind the map projection lists, in hook forms that the compiler can check.
 * For a projection, a parameter function stores the parameter objects by slot and a check judges
 * them; raw values may then be adjusted or compared before units are converted. A constants
 * function works out in advance what depends only on the ellipsoid and the values, and the forward
 * and inverse functions receive such results through ints and doubles. Horizon, property and
 * extent functions describe the projection as a whole instead of converting points. Many families
 * borrow functions from one another, so a change to a shared one reaches several projections.
 */
#pragma once

#include "projection/lists/pe_method_hooks.h"

// The functions the built-in projection lists bind to their entries. They are
// declared here, beside the lists, and defined by the projection methods
// (projection/projections), one source file per family, so the constant
// lists stay constant-initialised without the core including the methods.

// Shared by many entries: parameter checks (central meridian; and standard
// parallel 1; and auxiliary sphere type; centre and height) ...
int pe_check_central_meridian(pe_parameter* const* parameters, const char* name, pe_err* err);
// Standard_Parallel_1 sits in slot 3 and the central meridian in slot 2. An empty slot arrives as
// a null pointer, so a check has to test the pointer before it reads the parameter.
int pe_check_standard_parallel(pe_parameter* const* parameters, const char* name, pe_err* err);
// The sphere type is in slot 12, which X_Scale also uses, so no projection can take both
// parameters.
int pe_check_auxiliary(pe_parameter* const* parameters, const char* name, pe_err* err);
// The centre is in slots 10 (longitude) and 11 (latitude) and the height in slot 15. These are not
// the slots of the central meridian and the latitude of origin, which are 2 and 6.
int pe_check_center_height(pe_parameter* const* parameters, const char* name, pe_err* err);
// ... parameter lists (false origin and central meridian; and standard
// parallel 1; and auxiliary sphere type) ...
int pe_parameters_three(pe_parameter** parameters);
// A list and the check bound beside it have to agree on the slots: if a check demands a parameter
// that the list leaves out, a projection built from the list's defaults cannot pass.
int pe_parameters_standard_parallel(pe_parameter** parameters);
int pe_parameters_auxiliary(pe_parameter** parameters);
// ... the world cut open at the antimeridian of the central meridian ...
pe_horizon* pe_horizon_gcs_world(const double* spheroid, double* values);
// ... and the property words of maps whose poles are points, lines, or lines
// of a map that repeats across the antimeridian.
int pe_properties_pole_points(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// A pole drawn as a line has many map points for one place on the globe, while a pole drawn as a
// point has one. The choice among these three functions must follow the shape of the map, since
// they share one type and a wrong binding compiles.
int pe_properties_pole_lines(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_properties_cylindrical(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// The extents of the world corners, and of the corners and edge midpoints.
int pe_extent_cylindrical(const pe_projcs* projcs, double* min, double* max);
// Edge midpoints are needed because the outer meridians bulge. On a sinusoidal map of radius 1 the
// corner at 90° has x = π · cos 90° = 0, while the midpoint on the equator has x = π; from the
// corners alone the box would have no width.
int pe_extent_pseudocylindrical(const pe_projcs* projcs, double* min, double* max);

// The block of the auxiliary-sphere variants that run the plain method's
// spherical formulas: the authalic series for type 3 on an ellipsoid,
// nothing (0) otherwise.
int pe_auxiliary_constants(pe_coef_block* block, const double* spheroid, const double* values);

// Mercator and its auxiliary-sphere variant.
int pe_mercator_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere of radius a, northing is a · ln tan(45° + φ/2): 1.317 a at 60°, and growing without
// limit towards the poles. A pole therefore has no finite image.
int pe_mercator_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// On an ellipsoid the latitude cannot be solved from the northing in closed form, so a Mercator
// inverse needs a series or an iteration. The sphere has a direct formula.
int pe_mercator_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Compares raw values, before unit conversion and without the ellipsoid. Different numbers can
// still mean the same map: standard parallels of 30° and -30° give the same Mercator because cos
// 30° = cos(-30°).
int pe_mercator_equal(const double* a, const double* b);
// A gcs horizon outlines the region that can be projected, in radians. It returns a new array or
// null, so the caller tests the result and takes charge of it.
pe_horizon* pe_mercator_horizon_gcs(const double* spheroid, double* values);
// A pcs horizon is the outline on the map in metres, before the false origin. With a false easting
// of 500,000 m, a vertex at x = 0 belongs at 500,000 m in final coordinates, and the caller has to
// add that.
pe_horizon* pe_mercator_horizon_pcs(const double* spheroid, double* values);
int pe_mercator_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// The min and max arrays count as filled only when the result is 1.
int pe_mercator_extent(const pe_projcs* projcs, double* min, double* max);
// An auxiliary-sphere variant replaces the ellipsoid by a sphere chosen by the type in slot 12, so
// its constants depend on that slot as well and the plain method's block cannot stand in for this
// one.
int pe_mercator_aux_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_mercator_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_mercator_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_mercator_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Needs its own equality because two value sets that differ only in sphere type can describe
// different maps, a difference that the plain Mercator does not have.
int pe_mercator_aux_equal(const double* a, const double* b);
pe_horizon* pe_mercator_aux_horizon_pcs(const double* spheroid, double* values);
int pe_mercator_aux_parameters(pe_parameter** parameters);
int pe_mercator_aux_extent(const pe_projcs* projcs, double* min, double* max);

// Gauss_Kruger, and Transverse_Mercator, whose functions call Gauss_Kruger's
// list entry. The check and list are shared with the stereographic family.
int pe_gauss_kruger_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The ellipsoidal Gauss-Krüger formulas are usually a series in the distance from the central
// meridian, accurate in a zone around it and poorer far away. This is the reason for a horizon
// narrower than the world.
int pe_gauss_kruger_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_gauss_kruger_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Also the check of Cassini and Transverse_Mercator_Complex, so a condition tightened here for one
// family applies to the others too.
int pe_gauss_kruger_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_gauss_kruger_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_gauss_kruger_horizon_pcs(const double* spheroid, double* values);
int pe_gauss_kruger_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// What is stored here becomes the parameter list of Cassini and Transverse_Mercator_Complex as
// well; adding a parameter adds it to them.
int pe_gauss_kruger_parameters(pe_parameter** parameters);
int pe_gauss_kruger_extent(const pe_projcs* projcs, double* min, double* max);
// Because these functions reach the work through Gauss_Kruger's list entry, that entry must stay
// in the list and keep its functions bound. A change to its constants or its block layout changes
// this projection as well.
int pe_transverse_mercator_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_transverse_mercator_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_transverse_mercator_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_transverse_mercator_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_transverse_mercator_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_transverse_mercator_horizon_pcs(const double* spheroid, double* values);
int pe_transverse_mercator_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_transverse_mercator_parameters(pe_parameter** parameters);
int pe_transverse_mercator_extent(const pe_projcs* projcs, double* min, double* max);

// Transverse_Mercator_Complex: the exact transverse Mercator (Gauss_Kruger's
// closed form on a sphere, whose check and list it shares).
int pe_transverse_mercator_complex_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The exact projection of the ellipsoid is expressed with elliptic functions of a complex
// argument. It does not lose accuracy with distance from the central meridian as a truncated
// series does, at the price of more work for a point.
int pe_transverse_mercator_complex_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_transverse_mercator_complex_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Has horizons of its own because the region an exact formula can cover is not the zone to which a
// series is limited.
pe_horizon* pe_transverse_mercator_complex_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_transverse_mercator_complex_horizon_pcs(const double* spheroid, double* values);
int pe_transverse_mercator_complex_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Stereographic in every aspect (the kernel other methods call through its
// list entry), its polar variants and its auxiliary-sphere variant.
int pe_stereographic_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere the distance from the centre is 2a · tan(c/2) for an angular distance c: 2a at 90°,
// and without limit at 180°. The point opposite the centre has no image.
int pe_stereographic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Other methods call this kernel through the list entry, so its argument order and the meaning of
// its block are relied on outside this family.
int pe_stereographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The region must leave out the surroundings of the point opposite the centre, where coordinates
// grow without limit.
pe_horizon* pe_stereographic_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_stereographic_horizon_pcs(const double* spheroid, double* values);
int pe_stereographic_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// The two polar aspects of the stereographic projection share their entry
// points; only the pole differs.
template <bool north>
struct pe_stereographic_polar
{
    // Static members are ordinary functions as far as pointers go, so
    // &pe_stereographic_north::constants has the type pe_setup_hook and can stand in a constant
    // list.
    static int constants(pe_coef_block* block, const double* spheroid, const double* values);
    // The pole is fixed by the template argument at compile time, so one body serves both aspects
    // and no call has to carry a pole flag.
    static int forward(
        const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
    static int inverse(
        const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
    static pe_horizon* horizon_gcs(const double* spheroid, double* values);
    static pe_horizon* horizon_pcs(const double* spheroid, double* values);
    static int properties(
        pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
    static int extent(const pe_projcs* projcs, double* min, double* max);
};
// These two lines stop other source files from instantiating the template themselves. One source
// file must hold the matching explicit instantiations; without them the lists' references to the
// members fail to link.
extern template struct pe_stereographic_polar<true>;
extern template struct pe_stereographic_polar<false>;
using pe_stereographic_north = pe_stereographic_polar<true>;
using pe_stereographic_south = pe_stereographic_polar<false>;
// Has constants, check, list, horizons and extent of its own, since the sphere type enters them as
// a further value.
int pe_stereographic_aux_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_stereographic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_stereographic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_stereographic_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_stereographic_aux_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_stereographic_aux_horizon_pcs(const double* spheroid, double* values);
int pe_stereographic_aux_parameters(pe_parameter** parameters);
int pe_stereographic_aux_extent(const pe_projcs* projcs, double* min, double* max);

// Lambert_Conformal_Conic and Ney_Modified_Conic, with the check, equality
// and list they share (the check also serves the other conics).
int pe_lambert_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On the cone, distance from the apex follows a power of tan(45° - φ/2), so the pole nearer the
// apex is a point and the opposite pole lies at infinity. Latitudes near the far pole have no
// usable image.
int pe_lambert_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_lambert_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Distinct from pe_conic_valid although both have the conic parallels to consider; the two have
// one type, so the compiler will not notice if they are exchanged.
int pe_lambert_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Works on raw values, still in the user's units: an angle here may be in degrees, and a
// comparison with a radian constant would be wrong. The parameter objects are const, so changes
// can go only into values.
void pe_lambert_adjust(pe_parameter* const* parameters, double* values);
pe_horizon* pe_lambert_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_lambert_horizon_pcs(const double* spheroid, double* values);
int pe_lambert_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_lambert_extent(const pe_projcs* projcs, double* min, double* max);
// Ney's map is a Lambert conformal conic whose second standard parallel lies almost at the pole,
// so that the parallels close to nearly full circles round it.
int pe_ney_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_ney_forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_ney_inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_ney_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_ney_horizon_pcs(const double* spheroid, double* values);
int pe_ney_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_ney_extent(const pe_projcs* projcs, double* min, double* max);
// Two parallels at opposite latitudes, such as 30° and -30°, give a cone constant of 0. The cone
// has then opened into a cylinder and its apex distance is infinite, so conic formulas cannot be
// used for that pair.
int pe_conic_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Exchanging the two standard parallels leaves a conic unchanged: 30° and 60° define the same cone
// as 60° and 30°. A slot-by-slot comparison of slots 3 and 4 would call them different.
int pe_conic_equal(const double* a, const double* b);
int pe_conic_parameters(pe_parameter** parameters);

// Aitoff, Hammer_Aitoff, Winkel_I, Winkel_II and Winkel_Tripel, whose
// inverse starts from a graticule table kept in its block's integer array.
int pe_aitoff_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Aitoff's equations cannot be solved for longitude and latitude in closed form, so an inverse has
// to approach the answer numerically. Hammer's, similar in appearance, can be inverted directly.
int pe_aitoff_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_aitoff_horizon_pcs(const double* spheroid, double* values);
// Hammer's map is equal-area, obtained by halving the longitudes, projecting them with the
// azimuthal equal-area method and doubling x. Aitoff does the same with the azimuthal equidistant
// one.
int pe_hammer_aitoff_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hammer_aitoff_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_hammer_aitoff_horizon_pcs(const double* spheroid, double* values);
int pe_winkel_i_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_winkel_i_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_winkel_i_horizon_pcs(const double* spheroid, double* values);
int pe_winkel_ii_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_winkel_ii_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_winkel_ii_horizon_pcs(const double* spheroid, double* values);
// Has to run before the inverse, which reads the table of starting points from the integer array.
// Without that table the search has no start.
int pe_winkel_tripel_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_winkel_tripel_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Winkel_Tripel averages Aitoff and the equidistant cylindrical, so both coordinates depend on
// both angles and the two must be solved together. A start near the solution keeps the iteration
// from settling elsewhere or diverging near the edge.
int pe_winkel_tripel_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_winkel_tripel_horizon_pcs(const double* spheroid, double* values);
int pe_winkel_tripel_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Times and Loximuthal, and Van_der_Grinten_I with its auxiliary-sphere
// form.
int pe_times_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_times_forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_times_inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_times_horizon_pcs(const double* spheroid, double* values);
// x is λ(φ - φ1) / ln(tan(45° + φ/2) / tan(45° + φ1/2)). On the central parallel, φ = φ1, this
// becomes 0/0 and its limit λ cos φ1 has to be used.
int pe_loximuthal_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_loximuthal_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Needs its own check because the map depends on a central parallel (slot 6 in the parameter
// table), which the world maps with only a central meridian do not have.
int pe_loximuthal_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_loximuthal_parameters(pe_parameter** parameters);
pe_horizon* pe_loximuthal_horizon_pcs(const double* spheroid, double* values);
int pe_loximuthal_extent(const pe_projcs* projcs, double* min, double* max);
// The whole world fills a circle of radius πa. The general formulas divide by terms that vanish on
// the equator and the central meridian, so these lines need limiting forms.
int pe_van_der_grinten_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_van_der_grinten_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_van_der_grinten_horizon_pcs(const double* spheroid, double* values);
// Uses the auxiliary-sphere check and list declared at the top, while its horizon on the map
// depends on the chosen sphere and is separate.
int pe_van_der_grinten_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_van_der_grinten_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_van_der_grinten_aux_horizon_pcs(const double* spheroid, double* values);

// The national grids: New_Zealand_Map_Grid and IGAC_Plano_Cartesiano.
int pe_nzmg_forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The New Zealand grid is a polynomial in complex numbers fitted to that country. Its inverse
// starts from an approximate reverse polynomial and refines the result, and far from New Zealand
// neither direction has any meaning.
int pe_nzmg_inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_nzmg_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_nzmg_parameters(pe_parameter** parameters);
// The region is tied to the country and not to a central meridian, so the shared world horizon
// cannot serve here.
pe_horizon* pe_nzmg_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_nzmg_horizon_pcs(const double* spheroid, double* values);
int pe_nzmg_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// This Colombian city grid places its plane at a height above the ellipsoid, so lengths are
// enlarged according to that height. Height is slot 15 of the parameter table.
int pe_igac_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_igac_forward(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_igac_inverse(const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_igac_parameters(pe_parameter** parameters);
pe_horizon* pe_igac_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_igac_horizon_pcs(const double* spheroid, double* values);
int pe_igac_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Robinson and Robinson_BRINDLE, the table projections.
int pe_robinson_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Robinson's map is defined by a table at steps of 5° of latitude and not by a formula. A latitude
// of 37° lies between the rows for 35° and 40°, at 2/5 = 0.4 of the interval.
int pe_robinson_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Has to find the table interval from y first and then solve for the latitude inside it. It must
// use the same interpolation as the forward direction, or a round trip would not return to its
// start.
int pe_robinson_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_robinson_horizon_pcs(const double* spheroid, double* values);
int pe_robinson_brindle_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_robinson_brindle_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_robinson_brindle_horizon_pcs(const double* spheroid, double* values);

// Berghaus_Star in its north-polar, south-polar and oblique aspects.
int pe_berghaus_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// In the polar form the near hemisphere is an azimuthal equidistant disc and the far one is split
// into five points of 72°. The inverse therefore has to decide which part of the star a map point
// is in, and points between the arms belong to no place.
int pe_berghaus_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_berghaus_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// The cuts between the arms are boundaries of the projected region too, so an outline has to
// follow them and not only the edge of the world.
pe_horizon* pe_berghaus_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_berghaus_horizon_pcs(const double* spheroid, double* values);
int pe_berghaus_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_berghaus_parameters(pe_parameter** parameters);
int pe_berghaus_extent(const pe_projcs* projcs, double* min, double* max);

// Cube, in its sixteen nets and two polar layouts; its check of the false
// origin, Option and central meridian is Goode_Homolosine's too.
int pe_cube_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The inverse must first find the square of the net that contains the map point and then undo the
// placing and turning of that square. Positions outside the net have no counterpart on the globe.
int pe_cube_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Option is slot 15 of the parameter table. The range of its values depends on the projection, and
// this check serves Goode_Homolosine as well, so name is what separates the cases for a shared
// function.
int pe_cube_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_cube_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_cube_horizon_pcs(const double* spheroid, double* values);
// Facets have the same type as horizons but describe the faces one by one. The gcs and pcs forms
// have to list them in the same order if a caller is to pair a face with its image.
pe_horizon* pe_cube_facets_gcs(const double* spheroid, double* values);
pe_horizon* pe_cube_facets_pcs(const double* spheroid, double* values);
int pe_cube_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_cube_parameters(pe_parameter** parameters);
int pe_cube_extent(const pe_projcs* projcs, double* min, double* max);

// Fuller's icosahedral net, whole or face by face.
int pe_fuller_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Twenty triangular faces are laid flat, so neighbours on the globe can be far apart on the map.
// As with the cube, the face has to be found before its formulas can be inverted.
int pe_fuller_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_fuller_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_fuller_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_fuller_horizon_pcs(const double* spheroid, double* values);
// Lines that cross from one face to another must be cut at the face edges before they are
// projected, or they would run straight across the gaps of the net.
pe_horizon* pe_fuller_facets_gcs(const double* spheroid, double* values);
pe_horizon* pe_fuller_facets_pcs(const double* spheroid, double* values);
int pe_fuller_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_fuller_parameters(pe_parameter** parameters);
int pe_fuller_extent(const pe_projcs* projcs, double* min, double* max);

// Goode_Homolosine, uninterrupted or in two interrupted layouts (its check
// and list are Cube's).
int pe_goode_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The map joins a sinusoidal middle to Mollweide caps at about 40°44', where the two have
// parallels of the same length. A latitude of 40° uses the sinusoidal part, and 41° the Mollweide
// part with a constant shift of y that closes the seam.
int pe_goode_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Chooses between the parts by y, and in an interrupted layout the lobe by x as well; the gaps
// between lobes have no counterpart on the globe.
int pe_goode_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_goode_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_goode_horizon_pcs(const double* spheroid, double* values);
int pe_goode_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_goode_extent(const pe_projcs* projcs, double* min, double* max);
// Cassini-Soldner (the check and list are Gauss_Kruger's).
int pe_cassini_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere this is the equidistant cylindrical turned on its side, true to scale along the
// central meridian. On an ellipsoid it is a series in the distance from that meridian, so it suits
// narrow areas.
int pe_cassini_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_cassini_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_cassini_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_cassini_horizon_pcs(const double* spheroid, double* values);
int pe_cassini_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_cassini_extent(const pe_projcs* projcs, double* min, double* max);

// Double_Stereographic: the Gauss sphere through Stereographic's kernel.
int pe_double_stereographic_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Works in two steps: ellipsoid to a conformal sphere, then sphere to plane. The constants must
// hold those of both steps, and the kernel must be given the sphere's latitude of the centre and
// not the ellipsoid's.
int pe_double_stereographic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_double_stereographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_double_stereographic_horizon_pcs(const double* spheroid, double* values);

// Bonne (the standard-parallel check, world horizon and list are shared).
int pe_bonne_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The standard parallel shapes the whole map. At 90° it is Werner's heart shape; at 0° the radius
// a · cot φ1 is infinite and the map turns into the sinusoidal, so the general formula cannot be
// used there.
int pe_bonne_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_bonne_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_bonne_horizon_pcs(const double* spheroid, double* values);
int pe_bonne_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Polyconic (the azimuthals' check and list, the world horizon and the
// pole-points properties are shared).
int pe_polyconic_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Parallels are arcs with radius proportional to cot φ. On the equator that is infinite and the
// arc becomes a straight line, so φ = 0 needs a separate formula to avoid division by zero.
int pe_polyconic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Latitude occurs both inside and outside the trigonometric terms, so it is found by iteration,
// again with a separate case for the straight equator.
int pe_polyconic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_polyconic_horizon_pcs(const double* spheroid, double* values);

// The six Hotine oblique Mercator and rectified skew orthomorphic entries:
// the azimuth and two-point constants, the wrappers of each entry, checks
// and lists.
int pe_hotine_azimuth_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Derives the azimuth of the central line from two points, in slots 3 and 8 for the first and 4
// and 9 for the second. Coinciding points define no line, and some positions leave the formulas
// undefined. The later steps are those of the azimuth form.
int pe_hotine_two_point_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The natural origin form measures along the central line from where it meets the equator of the
// aposphere; the centre form measures from the projection centre. They differ by a constant shift
// along that line, so a wrong binding displaces the map without distorting it.
int pe_hotine_azimuth_natural_origin_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_azimuth_natural_origin_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_azimuth_center_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_azimuth_center_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_two_point_natural_origin_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_two_point_natural_origin_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_two_point_center_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_two_point_center_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The rectified skew orthomorphic entries turn the skew axes to the grid's axes by an angle of
// their own, which need not equal the azimuth. It is XY_Plane_Rotation, slot 14 of the parameter
// table.
int pe_rso_natural_origin_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_rso_natural_origin_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_rso_center_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_rso_center_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_hotine_azimuth_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_rso_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Takes the place of an azimuth check: here the line comes from two points, so what has to be
// judged is whether they are far enough apart and suitably placed.
int pe_hotine_two_point_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_hotine_azimuth_parameters(pe_parameter** parameters);
int pe_rso_parameters(pe_parameter** parameters);
int pe_hotine_two_point_parameters(pe_parameter** parameters);
// Their valid regions (the excluded band round the cut, or a band of
// latitudes), the regions' outlines projected by each entry, and the
// property words of all six.
pe_horizon* pe_hotine_azimuth_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_hotine_two_point_horizon_gcs(const double* spheroid, double* values);
// The entries have separate outlines on the map because their origins and rotations differ, even
// where the region on the globe is the same.
pe_horizon* pe_hotine_azimuth_natural_origin_horizon_pcs(const double* spheroid, double* values);
pe_horizon* pe_hotine_azimuth_center_horizon_pcs(const double* spheroid, double* values);
pe_horizon* pe_hotine_two_point_natural_origin_horizon_pcs(const double* spheroid, double* values);
pe_horizon* pe_hotine_two_point_center_horizon_pcs(const double* spheroid, double* values);
pe_horizon* pe_rso_natural_origin_horizon_pcs(const double* spheroid, double* values);
pe_horizon* pe_rso_center_horizon_pcs(const double* spheroid, double* values);
int pe_hotine_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Local, the tangent plane at a centre (the Hotine azimuth check and list,
// and the orthographic geographic horizon, serve it too).
int pe_local_constants(pe_coef_block* block, const double* spheroid, const double* values);
// A tangent plane touches the ellipsoid at the centre, so distances shrink with distance from it.
// The map suits a small area, and beyond 90° from the centre two places would fall on one map
// point.
int pe_local_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_local_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_local_horizon_pcs(const double* spheroid, double* values);
int pe_local_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Laborde's oblique Mercator (with the Hotine azimuth check and list).
int pe_laborde_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Laborde's grid for Madagascar goes from ellipsoid to conformal sphere, then to a transverse
// Mercator, and turns that by a cubic complex polynomial. The azimuth in slot 7 fixes that turn.
int pe_laborde_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_laborde_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_laborde_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_laborde_horizon_pcs(const double* spheroid, double* values);
int pe_laborde_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Krovak's oblique conformal conic.
int pe_krovak_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Chains three mappings: ellipsoid to conformal sphere, sphere to an oblique pole, and a conic
// about that pole. The parallel used by the cone is a pseudo standard parallel, measured from the
// oblique pole and not from the equator.
int pe_krovak_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_krovak_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_krovak_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// Runs before unit conversion, so angles in values are still in the user's unit.
void pe_krovak_adjust(pe_parameter* const* parameters, double* values);
// The table has X_Scale, Y_Scale and XY_Plane_Rotation in slots 12 to 14, which let one method
// produce the different axis directions in use for this grid.
int pe_krovak_parameters(pe_parameter** parameters);
pe_horizon* pe_krovak_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_krovak_horizon_pcs(const double* spheroid, double* values);
int pe_krovak_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// The closed-form cylindricals: Plate_Carree, the equidistant cylindrical
// (plain, ellipsoidal and auxiliary), Miller (plain and auxiliary) and Gall.
int pe_plate_carree_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// With x = aλ and y = aφ, one degree is 111,319.49 m on a sphere of radius 6,378,137 m; dividing
// by a undoes it.
int pe_plate_carree_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_plate_carree_horizon_pcs(const double* spheroid, double* values);
// Multiplies x by the cosine of the standard parallel. At 60° the factor is 0.5, so a degree of
// longitude takes 55,659.75 m on that radius while a degree of latitude keeps 111,319.49 m.
int pe_equidistant_cylindrical_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_equidistant_cylindrical_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_equidistant_cylindrical_horizon_pcs(const double* spheroid, double* values);
// True distances along the meridians of an ellipsoid require the meridian arc length, whose series
// coefficients depend on the eccentricity alone and so are worth working out once.
int pe_equidistant_ellipsoidal_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_equidistant_ellipsoidal_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_equidistant_ellipsoidal_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_equidistant_ellipsoidal_horizon_pcs(const double* spheroid, double* values);
int pe_equidistant_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_equidistant_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_equidistant_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
pe_horizon* pe_equidistant_aux_horizon_pcs(const double* spheroid, double* values);
// Miller's y is 1.25a · ln tan(45° + 0.4φ). At the pole the angle is 81° and y is 2.303a, finite
// where Mercator's grows without limit, so the whole world fits.
int pe_miller_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_miller_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_miller_horizon_pcs(const double* spheroid, double* values);
int pe_miller_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_miller_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_miller_aux_horizon_pcs(const double* spheroid, double* values);
// Gall's stereographic cylinder cuts the sphere at 45°, so the x factor is cos 45° = 0.7071 and
// the pole lies at y = 1.7071a.
int pe_gall_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_gall_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_gall_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_gall_horizon_pcs(const double* spheroid, double* values);

// The equal-area cylindricals: Cylindrical_Equal_Area and Behrmann.
int pe_cylindrical_equal_area_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere x is aλ cos φ1 and y is a · sin φ / cos φ1. The cosine cancels in the product, which
// keeps areas true, and for that reason φ1 may not be 90°.
int pe_cylindrical_equal_area_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Has to take an arcsine, so a y slightly past the pole line through rounding would give an
// argument above 1. An ellipsoid also needs the step from authalic back to geographic latitude.
int pe_cylindrical_equal_area_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_cylindrical_equal_area_horizon_pcs(const double* spheroid, double* values);
int pe_behrmann_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Behrmann's map is the equal-area cylinder with its standard parallel fixed at 30°, so there is
// no parallel to read from the values.
int pe_behrmann_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_behrmann_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_behrmann_horizon_pcs(const double* spheroid, double* values);

// Albers and Equidistant_Conic, which share the conic check of
// Ney_Modified_Conic, an equality without scale factor and a six-parameter
// list.
int pe_albers_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere the cone constant is the mean of the two sines: parallels at 30° and 60° give (0.5 +
// 0.8660) / 2 = 0.6830. Opposite parallels give 0 and no cone.
int pe_albers_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_albers_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_albers_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_albers_horizon_pcs(const double* spheroid, double* values);
int pe_albers_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// Ignores slot 5, the scale factor, because these two projections have none; comparing it could
// separate two equal maps over a value that is not used.
int pe_unscaled_conic_equal(const double* a, const double* b);
int pe_unscaled_conic_parameters(pe_parameter** parameters);
int pe_equidistant_conic_constants(pe_coef_block* block, const double* spheroid, const double* values);
// The cone constant is a difference of cosines divided by a difference of latitudes. With two
// equal parallels this is 0/0, and the limit sin φ1 has to be taken.
int pe_equidistant_conic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_equidistant_conic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_equidistant_conic_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_equidistant_conic_horizon_pcs(const double* spheroid, double* values);
int pe_equidistant_conic_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_equidistant_conic_extent(const pe_projcs* projcs, double* min, double* max);

// The checks and lists of the azimuthals with an origin latitude (shared by
// Lambert_Azimuthal_Equal_Area, Azimuthal_Equidistant and Polyconic), and
// of their two auxiliary-sphere variants.
int pe_azimuthal_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
// The latitude of origin is in slot 6, beside the central meridian in slot 2. The projections with
// a centre use slots 11 and 10, so the two kinds of list are not interchangeable.
int pe_azimuthal_parameters(pe_parameter** parameters);
int pe_azimuthal_aux_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_azimuthal_aux_parameters(pe_parameter** parameters);

// Lambert_Azimuthal_Equal_Area and its auxiliary-sphere variant.
int pe_laea_constants(pe_coef_block* block, const double* spheroid, const double* values);
// On a sphere the distance from the centre is 2a · sin(c/2). The point opposite the centre spreads
// into a circle of radius 2a, so it has no single image.
int pe_laea_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_laea_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The region covers nearly the whole globe, but has to stop short of the point opposite the
// centre.
pe_horizon* pe_laea_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_laea_horizon_pcs(const double* spheroid, double* values);
int pe_laea_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_laea_extent(const pe_projcs* projcs, double* min, double* max);
// Needs its own block because equal area on a sphere depends on which sphere is chosen; the
// authalic one has the ellipsoid's surface.
int pe_laea_aux_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_laea_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_laea_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_laea_aux_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_laea_aux_horizon_pcs(const double* spheroid, double* values);
int pe_laea_aux_extent(const pe_projcs* projcs, double* min, double* max);

// The closed-form pseudocylindricals: Sinusoidal, Eckert I, II, III and V,
// the quartic authalic, the flat-polar quartic and Craster's parabolic.
int pe_sinusoidal_constants(pe_coef_block* block, const double* spheroid, const double* values);
// x is proportional to cos φ, so both poles are points. The inverse has to divide by that cosine,
// which is zero there, and longitude at a pole is arbitrary.
int pe_sinusoidal_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_sinusoidal_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_sinusoidal_horizon_pcs(const double* spheroid, double* values);
// Eckert's six maps draw the poles as lines half as long as the equator. In the first two the
// meridians are straight and broken at the equator, so the formulas use the absolute latitude and
// restore its sign.
int pe_eckert_i_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_i_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_i_horizon_pcs(const double* spheroid, double* values);
int pe_eckert_ii_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_ii_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_ii_horizon_pcs(const double* spheroid, double* values);
int pe_eckert_iii_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_iii_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_iii_horizon_pcs(const double* spheroid, double* values);
// Eckert V averages the sinusoidal and the equidistant cylindrical: x is proportional to 1 + cos
// φ, which is 2 at the equator and 1 at the pole.
int pe_eckert_v_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_v_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_v_horizon_pcs(const double* spheroid, double* values);
int pe_quartic_authalic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_quartic_authalic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_quartic_authalic_horizon_pcs(const double* spheroid, double* values);
// The flat-polar quartic depends on an auxiliary angle that solves sin(θ/2) + sin θ = (1 + √2/2) ·
// sin φ. The forward direction iterates for it, while the inverse gets the latitude from it
// directly.
int pe_flat_polar_quartic_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_flat_polar_quartic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_flat_polar_quartic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_flat_polar_quartic_horizon_pcs(const double* spheroid, double* values);
int pe_craster_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_craster_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_craster_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_craster_horizon_pcs(const double* spheroid, double* values);

// Mollweide, Eckert IV and Eckert VI and their auxiliary-sphere forms.
int pe_mollweide_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Solves 2θ + sin 2θ = π sin φ numerically. The derivative vanishes at the poles, where Newton's
// method slows down, so θ = φ = ±90° is best taken directly.
int pe_mollweide_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The direct direction here: θ follows from y by an arcsine and the latitude from θ by another, so
// no iteration is needed on a sphere.
int pe_mollweide_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_mollweide_horizon_pcs(const double* spheroid, double* values);
int pe_mollweide_aux_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_mollweide_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_mollweide_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_mollweide_aux_horizon_pcs(const double* spheroid, double* values);
// Iterates for θ in θ + sin θ cos θ + 2 sin θ = (2 + π/2) sin φ, another equation without a closed
// solution; its inverse is direct.
int pe_eckert_iv_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_iv_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_iv_horizon_pcs(const double* spheroid, double* values);
int pe_eckert_iv_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_iv_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_iv_aux_horizon_pcs(const double* spheroid, double* values);
// Solves θ + sin θ = (1 + π/2) sin φ. At the pole θ is 90°, which gives 1.5708 + 1 on both sides.
int pe_eckert_vi_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_vi_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_vi_horizon_pcs(const double* spheroid, double* values);
int pe_eckert_vi_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_eckert_vi_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_eckert_vi_aux_horizon_pcs(const double* spheroid, double* values);

// Azimuthal_Equidistant and its auxiliary-sphere variant.
int pe_aeqd_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Distance from the centre is the true distance, a · c on a sphere. At c = 180° the point opposite
// the centre becomes a circle of radius πa, and its direction is undefined.
int pe_aeqd_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// At the centre itself the distance is 0 and formulas that divide by it break down, so the centre
// has to be returned directly.
int pe_aeqd_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_aeqd_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_aeqd_horizon_pcs(const double* spheroid, double* values);
int pe_aeqd_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
int pe_aeqd_aux_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_aeqd_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_aeqd_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_aeqd_aux_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_aeqd_aux_horizon_pcs(const double* spheroid, double* values);
int pe_aeqd_aux_extent(const pe_projcs* projcs, double* min, double* max);

// Two_Point_Equidistant, on the sphere of the semi-major axis (the
// azimuthal equidistant about the first point when the two coincide).
int pe_two_point_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Recovers a point from its distances to the two given points. Two positions, mirrored about the
// line through them, have the same distances, and the sign of y decides between them.
int pe_two_point_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// The first point is in slots 8 and 3 and the second in 9 and 4, longitude before latitude.
// Coinciding points are a permitted case with a formula of its own.
int pe_two_point_valid(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_two_point_parameters(pe_parameter** parameters);
pe_horizon* pe_two_point_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_two_point_horizon_pcs(const double* spheroid, double* values);
int pe_two_point_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Vertical_Near_Side_Perspective, on the sphere and the ellipsoid (with the
// centre-and-height check).
int pe_near_side_constants(pe_coef_block* block, const double* spheroid, const double* values);
// From a height H above a sphere of radius R, points are visible while cos c ≥ R / (R + H). With H
// = R that is 0.5, a cap of 60° round the centre; points beyond it must not be projected, as they
// would fall onto visible ones.
int pe_near_side_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_near_side_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_near_side_parameters(pe_parameter** parameters);
// The edge of the region depends on the height in slot 15, so the outline cannot be the fixed
// hemisphere of the orthographic projection.
pe_horizon* pe_near_side_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_near_side_horizon_pcs(const double* spheroid, double* values);
int pe_near_side_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);

// Orthographic and Gnomonic and their auxiliary-sphere forms, with the
// centre's constants, checks, lists and property words they share.
int pe_centre_constants(pe_coef_block* block, const double* spheroid, const double* values);
// Stores the centre's constants for the spherical forms, separately from the ellipsoidal set
// above. The two have one type, but a function that expects one block may not be given the other.
int pe_centre_sphere_constants(pe_coef_block* block, const double* spheroid, const double* values);
int pe_check_centre(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_check_centre_auxiliary(pe_parameter* const* parameters, const char* name, pe_err* err);
int pe_parameters_centre(pe_parameter** parameters);
int pe_parameters_centre_auxiliary(pe_parameter** parameters);
int pe_centre_properties(
    pe_proj_properties* record, const pe_projcs* projcs, const double* spheroid, double unit, double* values);
// On a sphere the distance from the centre is a · sin c, so 60° and 120° both give 0.866a. Only
// the near hemisphere can be shown, or two places would share one map point.
int pe_orthographic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Outside the circle of radius a (an ellipse on the ellipsoid) no place corresponds to a map
// point, and the arcsine there would have an argument above 1.
int pe_orthographic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Also bound by Local, so a change of the hemisphere's outline or its order of vertices reaches
// that projection.
pe_horizon* pe_orthographic_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_orthographic_horizon_pcs(const double* spheroid, double* values);
int pe_orthographic_extent(const pe_projcs* projcs, double* min, double* max);
int pe_orthographic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_orthographic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_orthographic_aux_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_orthographic_aux_horizon_pcs(const double* spheroid, double* values);
// Great circles become straight lines on a sphere, at a distance a · tan c from the centre: a at
// 45°, and without limit at 90°. Less than a hemisphere can be shown.
int pe_gnomonic_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_gnomonic_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
// Has to stop short of 90° from the centre, unlike the orthographic outline, since the
// hemisphere's edge itself lies at infinity.
pe_horizon* pe_gnomonic_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_gnomonic_horizon_pcs(const double* spheroid, double* values);
int pe_gnomonic_extent(const pe_projcs* projcs, double* min, double* max);
int pe_gnomonic_aux_forward(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
int pe_gnomonic_aux_inverse(
    const double* spheroid, const double* values, int count, double* points, int* ints, double* doubles);
pe_horizon* pe_gnomonic_aux_horizon_gcs(const double* spheroid, double* values);
pe_horizon* pe_gnomonic_aux_horizon_pcs(const double* spheroid, double* values);
// An extent exists only because the horizon is cut short of the hemisphere; its size depends on
// that cut as well as on the sphere chosen.
int pe_gnomonic_aux_extent(const pe_projcs* projcs, double* min, double* max);
