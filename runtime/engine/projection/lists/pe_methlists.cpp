/*
 * Binds method codes and names to their functions in constant entries, and gathers pointers to
 * these in three null-terminated lists. The templates by_code, by_name and count_of do the
 * searching and counting; the public functions only choose the list. Nothing here changes at run
 * time, so lookups need no lock, and the pointers they return stay valid and are not the caller's
 * to free.
 */
#include "projection/lists/pe_lists.h"

#include "projection/core/pe_text_compare.h"
#include "projection/lists/pe_method_slots.h"

namespace {

// Entries under this authority have six-digit codes and those under EPSG four-digit ones, so the
// two cannot clash within a list.
constexpr const char* vexa = "VEXA";
constexpr const char* vexa_version = "10.2.1";
constexpr const char* epsg = "EPSG";
constexpr const char* epsg_version = "8.2.6";

// Has the same functions as Coordinate_Frame under another code, authority and name, so a change
// to those functions reaches both. The two null slots are load and unload: the method has no
// coefficients to prepare.
constexpr pe_method_def m_bursa_wolf { 109607, vexa, vexa_version, "Bursa_Wolf", pe_coordinate_frame_forward,
    pe_coordinate_frame_inverse, nullptr, nullptr, pe_helmert_parameters, pe_helmert_valid,
    pe_method_always_available };
constexpr pe_method_def m_coordinate_frame { 9607, epsg, epsg_version, "Coordinate_Frame", pe_coordinate_frame_forward,
    pe_coordinate_frame_inverse, nullptr, nullptr, pe_helmert_parameters, pe_helmert_valid,
    pe_method_always_available };
constexpr pe_method_def m_geocentric_translation { 9603, epsg, epsg_version, "Geocentric_Translation",
    pe_geocentric_translation_forward, pe_geocentric_translation_inverse, nullptr, nullptr, pe_translation_parameters,
    pe_translation_valid, pe_method_always_available };
constexpr pe_method_def m_geographic_2d_offset { 9619, epsg, epsg_version, "Geographic_2D_Offset",
    pe_geographic_offset_forward, pe_geographic_offset_inverse, nullptr, nullptr, pe_geographic_offset_parameters,
    pe_geographic_offset_valid, pe_method_always_available };
// Shares its point functions and unload with NADCON; only load and the availability check differ.
// Both loads must therefore leave the block in the form those shared functions read.
constexpr pe_method_def m_harn { 109613, vexa, vexa_version, "HARN", pe_harn_nadcon_forward, pe_harn_nadcon_inverse,
    pe_harn_load, pe_harn_nadcon_unload, pe_dataset_parameters, pe_dataset_valid, pe_harn_available };
// One function fills both direction slots, so the entry itself makes no difference between forward
// and inverse.
constexpr pe_method_def m_longitude_rotation { 9601, epsg, epsg_version, "Longitude_Rotation", pe_longitude_rotation,
    pe_longitude_rotation, nullptr, nullptr, pe_method_no_parameters, pe_method_always_valid,
    pe_method_always_available };
// The parameter and validity hooks also serve Geocentric_Translation and Molodensky_Abridged, so a
// change to them affects three methods.
constexpr pe_method_def m_molodensky { 9604, epsg, epsg_version, "Molodensky", pe_molodensky_forward,
    pe_molodensky_inverse, nullptr, nullptr, pe_translation_parameters, pe_translation_valid,
    pe_method_always_available };
constexpr pe_method_def m_molodensky_abridged { 9605, epsg, epsg_version, "Molodensky_Abridged",
    pe_molodensky_abridged_forward, pe_molodensky_abridged_inverse, nullptr, nullptr, pe_translation_parameters,
    pe_translation_valid, pe_method_always_available };
constexpr pe_method_def m_molodensky_badekas { 9636, epsg, epsg_version, "Molodensky_Badekas",
    pe_molodensky_badekas_forward, pe_molodensky_badekas_inverse, nullptr, nullptr, pe_molodensky_badekas_parameters,
    pe_molodensky_badekas_valid, pe_method_always_available };
constexpr pe_method_def m_nadcon { 9613, epsg, epsg_version, "NADCON", pe_harn_nadcon_forward, pe_harn_nadcon_inverse,
    pe_nadcon_load, pe_harn_nadcon_unload, pe_dataset_parameters, pe_dataset_valid, pe_nadcon_available };
constexpr pe_method_def m_ntv2 { 9615, epsg, epsg_version, "NTv2", pe_ntv2_forward, pe_ntv2_inverse, pe_ntv2_load,
    pe_ntv2_unload, pe_dataset_parameters, pe_dataset_valid, pe_ntv2_available };
// "Null" is the method's name and has nothing to do with the null pointer that ends the list.
// Unit_Change holds the same functions and differs only in code and name.
constexpr pe_method_def m_null { 109600, vexa, vexa_version, "Null", pe_pass_through, pe_pass_through, nullptr, nullptr,
    pe_method_no_parameters, pe_method_always_valid, pe_method_always_available };
// Takes the same parameters as Coordinate_Frame, but the two conventions give the rotations
// opposite signs, so the point functions must not be exchanged.
constexpr pe_method_def m_position_vector { 9606, epsg, epsg_version, "Position_Vector", pe_position_vector_forward,
    pe_position_vector_inverse, nullptr, nullptr, pe_helmert_parameters, pe_helmert_valid, pe_method_always_available };
constexpr pe_method_def m_unit_change { 109601, vexa, vexa_version, "Unit_Change", pe_pass_through, pe_pass_through,
    nullptr, nullptr, pe_method_no_parameters, pe_method_always_valid, pe_method_always_available };

constexpr pe_vtmethod_def m_egm84 { 129861, 0x1, vexa, vexa_version, "EGM84", pe_vertical_grid_forward,
    pe_vertical_grid_inverse, pe_egm84_load, pe_vertical_grid_unload, pe_dataset_parameters, pe_dataset_valid,
    pe_egm_available };
// Despite its name this runs the general grid path, not the spline functions; beside code and
// name, only its load differs from EGM84.
constexpr pe_vtmethod_def m_egm84_natural_spline { 129961, 0x1, vexa, vexa_version, "EGM84_Natural_Spline",
    pe_vertical_grid_forward, pe_vertical_grid_inverse, pe_egm84_spline_load, pe_vertical_grid_unload,
    pe_dataset_parameters, pe_dataset_valid, pe_egm_available };
constexpr pe_vtmethod_def m_egm96 { 129661, 0x1, vexa, vexa_version, "EGM96", pe_vertical_grid_forward,
    pe_vertical_grid_inverse, pe_egm96_load, pe_vertical_grid_unload, pe_dataset_parameters, pe_dataset_valid,
    pe_egm_available };
// The one entry bound to the spline path. That path accepts only interpolation 2 and 12, so a grid
// loaded with another type would convert no points.
constexpr pe_vtmethod_def m_egm96_natural_spline { 129761, 0x3, vexa, vexa_version, "EGM96_Natural_Spline",
    pe_egm96_spline_forward, pe_egm96_spline_inverse, pe_egm96_spline_load, pe_vertical_grid_unload,
    pe_dataset_parameters, pe_dataset_valid, pe_egm_available };
constexpr pe_vtmethod_def m_geoid { 129665, 0x1, vexa, vexa_version, "GEOID", pe_vertical_grid_forward,
    pe_vertical_grid_inverse, pe_geoid_load, pe_vertical_grid_unload, pe_dataset_parameters, pe_dataset_valid,
    pe_geoid_available };
constexpr pe_vtmethod_def m_vertcon { 129658, 0x3, vexa, vexa_version, "VERTCON", pe_vertical_grid_forward,
    pe_vertical_grid_inverse, pe_vertcon_load, pe_vertical_grid_unload, pe_dataset_parameters, pe_dataset_valid,
    pe_vertcon_available };
constexpr pe_vtmethod_def m_vtgridfile { 129600, 0x1, vexa, vexa_version, "VTGridFile", pe_vertical_grid_forward,
    pe_vertical_grid_inverse, pe_vtgridfile_load, pe_vertical_grid_unload, pe_vtgridfile_parameters,
    pe_vtgridfile_valid, pe_vtgridfile_available };
constexpr pe_vtmethod_def m_vertical_offset { 129616, 0, vexa, vexa_version, "Vertical_Offset",
    pe_vertical_offset_forward, pe_vertical_offset_inverse, nullptr, nullptr, pe_vertical_offset_parameters,
    pe_vertical_offset_valid, pe_method_always_available };
constexpr pe_vtmethod_def m_vertical_offset_and_slope { 129657, 0x1, vexa, vexa_version, "Vertical_Offset_and_Slope",
    pe_vertical_slope_forward, pe_vertical_slope_inverse, nullptr, nullptr, pe_vertical_slope_parameters,
    pe_vertical_slope_valid, pe_method_always_available };

// These entries have no load, unload or validity slot; a coefficients hook takes their place.
constexpr pe_htmethod_def m_2d_projective_parametric { 119625, vexa, vexa_version, "2D_Projective_Parametric",
    pe_projective_forward, pe_projective_inverse, pe_projective_coefficients };
constexpr pe_htmethod_def m_affine_parametric { 119624, vexa, vexa_version, "Affine_Parametric", pe_affine_forward,
    pe_affine_inverse, pe_affine_coefficients };

// Relies on the closing null pointer: a list without it would be read past its end.
template <class Entry>
const Entry* by_code(const Entry* const* list, int code)
{
    for (; *list != nullptr; ++list)
        if ((*list)->code == code)
            return *list;
    return nullptr;
}

// A null name is turned away before any comparison. Because the comparison is loose, "coordinate
// frame" finds Coordinate_Frame, and a new name that differs from an earlier one only in case or
// ignored characters could never be found by name.
template <class Entry>
const Entry* by_name(const Entry* const* list, const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (; *list != nullptr; ++list)
        if (pe_name_compare_loose((*list)->name, name, -1) == 0)
            return *list;
    return nullptr;
}

// The closing null is not counted, so valid indexes run from 0 to the result less one.
template <class Entry>
int count_of(const Entry* const* list)
{
    int count = 0;
    while (list[count] != nullptr)
        ++count;
    return count;
}

} // namespace

