#pragma once

#include "projection/lists/pe_method_hooks.h"

// The built-in lists of projections, transformation methods and parameters:
// constant entries binding a code, an authority and a name to the functions
// of the methods. Lookups run front to back; the first match wins. Names
// compare loosely (case, blanks, "(", ")", "-" and "_" ignored).

struct pe_projection_def
{
    int code;
    const char* authority;
    const char* version;
    const char* name;
    pe_point_hook forward;
    pe_point_hook inverse;
    pe_setup_hook constants;
    pe_valid_hook valid;
    pe_equal_hook equal;
    pe_adjust_hook adjust;
};

// The further functions of a projection method, found by its code.
struct pe_projinfo_def
{
    int code;
    pe_horizon_hook horizon_gcs;
    pe_horizon_hook horizon_pcs;
    pe_horizon_hook facets_gcs;
    pe_horizon_hook facets_pcs;
    pe_properties_hook properties;
    pe_parameters_hook parameters;
    pe_extent_hook extent;
};

// Geographic transformation methods, in the calling forms of
// pe_method_hooks.h; an empty slot is null.
struct pe_method_def
{
    int code;
    const char* authority;
    const char* version;
    const char* name;
    pe_geogtran_point_hook forward;
    pe_geogtran_point_hook inverse;
    pe_geogtran_setup_hook load;
    pe_coef_cleanup_hook unload;
    pe_parameters_hook parameters;
    pe_valid_hook valid;
    pe_geogtran_available_hook available;
};

struct pe_vtmethod_def
{
    int code;
    unsigned kind; // the horizontal coordinate-system kinds it accepts
    const char* authority;
    const char* version;
    const char* name;
    pe_verttran_point_hook forward;
    pe_verttran_point_hook inverse;
    pe_verttran_setup_hook load;
    pe_coef_cleanup_hook unload;
    pe_parameters_hook parameters;
    pe_valid_hook valid;
    pe_geogtran_available_hook available;
};

struct pe_htmethod_def
{
    int code;
    const char* authority;
    const char* version;
    const char* name;
    pe_htmethod_point_hook forward;
    pe_htmethod_point_hook inverse;
    pe_coefficients_hook coefficients;
};

struct pe_parameter_def
{
    int code;
    const char* authority;
    const char* version;
    const char* name;
    double default_value;
    int slot;
    int kinds; // the object kinds that may hold it
};

// Null-terminated lists of entries; the parameter list ends with code 0.
extern const pe_projection_def* const pe_projlist[];
extern const pe_projinfo_def* const pe_projinfolist[];
extern const pe_method_def* const pe_methlist[];
extern const pe_htmethod_def* const pe_htmethlist[];
extern const pe_vtmethod_def* const pe_vtmethlist[];
extern const pe_parameter_def pe_parmlist[];

const pe_projection_def* pe_projlist_entry_by_code(int code);
const pe_projection_def* pe_projlist_entry_by_name(const char* name);
const pe_projinfo_def* pe_projinfolist_entry_by_code(int code);
const pe_method_def* pe_methlist_entry_by_code(int code);
const pe_method_def* pe_methlist_entry_by_name(const char* name);
const pe_htmethod_def* pe_htmethlist_entry_by_code(int code);
const pe_htmethod_def* pe_htmethlist_entry_by_name(const char* name);
const pe_vtmethod_def* pe_vtmethlist_entry_by_code(int code);
const pe_vtmethod_def* pe_vtmethlist_entry_by_name(const char* name);
const pe_parameter_def* pe_parmlist_entry_by_code(int code);
// Names longer than 8 characters that begin with "dataset_" (any case, "-"
// for "_") and match no entry whole give the "Dataset_" entry.
const pe_parameter_def* pe_parmlist_entry_by_name(const char* name);
int pe_parmlist_slot_by_code(int code);
int pe_parmlist_slot_by_name(const char* name);
double pe_parmlist_default_by_code(int code);
// Number of entries of each list.
int pe_projlist_count();
int pe_methlist_count();
int pe_htmethlist_count();
int pe_vtmethlist_count();
int pe_parmlist_count();
