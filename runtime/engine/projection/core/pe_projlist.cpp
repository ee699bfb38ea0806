/*
 * Holds the table of projection methods and the lookups into it. Each method is a constant
 * definition private to this source and reachable only through pe_projlist, whose last element is
 * a null pointer. The lookups walk a list from the front until that null and hand out a pointer to
 * the constant itself, so callers never free a result and must expect null for no match.
 * pe_projinfolist is a second list of the same shape, searched by code alone. A new method needs
 * both its definition and its line in pe_projlist.
 */
#include "projection/core/pe_lists.h"

#include "projection/core/pe_text_compare.h"

namespace {

// The method functions are filled in by the projection methods themselves;
// until a method is built its entry names it and accepts any parameters.
constexpr const char* vexa = "VEXA";
// Shared by every definition below, so a change here changes the version text of all methods at
// once.
constexpr const char* vexa_version = "10.2.1";

// The values are given by position: the code, two texts, the method's name and then six null
// pointers. The lookups read only the code and the name. A field added to the struct ahead of
// these would shift every definition here, so the struct and this table have to change together.
constexpr pe_projection_def aitoff { 43043, vexa, vexa_version, "Aitoff", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def albers { 43007, vexa, vexa_version, "Albers", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def azimuthal_equidistant { 43032, vexa, vexa_version, "Azimuthal_Equidistant", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
// Auxiliary sphere methods take the code of their plain method plus 100, here 43032 and 43132. The
// rule holds for all twelve of them in this table, but nothing computes it: both numbers are
// written out, so a changed plain code has to be carried over by hand.
constexpr pe_projection_def azimuthal_equidistant_auxiliary_sphere { 43132, vexa, vexa_version,
    "Azimuthal_Equidistant_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def behrmann { 43017, vexa, vexa_version, "Behrmann", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def berghaus_star { 43060, vexa, vexa_version, "Berghaus_Star", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def bonne { 43024, vexa, vexa_version, "Bonne", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def cassini { 43028, vexa, vexa_version, "Cassini", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def craster_parabolic { 43046, vexa, vexa_version, "Craster_Parabolic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def cube { 43055, vexa, vexa_version, "Cube", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def cylindrical_equal_area { 43034, vexa, vexa_version, "Cylindrical_Equal_Area", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def double_stereographic { 43038, vexa, vexa_version, "Double_Stereographic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def eckert_i { 43015, vexa, vexa_version, "Eckert_I", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def eckert_ii { 43014, vexa, vexa_version, "Eckert_II", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def eckert_iii { 43013, vexa, vexa_version, "Eckert_III", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def eckert_iv { 43012, vexa, vexa_version, "Eckert_IV", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
// Of the six Eckert methods only IV and VI have an auxiliary sphere form, 43112 and 43110. Asking
// for 43111, which would belong to V, finds nothing.
constexpr pe_projection_def eckert_iv_auxiliary_sphere { 43112, vexa, vexa_version, "Eckert_IV_Auxiliary_Sphere",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def eckert_v { 43011, vexa, vexa_version, "Eckert_V", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def eckert_vi { 43010, vexa, vexa_version, "Eckert_VI", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def eckert_vi_auxiliary_sphere { 43110, vexa, vexa_version, "Eckert_VI_Auxiliary_Sphere",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def equidistant_conic { 43027, vexa, vexa_version, "Equidistant_Conic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
// One of three related entries: the plain method is 43002, the auxiliary sphere form 43102 and the
// ellipsoidal form 43061. The last does not follow the plus 100 rule, so its code cannot be worked
// out from the plain one.
constexpr pe_projection_def equidistant_cylindrical { 43002, vexa, vexa_version, "Equidistant_Cylindrical", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def equidistant_cylindrical_auxiliary_sphere { 43102, vexa, vexa_version,
    "Equidistant_Cylindrical_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def equidistant_cylindrical_ellipsoidal { 43061, vexa, vexa_version,
    "Equidistant_Cylindrical_Ellipsoidal", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def flat_polar_quartic { 43045, vexa, vexa_version, "Flat_Polar_Quartic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def fuller { 43052, vexa, vexa_version, "Fuller", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def gall_stereographic { 43016, vexa, vexa_version, "Gall_Stereographic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
// Kept apart from Transverse_Mercator (43006) as an entry with its own code, so the two codes
// return different definitions. Code that treats them as one method has to test for both.
constexpr pe_projection_def gauss_kruger { 43005, vexa, vexa_version, "Gauss_Kruger", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def gnomonic { 43047, vexa, vexa_version, "Gnomonic", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def gnomonic_auxiliary_sphere { 43147, vexa, vexa_version, "Gnomonic_Auxiliary_Sphere", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def goode_homolosine { 43059, vexa, vexa_version, "Goode_Homolosine", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def hammer_aitoff { 43044, vexa, vexa_version, "Hammer_Aitoff", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
// First of four Hotine entries, which pair azimuth or two point with center or natural origin.
// Their codes are 43037, 43036, 43035 and 43025 in list order; the last is outside the run, so a
// range test from 43035 to 43037 would miss it.
constexpr pe_projection_def hotine_oblique_mercator_azimuth_center { 43037, vexa, vexa_version,
    "Hotine_Oblique_Mercator_Azimuth_Center", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def hotine_oblique_mercator_azimuth_natural_origin { 43036, vexa, vexa_version,
    "Hotine_Oblique_Mercator_Azimuth_Natural_Origin", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def hotine_oblique_mercator_two_point_center { 43035, vexa, vexa_version,
    "Hotine_Oblique_Mercator_Two_Point_Center", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def hotine_oblique_mercator_two_point_natural_origin { 43025, vexa, vexa_version,
    "Hotine_Oblique_Mercator_Two_Point_Natural_Origin", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
// 43064 is the highest code outside the auxiliary sphere entries. The other methods fill 43001 to
// 43064 with no gap and no repeat, so a new method cannot take a number from that range.
constexpr pe_projection_def igac_plano_cartesiano { 43064, vexa, vexa_version, "IGAC_Plano_Cartesiano", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def krovak { 43039, vexa, vexa_version, "Krovak", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def laborde_oblique_mercator { 43063, vexa, vexa_version, "Laborde_Oblique_Mercator", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def lambert_azimuthal_equal_area { 43033, vexa, vexa_version, "Lambert_Azimuthal_Equal_Area",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def lambert_azimuthal_equal_area_auxiliary_sphere { 43133, vexa, vexa_version,
    "Lambert_Azimuthal_Equal_Area_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
// The only conformal conic entry: one and two standard parallels are not told apart by code or
// name here.
constexpr pe_projection_def lambert_conformal_conic { 43020, vexa, vexa_version, "Lambert_Conformal_Conic", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def local { 43058, vexa, vexa_version, "Local", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def loximuthal { 43023, vexa, vexa_version, "Loximuthal", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def mercator { 43004, vexa, vexa_version, "Mercator", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def mercator_auxiliary_sphere { 43104, vexa, vexa_version, "Mercator_Auxiliary_Sphere", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def miller_cylindrical { 43003, vexa, vexa_version, "Miller_Cylindrical", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def miller_cylindrical_auxiliary_sphere { 43103, vexa, vexa_version,
    "Miller_Cylindrical_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def mollweide { 43009, vexa, vexa_version, "Mollweide", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def mollweide_auxiliary_sphere { 43109, vexa, vexa_version, "Mollweide_Auxiliary_Sphere",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def new_zealand_map_grid { 43040, vexa, vexa_version, "New_Zealand_Map_Grid", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def ney_modified_conic { 43062, vexa, vexa_version, "Ney_Modified_Conic", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def orthographic { 43041, vexa, vexa_version, "Orthographic", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def orthographic_auxiliary_sphere { 43141, vexa, vexa_version, "Orthographic_Auxiliary_Sphere",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
// Has the lowest code, 43001, yet stands 55th in the list, because the list follows the names. A
// position in the list therefore says nothing about the code.
constexpr pe_projection_def plate_carree { 43001, vexa, vexa_version, "Plate_Carree", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def polyconic { 43021, vexa, vexa_version, "Polyconic", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def quartic_authalic { 43022, vexa, vexa_version, "Quartic_Authalic", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def rectified_skew_orthomorphic_center { 43054, vexa, vexa_version,
    "Rectified_Skew_Orthomorphic_Center", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def rectified_skew_orthomorphic_natural_origin { 43053, vexa, vexa_version,
    "Rectified_Skew_Orthomorphic_Natural_Origin", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def robinson { 43030, vexa, vexa_version, "Robinson", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def robinson_brindle { 43057, vexa, vexa_version, "Robinson_BRINDLE", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def sinusoidal { 43008, vexa, vexa_version, "Sinusoidal", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
// Four entries start with this name. The auxiliary sphere form is 43126 by the plus 100 rule,
// while the north and south pole forms have codes of their own, 43050 and 43051.
constexpr pe_projection_def stereographic { 43026, vexa, vexa_version, "Stereographic", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };
constexpr pe_projection_def stereographic_auxiliary_sphere { 43126, vexa, vexa_version,
    "Stereographic_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def stereographic_north_pole { 43050, vexa, vexa_version, "Stereographic_North_Pole", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def stereographic_south_pole { 43051, vexa, vexa_version, "Stereographic_South_Pole", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
// POSIX declares a function with this name in sys/times.h. Including that header here would make
// &times in the list ambiguous, because the global name and the one from the unnamed namespace are
// both visible at file scope.
constexpr pe_projection_def times { 43048, vexa, vexa_version, "Times", nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr };
constexpr pe_projection_def transverse_mercator { 43006, vexa, vexa_version, "Transverse_Mercator", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def transverse_mercator_complex { 43056, vexa, vexa_version, "Transverse_Mercator_Complex",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def two_point_equidistant { 43031, vexa, vexa_version, "Two_Point_Equidistant", nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def van_der_grinten_i { 43029, vexa, vexa_version, "Van_der_Grinten_I", nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def van_der_grinten_i_auxiliary_sphere { 43129, vexa, vexa_version,
    "Van_der_Grinten_I_Auxiliary_Sphere", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
constexpr pe_projection_def vertical_near_side_perspective { 43049, vexa, vexa_version,
    "Vertical_Near_Side_Perspective", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
// Winkel_I and Winkel_II are neighbours at 43018 and 43019, but Winkel_Tripel is 43042, so the
// three cannot be tested as a range.
constexpr pe_projection_def winkel_i { 43018, vexa, vexa_version, "Winkel_I", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def winkel_ii { 43019, vexa, vexa_version, "Winkel_II", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr };
constexpr pe_projection_def winkel_tripel { 43042, vexa, vexa_version, "Winkel_Tripel", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr };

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

// The methods publish their horizon, properties, parameter-list and extent
// functions here as they are built; until then only the terminator stands.
const pe_projinfo_def* const pe_projinfolist[] = { nullptr };

// Compares codes one by one up to the terminator. The codes in the table are all different, so at
// most one entry can match: 43004 returns the Mercator definition. An unknown code, 0 for example,
// costs a full pass and gives null.
const pe_projection_def* pe_projlist_entry_by_code(int code)
{
    for (const pe_projection_def* const* entry = pe_projlist; *entry != nullptr; ++entry)
        if ((*entry)->code == code)
            return *entry;
    return nullptr;
}

// Walks the list like the search by code. pe_name_compare_loose decides what counts as equal, and
// the first entry it accepts wins. Two names that it treats as equal would leave the later one
// unreachable from here, which matters when adding a method.
const pe_projection_def* pe_projlist_entry_by_name(const char* name)
{
    // Null is answered before the comparison, so it gives null like an unknown name.
    if (name == nullptr)
        return nullptr;
    for (const pe_projection_def* const* entry = pe_projlist; *entry != nullptr; ++entry)
        if (pe_name_compare_loose((*entry)->name, name, -1) == 0)
            return *entry;
    return nullptr;
}

// Same walk over the other list. While that list holds only its terminator, the loop ends before
// its first comparison and the answer is null for every code, even one that
// pe_projlist_entry_by_code finds.
const pe_projinfo_def* pe_projinfolist_entry_by_code(int code)
{
    for (const pe_projinfo_def* const* entry = pe_projinfolist; *entry != nullptr; ++entry)
        if ((*entry)->code == code)
            return *entry;
    return nullptr;
}

// The size is taken at compile time, so a method added to the list is counted without further
// change: 77 pointers minus the terminator give 76. Valid indexes run from 0 to 75, and index 76
// reads the null.
int pe_projlist_count()
{
    return static_cast<int>(sizeof pe_projlist / sizeof pe_projlist[0]) - 1;
}
