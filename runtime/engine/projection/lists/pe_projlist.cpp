/*
 * Registers map projections by number and name: a constant definition record for each one's
 * functions, a second info record for its horizon, properties, parameters and extent, and the
 * lookups over both. The two records of a projection are linked only by their numeric code, so a
 * caller finds a definition by name or code and carries its code to the info lookup. Both tables
 * end in a null pointer, and each search walks from the front to a match or that terminator.
 * Everything is constant-initialised and never written here, so no set-up call has to come first.
 */
#include "projection/lists/pe_lists.h"

#include "projection/core/pe_text_compare.h"
#include "projection/lists/pe_projection_slots.h"

namespace {

// Each method's functions; a slot a method does not have is null (the
// table of slots in the tests names which each row carries).
constexpr const char* projlist_vexa = "VEXA";
// Every definition row points at this string and at the one above it, so an edit here changes all
// of them at once. The info rows carry neither.
constexpr const char* projlist_vexa_version = "10.2.1";

// Values fill the record by position: code, the two shared strings, name, then forward, inverse,
// constants, validity check, equality and adjust. A missing function needs an explicit nullptr,
// because dropping it would shift the later ones into the wrong slots. Here constants, equality
// and adjust are null, so whoever calls through a row must test those slots first.
constexpr pe_projection_def aitoff { 43043, projlist_vexa, projlist_vexa_version, "Aitoff", pe_aitoff_forward, pe_aitoff_inverse,
    nullptr, pe_check_central_meridian, nullptr, nullptr };
// The equality function goes with the parameter list of the matching info row. Albers and
// Equidistant_Conic pair pe_unscaled_conic_equal with pe_unscaled_conic_parameters, while Lambert
// and Ney pair pe_conic_equal with pe_conic_parameters. Change one half of a pair and the other
// has to follow.
constexpr pe_projection_def albers { 43007, projlist_vexa, projlist_vexa_version, "Albers", pe_albers_forward, pe_albers_inverse,
    pe_albers_constants, pe_conic_valid, pe_unscaled_conic_equal, nullptr };
// pe_azimuthal_valid is shared with Lambert_Azimuthal_Equal_Area and Polyconic, and the info rows
// of all three use pe_azimuthal_parameters. A change to the check must suit all three.
constexpr pe_projection_def azimuthal_equidistant { 43032, projlist_vexa, projlist_vexa_version, "Azimuthal_Equidistant", pe_aeqd_forward,
    pe_aeqd_inverse, pe_aeqd_constants, pe_azimuthal_valid, nullptr, nullptr };
// An auxiliary-sphere code is the plain code plus 100: 43032 gives 43132, just as Mercator's 43004
// gives 43104. The rule holds for every auxiliary row, but the lookups do no such arithmetic; they
// compare the stored number only.
constexpr pe_projection_def azimuthal_equidistant_auxiliary_sphere { 43132, projlist_vexa, projlist_vexa_version,
    "Azimuthal_Equidistant_Auxiliary_Sphere", pe_aeqd_aux_forward, pe_aeqd_aux_inverse, pe_aeqd_aux_constants,
    pe_azimuthal_aux_valid, nullptr, nullptr };
// Behrmann is the cylindrical equal-area projection with its standard parallels fixed at 30
// degrees. It is therefore checked with pe_check_central_meridian, where the general
// Cylindrical_Equal_Area row uses pe_check_standard_parallel.
constexpr pe_projection_def behrmann { 43017, projlist_vexa, projlist_vexa_version, "Behrmann", pe_behrmann_forward, pe_behrmann_inverse,
    pe_behrmann_constants, pe_check_central_meridian, nullptr, nullptr };
// This projection has its own validity check and its own parameter list, so neither can be swapped
// for the central-meridian pair that many of the world projections use.
constexpr pe_projection_def berghaus_star { 43060, projlist_vexa, projlist_vexa_version, "Berghaus_Star", pe_berghaus_forward,
    pe_berghaus_inverse, nullptr, pe_berghaus_valid, nullptr, nullptr };
// Rows checked by pe_check_standard_parallel are exactly those whose info row lists
// pe_parameters_standard_parallel. The same one-to-one match holds between
// pe_check_central_meridian and pe_parameters_three, so a new row should take both halves of a
// pair.
constexpr pe_projection_def bonne { 43024, projlist_vexa, projlist_vexa_version, "Bonne", pe_bonne_forward, pe_bonne_inverse,
    pe_bonne_constants, pe_check_standard_parallel, nullptr, nullptr };
// pe_gauss_kruger_valid serves five rows: this one, Double_Stereographic, Gauss_Kruger,
// Stereographic and Transverse_Mercator_Complex. All five info rows use
// pe_gauss_kruger_parameters, so the check and that list have to stay in step.
constexpr pe_projection_def cassini { 43028, projlist_vexa, projlist_vexa_version, "Cassini", pe_cassini_forward, pe_cassini_inverse,
    pe_cassini_constants, pe_gauss_kruger_valid, nullptr, nullptr };
constexpr pe_projection_def craster_parabolic { 43046, projlist_vexa, projlist_vexa_version, "Craster_Parabolic", pe_craster_forward,
    pe_craster_inverse, pe_craster_constants, pe_check_central_meridian, nullptr, nullptr };
// Goode_Homolosine borrows both the validity check and the parameter list of this projection, so a
// change made for the cube also reaches that row.
constexpr pe_projection_def cube { 43055, projlist_vexa, projlist_vexa_version, "Cube", pe_cube_forward, pe_cube_inverse, nullptr,
    pe_cube_valid, nullptr, nullptr };
constexpr pe_projection_def cylindrical_equal_area { 43034, projlist_vexa, projlist_vexa_version, "Cylindrical_Equal_Area",
    pe_cylindrical_equal_area_forward, pe_cylindrical_equal_area_inverse, pe_cylindrical_equal_area_constants,
    pe_check_standard_parallel, nullptr, nullptr };
constexpr pe_projection_def double_stereographic { 43038, projlist_vexa, projlist_vexa_version, "Double_Stereographic",
    pe_double_stereographic_forward, pe_double_stereographic_inverse, pe_double_stereographic_constants,
    pe_gauss_kruger_valid, nullptr, nullptr };
constexpr pe_projection_def eckert_i { 43015, projlist_vexa, projlist_vexa_version, "Eckert_I", pe_eckert_i_forward, pe_eckert_i_inverse,
    nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def eckert_ii { 43014, projlist_vexa, projlist_vexa_version, "Eckert_II", pe_eckert_ii_forward,
    pe_eckert_ii_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def eckert_iii { 43013, projlist_vexa, projlist_vexa_version, "Eckert_III", pe_eckert_iii_forward,
    pe_eckert_iii_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def eckert_iv { 43012, projlist_vexa, projlist_vexa_version, "Eckert_IV", pe_eckert_iv_forward,
    pe_eckert_iv_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
// The plain Eckert_IV row has no constants function, but this one does. Of the five rows that use
// pe_check_auxiliary, four take pe_auxiliary_constants and Mollweide_Auxiliary_Sphere brings its
// own.
constexpr pe_projection_def eckert_iv_auxiliary_sphere { 43112, projlist_vexa, projlist_vexa_version, "Eckert_IV_Auxiliary_Sphere",
    pe_eckert_iv_aux_forward, pe_eckert_iv_aux_inverse, pe_auxiliary_constants, pe_check_auxiliary, nullptr, nullptr };
constexpr pe_projection_def eckert_v { 43011, projlist_vexa, projlist_vexa_version, "Eckert_V", pe_eckert_v_forward, pe_eckert_v_inverse,
    nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def eckert_vi { 43010, projlist_vexa, projlist_vexa_version, "Eckert_VI", pe_eckert_vi_forward,
    pe_eckert_vi_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def eckert_vi_auxiliary_sphere { 43110, projlist_vexa, projlist_vexa_version, "Eckert_VI_Auxiliary_Sphere",
    pe_eckert_vi_aux_forward, pe_eckert_vi_aux_inverse, pe_auxiliary_constants, pe_check_auxiliary, nullptr, nullptr };
constexpr pe_projection_def equidistant_conic { 43027, projlist_vexa, projlist_vexa_version, "Equidistant_Conic",
    pe_equidistant_conic_forward, pe_equidistant_conic_inverse, pe_equidistant_conic_constants, pe_conic_valid,
    pe_unscaled_conic_equal, nullptr };
// Three rows cover this projection. This one has no constants function, while the auxiliary-sphere
// and ellipsoidal rows each have one, so code must not assume that related rows fill the same
// slots.
constexpr pe_projection_def equidistant_cylindrical { 43002, projlist_vexa, projlist_vexa_version, "Equidistant_Cylindrical",
    pe_equidistant_cylindrical_forward, pe_equidistant_cylindrical_inverse, nullptr, pe_check_standard_parallel,
    nullptr, nullptr };
// The validity check is specific to this row, yet its info row uses pe_mercator_aux_parameters,
// the list that Mercator_Auxiliary_Sphere uses too. Changing that list affects two different
// checks.
constexpr pe_projection_def equidistant_cylindrical_auxiliary_sphere { 43102, projlist_vexa, projlist_vexa_version,
    "Equidistant_Cylindrical_Auxiliary_Sphere", pe_equidistant_aux_forward, pe_equidistant_aux_inverse,
    pe_auxiliary_constants, pe_equidistant_aux_valid, nullptr, nullptr };
// 43061 stands outside the plus-100 pattern, since that offset marks only the auxiliary-sphere
// rows. The code therefore cannot be worked out from 43002.
constexpr pe_projection_def equidistant_cylindrical_ellipsoidal { 43061, projlist_vexa, projlist_vexa_version,
    "Equidistant_Cylindrical_Ellipsoidal", pe_equidistant_ellipsoidal_forward, pe_equidistant_ellipsoidal_inverse,
    pe_equidistant_ellipsoidal_constants, pe_check_standard_parallel, nullptr, nullptr };
constexpr pe_projection_def flat_polar_quartic { 43045, projlist_vexa, projlist_vexa_version, "Flat_Polar_Quartic",
    pe_flat_polar_quartic_forward, pe_flat_polar_quartic_inverse, pe_flat_polar_quartic_constants,
    pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def fuller { 43052, projlist_vexa, projlist_vexa_version, "Fuller", pe_fuller_forward, pe_fuller_inverse, nullptr,
    pe_fuller_valid, nullptr, nullptr };
constexpr pe_projection_def gall_stereographic { 43016, projlist_vexa, projlist_vexa_version, "Gall_Stereographic", pe_gall_forward,
    pe_gall_inverse, pe_gall_constants, pe_check_central_meridian, nullptr, nullptr };
// Gauss_Kruger and Transverse_Mercator are separate records with different functions in every
// filled slot, including the validity check. A lookup of 43005 never yields the 43006 row, however
// close the two projections are.
constexpr pe_projection_def gauss_kruger { 43005, projlist_vexa, projlist_vexa_version, "Gauss_Kruger", pe_gauss_kruger_forward,
    pe_gauss_kruger_inverse, pe_gauss_kruger_constants, pe_gauss_kruger_valid, nullptr, nullptr };
// Gnomonic and Orthographic share pe_centre_constants and pe_check_centre; their auxiliary-sphere
// rows share pe_centre_sphere_constants and pe_check_centre_auxiliary. Only the forward and
// inverse functions tell the two projections apart at this level.
constexpr pe_projection_def gnomonic { 43047, projlist_vexa, projlist_vexa_version, "Gnomonic", pe_gnomonic_forward, pe_gnomonic_inverse,
    pe_centre_constants, pe_check_centre, nullptr, nullptr };
constexpr pe_projection_def gnomonic_auxiliary_sphere { 43147, projlist_vexa, projlist_vexa_version, "Gnomonic_Auxiliary_Sphere",
    pe_gnomonic_aux_forward, pe_gnomonic_aux_inverse, pe_centre_sphere_constants, pe_check_centre_auxiliary, nullptr,
    nullptr };
constexpr pe_projection_def goode_homolosine { 43059, projlist_vexa, projlist_vexa_version, "Goode_Homolosine", pe_goode_forward,
    pe_goode_inverse, pe_goode_constants, pe_cube_valid, nullptr, nullptr };
constexpr pe_projection_def hammer_aitoff { 43044, projlist_vexa, projlist_vexa_version, "Hammer_Aitoff", pe_hammer_aitoff_forward,
    pe_hammer_aitoff_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
// pe_hotine_azimuth_constants prepares four rows: the two azimuth forms of Hotine and the two
// Rectified_Skew_Orthomorphic ones. What it produces has to suit the forward and inverse functions
// of all four.
constexpr pe_projection_def hotine_oblique_mercator_azimuth_center { 43037, projlist_vexa, projlist_vexa_version,
    "Hotine_Oblique_Mercator_Azimuth_Center", pe_hotine_azimuth_center_forward, pe_hotine_azimuth_center_inverse,
    pe_hotine_azimuth_constants, pe_hotine_azimuth_valid, nullptr, nullptr };
// Apart from code and name, this row differs from the Azimuth_Center one only in its forward and
// inverse functions. The choice of origin is therefore made there, not in the constants or the
// check.
constexpr pe_projection_def hotine_oblique_mercator_azimuth_natural_origin { 43036, projlist_vexa, projlist_vexa_version,
    "Hotine_Oblique_Mercator_Azimuth_Natural_Origin", pe_hotine_azimuth_natural_origin_forward,
    pe_hotine_azimuth_natural_origin_inverse, pe_hotine_azimuth_constants, pe_hotine_azimuth_valid, nullptr, nullptr };
// The two-point forms have their own constants and validity functions, shared between the two of
// them, because their axis is given by two points instead of an azimuth.
constexpr pe_projection_def hotine_oblique_mercator_two_point_center { 43035, projlist_vexa, projlist_vexa_version,
    "Hotine_Oblique_Mercator_Two_Point_Center", pe_hotine_two_point_center_forward, pe_hotine_two_point_center_inverse,
    pe_hotine_two_point_constants, pe_hotine_two_point_valid, nullptr, nullptr };
constexpr pe_projection_def hotine_oblique_mercator_two_point_natural_origin { 43025, projlist_vexa, projlist_vexa_version,
    "Hotine_Oblique_Mercator_Two_Point_Natural_Origin", pe_hotine_two_point_natural_origin_forward,
    pe_hotine_two_point_natural_origin_inverse, pe_hotine_two_point_constants, pe_hotine_two_point_valid, nullptr,
    nullptr };
// Vertical_Near_Side_Perspective uses the same pe_check_center_height, but the info rows of the
// two name different parameter lists. Sharing a check does not always mean sharing a list.
constexpr pe_projection_def igac_plano_cartesiano { 43064, projlist_vexa, projlist_vexa_version, "IGAC_Plano_Cartesiano", pe_igac_forward,
    pe_igac_inverse, pe_igac_constants, pe_check_center_height, nullptr, nullptr };
// Krovak and Lambert_Conformal_Conic are the only rows with an adjust function. Code that calls
// that slot has to accept null for every other projection.
constexpr pe_projection_def krovak { 43039, projlist_vexa, projlist_vexa_version, "Krovak", pe_krovak_forward, pe_krovak_inverse,
    pe_krovak_constants, pe_krovak_valid, nullptr, pe_krovak_adjust };
// Laborde takes the Hotine azimuth check and parameter list but has its own constants function, so
// the values prepared for it must not be assumed to match those of the Hotine rows.
constexpr pe_projection_def laborde_oblique_mercator { 43063, projlist_vexa, projlist_vexa_version, "Laborde_Oblique_Mercator",
    pe_laborde_forward, pe_laborde_inverse, pe_laborde_constants, pe_hotine_azimuth_valid, nullptr, nullptr };
constexpr pe_projection_def lambert_azimuthal_equal_area { 43033, projlist_vexa, projlist_vexa_version, "Lambert_Azimuthal_Equal_Area",
    pe_laea_forward, pe_laea_inverse, pe_laea_constants, pe_azimuthal_valid, nullptr, nullptr };
constexpr pe_projection_def lambert_azimuthal_equal_area_auxiliary_sphere { 43133, projlist_vexa, projlist_vexa_version,
    "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", pe_laea_aux_forward, pe_laea_aux_inverse, pe_laea_aux_constants,
    pe_azimuthal_aux_valid, nullptr, nullptr };
// This is the one row that fills all six function slots, which makes it the fullest example of the
// layout.
constexpr pe_projection_def lambert_conformal_conic { 43020, projlist_vexa, projlist_vexa_version, "Lambert_Conformal_Conic",
    pe_lambert_forward, pe_lambert_inverse, pe_lambert_constants, pe_lambert_valid, pe_conic_equal, pe_lambert_adjust };
// Local also relies on the Hotine azimuth check and parameter list. With the two azimuth Hotine
// rows and Laborde, that makes four rows affected by a change to either.
constexpr pe_projection_def local { 43058, projlist_vexa, projlist_vexa_version, "Local", pe_local_forward, pe_local_inverse,
    pe_local_constants, pe_hotine_azimuth_valid, nullptr, nullptr };
constexpr pe_projection_def loximuthal { 43023, projlist_vexa, projlist_vexa_version, "Loximuthal", pe_loximuthal_forward,
    pe_loximuthal_inverse, nullptr, pe_loximuthal_valid, nullptr, nullptr };
// Six rows supply an equality function: Albers, Equidistant_Conic, Lambert_Conformal_Conic,
// Mercator, Mercator_Auxiliary_Sphere and Ney_Modified_Conic. For the rest the slot is null, and a
// comparison needs some other path.
constexpr pe_projection_def mercator { 43004, projlist_vexa, projlist_vexa_version, "Mercator", pe_mercator_forward, pe_mercator_inverse,
    pe_mercator_constants, pe_check_standard_parallel, pe_mercator_equal, nullptr };
constexpr pe_projection_def mercator_auxiliary_sphere { 43104, projlist_vexa, projlist_vexa_version, "Mercator_Auxiliary_Sphere",
    pe_mercator_aux_forward, pe_mercator_aux_inverse, pe_mercator_aux_constants, pe_mercator_aux_valid,
    pe_mercator_aux_equal, nullptr };
constexpr pe_projection_def miller_cylindrical { 43003, projlist_vexa, projlist_vexa_version, "Miller_Cylindrical", pe_miller_forward,
    pe_miller_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def miller_cylindrical_auxiliary_sphere { 43103, projlist_vexa, projlist_vexa_version,
    "Miller_Cylindrical_Auxiliary_Sphere", pe_miller_aux_forward, pe_miller_aux_inverse, pe_auxiliary_constants,
    pe_check_auxiliary, nullptr, nullptr };
constexpr pe_projection_def mollweide { 43009, projlist_vexa, projlist_vexa_version, "Mollweide", pe_mollweide_forward,
    pe_mollweide_inverse, pe_mollweide_constants, pe_check_central_meridian, nullptr, nullptr };
// Unlike the other rows checked by pe_check_auxiliary, this one does not use
// pe_auxiliary_constants. The plain Mollweide row has a constants function as well, and the two
// are distinct.
constexpr pe_projection_def mollweide_auxiliary_sphere { 43109, projlist_vexa, projlist_vexa_version, "Mollweide_Auxiliary_Sphere",
    pe_mollweide_aux_forward, pe_mollweide_aux_inverse, pe_mollweide_aux_constants, pe_check_auxiliary, nullptr,
    nullptr };
constexpr pe_projection_def new_zealand_map_grid { 43040, projlist_vexa, projlist_vexa_version, "New_Zealand_Map_Grid", pe_nzmg_forward,
    pe_nzmg_inverse, nullptr, pe_nzmg_valid, nullptr, nullptr };
// Ney shares pe_conic_valid with Albers and Equidistant_Conic but takes pe_conic_equal, the
// function Lambert uses. The check alone therefore does not tell which equality function belongs
// to a conic.
constexpr pe_projection_def ney_modified_conic { 43062, projlist_vexa, projlist_vexa_version, "Ney_Modified_Conic", pe_ney_forward,
    pe_ney_inverse, pe_ney_constants, pe_conic_valid, pe_conic_equal, nullptr };
constexpr pe_projection_def orthographic { 43041, projlist_vexa, projlist_vexa_version, "Orthographic", pe_orthographic_forward,
    pe_orthographic_inverse, pe_centre_constants, pe_check_centre, nullptr, nullptr };
constexpr pe_projection_def orthographic_auxiliary_sphere { 43141, projlist_vexa, projlist_vexa_version, "Orthographic_Auxiliary_Sphere",
    pe_orthographic_aux_forward, pe_orthographic_aux_inverse, pe_centre_sphere_constants, pe_check_centre_auxiliary,
    nullptr, nullptr };
// Plate_Carree is the equidistant cylindrical projection with the equator as its standard
// parallel, so it is checked on the central meridian only. It has no auxiliary-sphere partner:
// 43101 is in neither table.
constexpr pe_projection_def plate_carree { 43001, projlist_vexa, projlist_vexa_version, "Plate_Carree", pe_plate_carree_forward,
    pe_plate_carree_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def polyconic { 43021, projlist_vexa, projlist_vexa_version, "Polyconic", pe_polyconic_forward,
    pe_polyconic_inverse, pe_polyconic_constants, pe_azimuthal_valid, nullptr, nullptr };
constexpr pe_projection_def quartic_authalic { 43022, projlist_vexa, projlist_vexa_version, "Quartic_Authalic",
    pe_quartic_authalic_forward, pe_quartic_authalic_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
// The constants come from the Hotine azimuth family, but the check is pe_rso_valid and the info
// row lists pe_rso_parameters. Using the Hotine check here would break the match between check and
// list.
constexpr pe_projection_def rectified_skew_orthomorphic_center { 43054, projlist_vexa, projlist_vexa_version,
    "Rectified_Skew_Orthomorphic_Center", pe_rso_center_forward, pe_rso_center_inverse, pe_hotine_azimuth_constants,
    pe_rso_valid, nullptr, nullptr };
constexpr pe_projection_def rectified_skew_orthomorphic_natural_origin { 43053, projlist_vexa, projlist_vexa_version,
    "Rectified_Skew_Orthomorphic_Natural_Origin", pe_rso_natural_origin_forward, pe_rso_natural_origin_inverse,
    pe_hotine_azimuth_constants, pe_rso_valid, nullptr, nullptr };
constexpr pe_projection_def robinson { 43030, projlist_vexa, projlist_vexa_version, "Robinson", pe_robinson_forward, pe_robinson_inverse,
    pe_robinson_constants, pe_check_central_meridian, nullptr, nullptr };
// Robinson has a constants function and this row has none. The two also have different forward and
// inverse functions, so they cannot stand in for each other although their checks are the same.
constexpr pe_projection_def robinson_brindle { 43057, projlist_vexa, projlist_vexa_version, "Robinson_BRINDLE",
    pe_robinson_brindle_forward, pe_robinson_brindle_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def sinusoidal { 43008, projlist_vexa, projlist_vexa_version, "Sinusoidal", pe_sinusoidal_forward,
    pe_sinusoidal_inverse, pe_sinusoidal_constants, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def stereographic { 43026, projlist_vexa, projlist_vexa_version, "Stereographic", pe_stereographic_forward,
    pe_stereographic_inverse, pe_stereographic_constants, pe_gauss_kruger_valid, nullptr, nullptr };
// Constants and validity are both specific to the auxiliary-sphere form, whereas the plain
// Stereographic row borrows pe_gauss_kruger_valid.
constexpr pe_projection_def stereographic_auxiliary_sphere { 43126, projlist_vexa, projlist_vexa_version,
    "Stereographic_Auxiliary_Sphere", pe_stereographic_aux_forward, pe_stereographic_aux_inverse,
    pe_stereographic_aux_constants, pe_stereographic_aux_valid, nullptr, nullptr };
// The functions of the polar rows are reached through a scope named for the pole. The north and
// south scopes offer the same set of names, so the two rows differ only in that scope, their code
// and their name.
constexpr pe_projection_def stereographic_north_pole { 43050, projlist_vexa, projlist_vexa_version, "Stereographic_North_Pole",
    pe_stereographic_north::forward, pe_stereographic_north::inverse, pe_stereographic_north::constants,
    pe_check_standard_parallel, nullptr, nullptr };
constexpr pe_projection_def stereographic_south_pole { 43051, projlist_vexa, projlist_vexa_version, "Stereographic_South_Pole",
    pe_stereographic_south::forward, pe_stereographic_south::inverse, pe_stereographic_south::constants,
    pe_check_standard_parallel, nullptr, nullptr };
constexpr pe_projection_def times { 43048, projlist_vexa, projlist_vexa_version, "Times", pe_times_forward, pe_times_inverse,
    pe_times_constants, pe_check_central_meridian, nullptr, nullptr };
// The check is this row's own, and its info row has its own parameter list to match. The Complex
// row below goes back to the Gauss_Kruger pair, so parameters accepted by one need not be accepted
// by the other.
constexpr pe_projection_def transverse_mercator { 43006, projlist_vexa, projlist_vexa_version, "Transverse_Mercator",
    pe_transverse_mercator_forward, pe_transverse_mercator_inverse, pe_transverse_mercator_constants,
    pe_transverse_mercator_valid, nullptr, nullptr };
constexpr pe_projection_def transverse_mercator_complex { 43056, projlist_vexa, projlist_vexa_version, "Transverse_Mercator_Complex",
    pe_transverse_mercator_complex_forward, pe_transverse_mercator_complex_inverse,
    pe_transverse_mercator_complex_constants, pe_gauss_kruger_valid, nullptr, nullptr };
// The two-point check here is not the Hotine one, and there is no constants function. The similar
// names do not make the functions interchangeable.
constexpr pe_projection_def two_point_equidistant { 43031, projlist_vexa, projlist_vexa_version, "Two_Point_Equidistant",
    pe_two_point_forward, pe_two_point_inverse, nullptr, pe_two_point_valid, nullptr, nullptr };
constexpr pe_projection_def van_der_grinten_i { 43029, projlist_vexa, projlist_vexa_version, "Van_der_Grinten_I",
    pe_van_der_grinten_forward, pe_van_der_grinten_inverse, nullptr, pe_check_central_meridian, nullptr, nullptr };
constexpr pe_projection_def van_der_grinten_i_auxiliary_sphere { 43129, projlist_vexa, projlist_vexa_version,
    "Van_der_Grinten_I_Auxiliary_Sphere", pe_van_der_grinten_aux_forward, pe_van_der_grinten_aux_inverse,
    pe_auxiliary_constants, pe_check_auxiliary, nullptr, nullptr };
constexpr pe_projection_def vertical_near_side_perspective { 43049, projlist_vexa, projlist_vexa_version,
    "Vertical_Near_Side_Perspective", pe_near_side_forward, pe_near_side_inverse, pe_near_side_constants,
    pe_check_center_height, nullptr, nullptr };
constexpr pe_projection_def winkel_i { 43018, projlist_vexa, projlist_vexa_version, "Winkel_I", pe_winkel_i_forward,
    pe_winkel_i_inverse, nullptr, pe_check_standard_parallel, nullptr, nullptr };
constexpr pe_projection_def winkel_ii { 43019, projlist_vexa, projlist_vexa_version, "Winkel_II", pe_winkel_ii_forward,
    pe_winkel_ii_inverse, nullptr, pe_check_standard_parallel, nullptr, nullptr };
// Winkel_I and Winkel_II leave the constants slot null; this row fills it. All three share the
// standard-parallel check and parameter list.
constexpr pe_projection_def winkel_tripel { 43042, projlist_vexa, projlist_vexa_version, "Winkel_Tripel", pe_winkel_tripel_forward,
    pe_winkel_tripel_inverse, pe_winkel_tripel_constants, pe_check_standard_parallel, nullptr, nullptr };

// Info rows are positional too: code, horizon_gcs, horizon_pcs, the two facet functions,
// properties, parameters and extent. The code must equal the one in the definition row, since it
// is the only link between the two; a mistyped code would compile and then make the info lookup
// return null for that projection.
constexpr pe_projinfo_def aitoff_info { 43043, pe_horizon_gcs_world, pe_aitoff_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
// The last slot is null in this row and in a number of others, so a caller must test the extent
// function before using it.
constexpr pe_projinfo_def albers_info { 43007, pe_albers_horizon_gcs, pe_albers_horizon_pcs, nullptr, nullptr,
    pe_albers_properties, pe_unscaled_conic_parameters, nullptr };
constexpr pe_projinfo_def azimuthal_equidistant_info { 43032, pe_aeqd_horizon_gcs, pe_aeqd_horizon_pcs, nullptr,
    nullptr, pe_aeqd_properties, pe_azimuthal_parameters, nullptr };
// The auxiliary-sphere form supplies an extent function, but the plain row above does not. The two
// share their properties function, while horizons and parameters differ.
constexpr pe_projinfo_def azimuthal_equidistant_auxiliary_sphere_info { 43132, pe_aeqd_aux_horizon_gcs,
    pe_aeqd_aux_horizon_pcs, nullptr, nullptr, pe_aeqd_properties, pe_azimuthal_aux_parameters, pe_aeqd_aux_extent };
constexpr pe_projinfo_def behrmann_info { 43017, pe_horizon_gcs_world, pe_behrmann_horizon_pcs, nullptr, nullptr,
    pe_properties_cylindrical, pe_parameters_three, pe_extent_cylindrical };
constexpr pe_projinfo_def berghaus_star_info { 43060, pe_berghaus_horizon_gcs, pe_berghaus_horizon_pcs, nullptr,
    nullptr, pe_berghaus_properties, pe_berghaus_parameters, pe_berghaus_extent };
constexpr pe_projinfo_def bonne_info { 43024, pe_horizon_gcs_world, pe_bonne_horizon_pcs, nullptr, nullptr,
    pe_bonne_properties, pe_parameters_standard_parallel, nullptr };
constexpr pe_projinfo_def cassini_info { 43028, pe_cassini_horizon_gcs, pe_cassini_horizon_pcs, nullptr, nullptr,
    pe_cassini_properties, pe_gauss_kruger_parameters, pe_cassini_extent };
constexpr pe_projinfo_def craster_parabolic_info { 43046, pe_horizon_gcs_world, pe_craster_horizon_pcs, nullptr,
    nullptr, pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
// Cube and Fuller are the only rows with facet functions, and each fills both the gcs and the pcs
// slot. Everywhere else both are null, so testing either one is enough to tell whether a
// projection has facets.
constexpr pe_projinfo_def cube_info { 43055, pe_cube_horizon_gcs, pe_cube_horizon_pcs, pe_cube_facets_gcs,
    pe_cube_facets_pcs, pe_cube_properties, pe_cube_parameters, pe_cube_extent };
// Of the rows that use pe_properties_cylindrical, this is the only one without
// pe_extent_cylindrical. Cylindrical properties therefore do not guarantee an extent function.
constexpr pe_projinfo_def cylindrical_equal_area_info { 43034, pe_horizon_gcs_world,
    pe_cylindrical_equal_area_horizon_pcs, nullptr, nullptr, pe_properties_cylindrical, pe_parameters_standard_parallel,
    nullptr };
// The gcs horizon and the properties come from Stereographic, and only the pcs horizon is specific
// to this row. A change to the shared horizon moves the bounds of both projections.
constexpr pe_projinfo_def double_stereographic_info { 43038, pe_stereographic_horizon_gcs,
    pe_double_stereographic_horizon_pcs, nullptr, nullptr, pe_stereographic_properties, pe_gauss_kruger_parameters,
    nullptr };
// Eckert projections draw each pole as a line, so these rows use pe_properties_pole_lines. Aitoff
// and Mollweide draw the poles as points and use pe_properties_pole_points, though all of them
// share pe_extent_pseudocylindrical.
constexpr pe_projinfo_def eckert_i_info { 43015, pe_horizon_gcs_world, pe_eckert_i_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_ii_info { 43014, pe_horizon_gcs_world, pe_eckert_ii_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_iii_info { 43013, pe_horizon_gcs_world, pe_eckert_iii_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_iv_info { 43012, pe_horizon_gcs_world, pe_eckert_iv_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_iv_auxiliary_sphere_info { 43112, pe_horizon_gcs_world, pe_eckert_iv_aux_horizon_pcs,
    nullptr, nullptr, pe_properties_pole_lines, pe_parameters_auxiliary, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_v_info { 43011, pe_horizon_gcs_world, pe_eckert_v_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_vi_info { 43010, pe_horizon_gcs_world, pe_eckert_vi_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def eckert_vi_auxiliary_sphere_info { 43110, pe_horizon_gcs_world, pe_eckert_vi_aux_horizon_pcs,
    nullptr, nullptr, pe_properties_pole_lines, pe_parameters_auxiliary, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def equidistant_conic_info { 43027, pe_equidistant_conic_horizon_gcs,
    pe_equidistant_conic_horizon_pcs, nullptr, nullptr, pe_equidistant_conic_properties, pe_unscaled_conic_parameters,
    pe_equidistant_conic_extent };
// Many world projections share pe_horizon_gcs_world, but the pcs horizon is never shared: every
// info row names a different function there. A new row needs at least that function of its own.
constexpr pe_projinfo_def equidistant_cylindrical_info { 43002, pe_horizon_gcs_world,
    pe_equidistant_cylindrical_horizon_pcs, nullptr, nullptr, pe_properties_cylindrical,
    pe_parameters_standard_parallel, pe_extent_cylindrical };
constexpr pe_projinfo_def equidistant_cylindrical_auxiliary_sphere_info { 43102, pe_horizon_gcs_world,
    pe_equidistant_aux_horizon_pcs, nullptr, nullptr, pe_properties_cylindrical, pe_mercator_aux_parameters,
    pe_extent_cylindrical };
constexpr pe_projinfo_def equidistant_cylindrical_ellipsoidal_info { 43061, pe_horizon_gcs_world,
    pe_equidistant_ellipsoidal_horizon_pcs, nullptr, nullptr, pe_properties_cylindrical,
    pe_parameters_standard_parallel, pe_extent_cylindrical };
constexpr pe_projinfo_def flat_polar_quartic_info { 43045, pe_horizon_gcs_world, pe_flat_polar_quartic_horizon_pcs,
    nullptr, nullptr, pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def fuller_info { 43052, pe_fuller_horizon_gcs, pe_fuller_horizon_pcs, pe_fuller_facets_gcs,
    pe_fuller_facets_pcs, pe_fuller_properties, pe_fuller_parameters, pe_fuller_extent };
constexpr pe_projinfo_def gall_stereographic_info { 43016, pe_horizon_gcs_world, pe_gall_horizon_pcs, nullptr, nullptr,
    pe_properties_cylindrical, pe_parameters_three, pe_extent_cylindrical };
constexpr pe_projinfo_def gauss_kruger_info { 43005, pe_gauss_kruger_horizon_gcs, pe_gauss_kruger_horizon_pcs, nullptr,
    nullptr, pe_gauss_kruger_properties, pe_gauss_kruger_parameters, pe_gauss_kruger_extent };
constexpr pe_projinfo_def gnomonic_info { 43047, pe_gnomonic_horizon_gcs, pe_gnomonic_horizon_pcs, nullptr, nullptr,
    pe_centre_properties, pe_parameters_centre, pe_gnomonic_extent };
constexpr pe_projinfo_def gnomonic_auxiliary_sphere_info { 43147, pe_gnomonic_aux_horizon_gcs,
    pe_gnomonic_aux_horizon_pcs, nullptr, nullptr, pe_centre_properties, pe_parameters_centre_auxiliary,
    pe_gnomonic_aux_extent };
// Goode takes its parameter list from the cube but has no facet functions, so the shared list must
// not be read as a sign that facets exist.
constexpr pe_projinfo_def goode_homolosine_info { 43059, pe_goode_horizon_gcs, pe_goode_horizon_pcs, nullptr, nullptr,
    pe_goode_properties, pe_cube_parameters, pe_goode_extent };
constexpr pe_projinfo_def hammer_aitoff_info { 43044, pe_horizon_gcs_world, pe_hammer_aitoff_horizon_pcs, nullptr,
    nullptr, pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
// Both azimuth Hotine rows and both Rectified_Skew_Orthomorphic rows share this gcs horizon, and
// pe_hotine_properties covers the two-point rows as well. Only the pcs horizon separates the
// centre form from the natural-origin form here.
constexpr pe_projinfo_def hotine_oblique_mercator_azimuth_center_info { 43037, pe_hotine_azimuth_horizon_gcs,
    pe_hotine_azimuth_center_horizon_pcs, nullptr, nullptr, pe_hotine_properties, pe_hotine_azimuth_parameters,
    nullptr };
constexpr pe_projinfo_def hotine_oblique_mercator_azimuth_natural_origin_info { 43036, pe_hotine_azimuth_horizon_gcs,
    pe_hotine_azimuth_natural_origin_horizon_pcs, nullptr, nullptr, pe_hotine_properties, pe_hotine_azimuth_parameters,
    nullptr };
constexpr pe_projinfo_def hotine_oblique_mercator_two_point_center_info { 43035, pe_hotine_two_point_horizon_gcs,
    pe_hotine_two_point_center_horizon_pcs, nullptr, nullptr, pe_hotine_properties, pe_hotine_two_point_parameters,
    nullptr };
constexpr pe_projinfo_def hotine_oblique_mercator_two_point_natural_origin_info { 43025,
    pe_hotine_two_point_horizon_gcs, pe_hotine_two_point_natural_origin_horizon_pcs, nullptr, nullptr,
    pe_hotine_properties, pe_hotine_two_point_parameters, nullptr };
constexpr pe_projinfo_def igac_plano_cartesiano_info { 43064, pe_igac_horizon_gcs, pe_igac_horizon_pcs, nullptr,
    nullptr, pe_igac_properties, pe_igac_parameters, nullptr };
constexpr pe_projinfo_def krovak_info { 43039, pe_krovak_horizon_gcs, pe_krovak_horizon_pcs, nullptr, nullptr,
    pe_krovak_properties, pe_krovak_parameters, nullptr };
constexpr pe_projinfo_def laborde_oblique_mercator_info { 43063, pe_laborde_horizon_gcs, pe_laborde_horizon_pcs,
    nullptr, nullptr, pe_laborde_properties, pe_hotine_azimuth_parameters, nullptr };
constexpr pe_projinfo_def lambert_azimuthal_equal_area_info { 43033, pe_laea_horizon_gcs, pe_laea_horizon_pcs, nullptr,
    nullptr, pe_laea_properties, pe_azimuthal_parameters, pe_laea_extent };
constexpr pe_projinfo_def lambert_azimuthal_equal_area_auxiliary_sphere_info { 43133, pe_laea_aux_horizon_gcs,
    pe_laea_aux_horizon_pcs, nullptr, nullptr, pe_laea_properties, pe_azimuthal_aux_parameters, pe_laea_aux_extent };
constexpr pe_projinfo_def lambert_conformal_conic_info { 43020, pe_lambert_horizon_gcs, pe_lambert_horizon_pcs, nullptr,
    nullptr, pe_lambert_properties, pe_conic_parameters, pe_lambert_extent };
// The gcs horizon is Orthographic's, while the parameter list is the Hotine azimuth one. A change
// to the orthographic horizon therefore reaches this projection too.
constexpr pe_projinfo_def local_info { 43058, pe_orthographic_horizon_gcs, pe_local_horizon_pcs, nullptr, nullptr,
    pe_local_properties, pe_hotine_azimuth_parameters, nullptr };
// Loximuthal shares the world horizon and the pole-point properties but has its own parameters and
// extent, so it is not covered by changes to pe_extent_pseudocylindrical.
constexpr pe_projinfo_def loximuthal_info { 43023, pe_horizon_gcs_world, pe_loximuthal_horizon_pcs, nullptr,
    nullptr, pe_properties_pole_points, pe_loximuthal_parameters, pe_loximuthal_extent };
constexpr pe_projinfo_def mercator_info { 43004, pe_mercator_horizon_gcs, pe_mercator_horizon_pcs, nullptr, nullptr,
    pe_mercator_properties, pe_parameters_standard_parallel, pe_mercator_extent };
// Both Mercator rows share the gcs horizon and the properties. The pcs horizon, parameters and
// extent differ, so results from one row must not be reused for the other.
constexpr pe_projinfo_def mercator_auxiliary_sphere_info { 43104, pe_mercator_horizon_gcs, pe_mercator_aux_horizon_pcs,
    nullptr, nullptr, pe_mercator_properties, pe_mercator_aux_parameters, pe_mercator_aux_extent };
constexpr pe_projinfo_def miller_cylindrical_info { 43003, pe_horizon_gcs_world, pe_miller_horizon_pcs, nullptr,
    nullptr, pe_properties_cylindrical, pe_parameters_three, pe_extent_cylindrical };
constexpr pe_projinfo_def miller_cylindrical_auxiliary_sphere_info { 43103, pe_horizon_gcs_world,
    pe_miller_aux_horizon_pcs, nullptr, nullptr, pe_properties_cylindrical, pe_parameters_auxiliary,
    pe_extent_cylindrical };
constexpr pe_projinfo_def mollweide_info { 43009, pe_horizon_gcs_world, pe_mollweide_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def mollweide_auxiliary_sphere_info { 43109, pe_horizon_gcs_world, pe_mollweide_aux_horizon_pcs,
    nullptr, nullptr, pe_properties_pole_points, pe_parameters_auxiliary, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def new_zealand_map_grid_info { 43040, pe_nzmg_horizon_gcs, pe_nzmg_horizon_pcs, nullptr,
    nullptr, pe_nzmg_properties, pe_nzmg_parameters, nullptr };
constexpr pe_projinfo_def ney_modified_conic_info { 43062, pe_ney_horizon_gcs, pe_ney_horizon_pcs, nullptr, nullptr,
    pe_ney_properties, pe_conic_parameters, pe_ney_extent };
constexpr pe_projinfo_def orthographic_info { 43041, pe_orthographic_horizon_gcs, pe_orthographic_horizon_pcs, nullptr,
    nullptr, pe_centre_properties, pe_parameters_centre, pe_orthographic_extent };
// The extent function is the same one the plain Orthographic row uses. The gnomonic pair is
// different: there the auxiliary-sphere row has an extent function of its own.
constexpr pe_projinfo_def orthographic_auxiliary_sphere_info { 43141, pe_orthographic_aux_horizon_gcs,
    pe_orthographic_aux_horizon_pcs, nullptr, nullptr, pe_centre_properties, pe_parameters_centre_auxiliary,
    pe_orthographic_extent };
constexpr pe_projinfo_def plate_carree_info { 43001, pe_horizon_gcs_world, pe_plate_carree_horizon_pcs, nullptr,
    nullptr, pe_properties_cylindrical, pe_parameters_three, pe_extent_cylindrical };
// Polyconic mixes the world horizon and pole-point properties with the azimuthal parameter list
// and has no extent. The list agrees with pe_azimuthal_valid in its definition row.
constexpr pe_projinfo_def polyconic_info { 43021, pe_horizon_gcs_world, pe_polyconic_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_points, pe_azimuthal_parameters, nullptr };
constexpr pe_projinfo_def quartic_authalic_info { 43022, pe_horizon_gcs_world, pe_quartic_authalic_horizon_pcs, nullptr,
    nullptr, pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def rectified_skew_orthomorphic_center_info { 43054, pe_hotine_azimuth_horizon_gcs,
    pe_rso_center_horizon_pcs, nullptr, nullptr, pe_hotine_properties, pe_rso_parameters, nullptr };
constexpr pe_projinfo_def rectified_skew_orthomorphic_natural_origin_info { 43053, pe_hotine_azimuth_horizon_gcs,
    pe_rso_natural_origin_horizon_pcs, nullptr, nullptr, pe_hotine_properties, pe_rso_parameters, nullptr };
constexpr pe_projinfo_def robinson_info { 43030, pe_horizon_gcs_world, pe_robinson_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def robinson_brindle_info { 43057, pe_horizon_gcs_world, pe_robinson_brindle_horizon_pcs, nullptr,
    nullptr, pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def sinusoidal_info { 43008, pe_horizon_gcs_world, pe_sinusoidal_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
// Here the extent is null, though the auxiliary-sphere row below and both polar rows provide one.
// Each row has to be tested by itself, even within one family.
constexpr pe_projinfo_def stereographic_info { 43026, pe_stereographic_horizon_gcs, pe_stereographic_horizon_pcs,
    nullptr, nullptr, pe_stereographic_properties, pe_gauss_kruger_parameters, nullptr };
constexpr pe_projinfo_def stereographic_auxiliary_sphere_info { 43126, pe_stereographic_aux_horizon_gcs,
    pe_stereographic_aux_horizon_pcs, nullptr, nullptr, pe_stereographic_properties, pe_stereographic_aux_parameters,
    pe_stereographic_aux_extent };
constexpr pe_projinfo_def stereographic_north_pole_info { 43050, pe_stereographic_north::horizon_gcs,
    pe_stereographic_north::horizon_pcs, nullptr, nullptr, pe_stereographic_north::properties,
    pe_parameters_standard_parallel, pe_stereographic_north::extent };
constexpr pe_projinfo_def stereographic_south_pole_info { 43051, pe_stereographic_south::horizon_gcs,
    pe_stereographic_south::horizon_pcs, nullptr, nullptr, pe_stereographic_south::properties,
    pe_parameters_standard_parallel, pe_stereographic_south::extent };
constexpr pe_projinfo_def times_info { 43048, pe_horizon_gcs_world, pe_times_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def transverse_mercator_info { 43006, pe_transverse_mercator_horizon_gcs,
    pe_transverse_mercator_horizon_pcs, nullptr, nullptr, pe_transverse_mercator_properties,
    pe_transverse_mercator_parameters, pe_transverse_mercator_extent };
// Unlike Transverse_Mercator, this row has no extent function and lists
// pe_gauss_kruger_parameters, in line with pe_gauss_kruger_valid in its definition.
constexpr pe_projinfo_def transverse_mercator_complex_info { 43056, pe_transverse_mercator_complex_horizon_gcs,
    pe_transverse_mercator_complex_horizon_pcs, nullptr, nullptr, pe_transverse_mercator_complex_properties,
    pe_gauss_kruger_parameters, nullptr };
constexpr pe_projinfo_def two_point_equidistant_info { 43031, pe_two_point_horizon_gcs, pe_two_point_horizon_pcs,
    nullptr, nullptr, pe_two_point_properties, pe_two_point_parameters, nullptr };
constexpr pe_projinfo_def van_der_grinten_i_info { 43029, pe_horizon_gcs_world, pe_van_der_grinten_horizon_pcs,
    nullptr, nullptr, pe_properties_pole_points, pe_parameters_three, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def van_der_grinten_i_auxiliary_sphere_info { 43129, pe_horizon_gcs_world,
    pe_van_der_grinten_aux_horizon_pcs, nullptr, nullptr, pe_properties_pole_points, pe_parameters_auxiliary,
    pe_extent_pseudocylindrical };
constexpr pe_projinfo_def vertical_near_side_perspective_info { 43049, pe_near_side_horizon_gcs,
    pe_near_side_horizon_pcs, nullptr, nullptr, pe_near_side_properties, pe_near_side_parameters, nullptr };
constexpr pe_projinfo_def winkel_i_info { 43018, pe_horizon_gcs_world, pe_winkel_i_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_standard_parallel, pe_extent_pseudocylindrical };
constexpr pe_projinfo_def winkel_ii_info { 43019, pe_horizon_gcs_world, pe_winkel_ii_horizon_pcs, nullptr, nullptr,
    pe_properties_pole_lines, pe_parameters_standard_parallel, pe_extent_pseudocylindrical };
// The properties function is specific to this row; Winkel_I and Winkel_II use
// pe_properties_pole_lines. Parameters and extent are common to all three.
constexpr pe_projinfo_def winkel_tripel_info { 43042, pe_horizon_gcs_world, pe_winkel_tripel_horizon_pcs, nullptr,
    nullptr, pe_winkel_tripel_properties, pe_parameters_standard_parallel, pe_extent_pseudocylindrical };

} // namespace

// In byte order of the names.
const pe_projection_def* const pe_projlist[] = {
    &aitoff,
    &albers,
    &azimuthal_equidistant,
    &azimuthal_equidistant_auxiliary_sphere,
    &behrmann,
    &berghaus_star,
    &bonne,
    &cassini,
    &craster_parabolic,
    &cube,
    &cylindrical_equal_area,
    &double_stereographic,
    &eckert_i,
    &eckert_ii,
    &eckert_iii,
    &eckert_iv,
    &eckert_iv_auxiliary_sphere,
    &eckert_v,
    &eckert_vi,
    &eckert_vi_auxiliary_sphere,
    &equidistant_conic,
    &equidistant_cylindrical,
    &equidistant_cylindrical_auxiliary_sphere,
    &equidistant_cylindrical_ellipsoidal,
    &flat_polar_quartic,
    &fuller,
    &gall_stereographic,
    &gauss_kruger,
    &gnomonic,
    &gnomonic_auxiliary_sphere,
    &goode_homolosine,
    &hammer_aitoff,
    &hotine_oblique_mercator_azimuth_center,
    &hotine_oblique_mercator_azimuth_natural_origin,
    &hotine_oblique_mercator_two_point_center,
    &hotine_oblique_mercator_two_point_natural_origin,
    &igac_plano_cartesiano,
    &krovak,
    &laborde_oblique_mercator,
    &lambert_azimuthal_equal_area,
    &lambert_azimuthal_equal_area_auxiliary_sphere,
    &lambert_conformal_conic,
    &local,
    &loximuthal,
    &mercator,
    &mercator_auxiliary_sphere,
    &miller_cylindrical,
    &miller_cylindrical_auxiliary_sphere,
    &mollweide,
    &mollweide_auxiliary_sphere,
    &new_zealand_map_grid,
    &ney_modified_conic,
    &orthographic,
    &orthographic_auxiliary_sphere,
    &plate_carree,
    &polyconic,
    &quartic_authalic,
    &rectified_skew_orthomorphic_center,
    &rectified_skew_orthomorphic_natural_origin,
    &robinson,
    &robinson_brindle,
    &sinusoidal,
    &stereographic,
    &stereographic_auxiliary_sphere,
    &stereographic_north_pole,
    &stereographic_south_pole,
    &times,
    &transverse_mercator,
    &transverse_mercator_complex,
    &two_point_equidistant,
    &van_der_grinten_i,
    &van_der_grinten_i_auxiliary_sphere,
    &vertical_near_side_perspective,
    &winkel_i,
    &winkel_ii,
    &winkel_tripel,
    nullptr,
};

// In the same order, found by code.
const pe_projinfo_def* const pe_projinfolist[] = {
    &aitoff_info,
    &albers_info,
    &azimuthal_equidistant_info,
    &azimuthal_equidistant_auxiliary_sphere_info,
    &behrmann_info,
    &berghaus_star_info,
    &bonne_info,
    &cassini_info,
    &craster_parabolic_info,
    &cube_info,
    &cylindrical_equal_area_info,
    &double_stereographic_info,
    &eckert_i_info,
    &eckert_ii_info,
    &eckert_iii_info,
    &eckert_iv_info,
    &eckert_iv_auxiliary_sphere_info,
    &eckert_v_info,
    &eckert_vi_info,
    &eckert_vi_auxiliary_sphere_info,
    &equidistant_conic_info,
    &equidistant_cylindrical_info,
    &equidistant_cylindrical_auxiliary_sphere_info,
    &equidistant_cylindrical_ellipsoidal_info,
    &flat_polar_quartic_info,
    &fuller_info,
    &gall_stereographic_info,
    &gauss_kruger_info,
    &gnomonic_info,
    &gnomonic_auxiliary_sphere_info,
    &goode_homolosine_info,
    &hammer_aitoff_info,
    &hotine_oblique_mercator_azimuth_center_info,
    &hotine_oblique_mercator_azimuth_natural_origin_info,
    &hotine_oblique_mercator_two_point_center_info,
    &hotine_oblique_mercator_two_point_natural_origin_info,
    &igac_plano_cartesiano_info,
    &krovak_info,
    &laborde_oblique_mercator_info,
    &lambert_azimuthal_equal_area_info,
    &lambert_azimuthal_equal_area_auxiliary_sphere_info,
    &lambert_conformal_conic_info,
    &local_info,
    &loximuthal_info,
    &mercator_info,
    &mercator_auxiliary_sphere_info,
    &miller_cylindrical_info,
    &miller_cylindrical_auxiliary_sphere_info,
    &mollweide_info,
    &mollweide_auxiliary_sphere_info,
    &new_zealand_map_grid_info,
    &ney_modified_conic_info,
    &orthographic_info,
    &orthographic_auxiliary_sphere_info,
    &plate_carree_info,
    &polyconic_info,
    &quartic_authalic_info,
    &rectified_skew_orthomorphic_center_info,
    &rectified_skew_orthomorphic_natural_origin_info,
    &robinson_info,
    &robinson_brindle_info,
    &sinusoidal_info,
    &stereographic_info,
    &stereographic_auxiliary_sphere_info,
    &stereographic_north_pole_info,
    &stereographic_south_pole_info,
    &times_info,
    &transverse_mercator_info,
    &transverse_mercator_complex_info,
    &two_point_equidistant_info,
    &van_der_grinten_i_info,
    &van_der_grinten_i_auxiliary_sphere_info,
    &vertical_near_side_perspective_info,
    &winkel_i_info,
    &winkel_ii_info,
    &winkel_tripel_info,
    nullptr,
};

// Returns a pointer to a constant record that lives as long as the program, so the caller must not
// free it. The same code gives the same pointer on every call, which lets callers compare results
// by address.
const pe_projection_def* pe_projlist_entry_by_code(int code)
{
    // The scan is linear because the table is sorted by name, not code. For 43104 it passes 45
    // rows before it reaches Mercator_Auxiliary_Sphere. The loop has no other bound, so the
    // closing nullptr must stay last; without it the scan would run off the end of the array.
    for (const pe_projection_def* const* entry = pe_projlist; *entry != nullptr; ++entry)
        if ((*entry)->code == code)
            return *entry;
    // An unknown code is an ordinary outcome, not an error: 43101 or 0 matches no row, the walk
    // meets the terminator, and the caller gets null to test for.
    return nullptr;
}

// What counts as the same name is decided by pe_name_compare_loose, not by an exact string match.
// The record found holds the registered spelling, which may differ from the one passed in.
const pe_projection_def* pe_projlist_entry_by_name(const char* name)
{
    // A null name gives the same result as an unknown one and never reaches the comparison.
    if (name == nullptr)
        return nullptr;
    // Zero means equal. The first match in table order wins, so a new name that the loose
    // comparison treats as equal to an earlier one could never be found by name, only by code.
    for (const pe_projection_def* const* entry = pe_projlist; *entry != nullptr; ++entry)
        if (pe_name_compare_loose((*entry)->name, name, -1) == 0)
            return *entry;
    // Null covers both a null argument and a name that is not registered; the caller cannot tell
    // the two apart from the result.
    return nullptr;
}

// Takes the same codes as pe_projlist_entry_by_code, so the code of a definition found by name can
// be passed straight in. There is no search by name on this side because info records hold no
// name.
const pe_projinfo_def* pe_projinfolist_entry_by_code(int code)
{
    // This walks the other table and relies on its own nullptr at the end. It matches on the code
    // inside the record, not on its position, so a difference in order between the tables would
    // not pair the wrong records.
    for (const pe_projinfo_def* const* entry = pe_projinfolist; *entry != nullptr; ++entry)
        if ((*entry)->code == code)
            return *entry;
    // Every code in the definition table also has an info row at present, so null here means the
    // code is in neither table. A definition added without its info row would end up here as well.
    return nullptr;
}

// Gives the number of real entries, so valid indexes into pe_projlist run from 0 to the count
// minus one. The same range fits pe_projinfolist only as long as both tables have the same length.
int pe_projlist_count()
{
    // The division gives the number of array elements, and one is taken off for the closing
    // nullptr: 77 elements give 76 projections. It follows the table automatically when rows are
    // added, but removing the terminator would make it one too low. sizeof needs the complete
    // array type, so this must come after the table's definition; the cast turns the size_t result
    // into int.
    return static_cast<int>(sizeof pe_projlist / sizeof pe_projlist[0]) - 1;
}