// Each list in byte order of the names.
const pe_method_def* const pe_methlist[] = {
    &m_bursa_wolf,
    &m_coordinate_frame,
    &m_geocentric_translation,
    &m_geographic_2d_offset,
    &m_harn,
    &m_longitude_rotation,
    &m_molodensky,
    &m_molodensky_abridged,
    &m_molodensky_badekas,
    &m_nadcon,
    &m_ntv2,
    &m_null,
    &m_position_vector,
    &m_unit_change,
    nullptr,
};

const pe_htmethod_def* const pe_htmethlist[] = {
    &m_2d_projective_parametric,
    &m_affine_parametric,
    nullptr,
};

// Capitals sort before small letters in byte order, which puts VTGridFile ahead of
// Vertical_Offset. The searches are linear and would work in any order; a new entry must only
// stand before the null.
const pe_vtmethod_def* const pe_vtmethlist[] = {
    &m_egm84,
    &m_egm84_natural_spline,
    &m_egm96,
    &m_egm96_natural_spline,
    &m_geoid,
    &m_vertcon,
    &m_vtgridfile,
    &m_vertical_offset,
    &m_vertical_offset_and_slope,
    nullptr,
};

const pe_method_def* pe_methlist_entry_by_code(int code)
{
    return by_code(pe_methlist, code);
}

const pe_method_def* pe_methlist_entry_by_name(const char* name)
{
    return by_name(pe_methlist, name);
}

int pe_methlist_count()
{
    return count_of(pe_methlist);
}

// Searches this list alone: 119624 is found here, while the same code gives null from the other
// two lists.
const pe_htmethod_def* pe_htmethlist_entry_by_code(int code)
{
    return by_code(pe_htmethlist, code);
}

const pe_htmethod_def* pe_htmethlist_entry_by_name(const char* name)
{
    return by_name(pe_htmethlist, name);
}

int pe_htmethlist_count()
{
    return count_of(pe_htmethlist);
}

const pe_vtmethod_def* pe_vtmethlist_entry_by_code(int code)
{
    return by_code(pe_vtmethlist, code);
}

const pe_vtmethod_def* pe_vtmethlist_entry_by_name(const char* name)
{
    return by_name(pe_vtmethlist, name);
}

int pe_vtmethlist_count()
{
    return count_of(pe_vtmethlist);
}
