#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/lists/pe_method_hooks.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

struct pe_projection_def;

// A map projection: a name whose list entry (found by code) holds the
// method's functions. A projection may carry hooks of its own, which then
// come first.
struct pe_projection : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_point_hook forward;
    pe_point_hook inverse;
    pe_horizon_hook horizon_gcs;
    pe_horizon_hook horizon_pcs;
    pe_opaque_hook fifth_hook; // carried, copied and compared only
    int method_tag; // likewise
    pe_setup_hook setup;
};

// Without forward or inverse the list entry of the same name is used (error
// 340 when there is none). Messages go to the log only.
pe_projection* pe_projection_new_extended(const char* name, pe_point_hook forward, pe_point_hook inverse,
    pe_horizon_hook horizon_gcs, pe_horizon_hook horizon_pcs, pe_opaque_hook fifth_hook, int method_tag,
    pe_setup_hook setup);
pe_projection* pe_projection_new_projlist(const pe_projection_def* entry, pe_err* err);
pe_projection* pe_projection_from_wkt_errext(const char* text, pe_err* err);
pe_projection* pe_projection_from_string_errext(const char* text, pe_err* err);
pe_projection* pe_projection_from_tokens(
    const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_projection* pe_projection_clone(const pe_projection* projection);
void pe_projection_free(pe_projection* projection);
// Same hooks and tag, and loosely equal names ("Gauss_Kruger" also equals
// "Transverse_Mercator").
int pe_projection_equal(const pe_projection* a, const pe_projection* b);
int pe_projection_to_string(const pe_projection* projection, const char* dialect, int options, int size, char* out);
int pe_projection_to_wkt(const pe_projection* projection, const char* dialect, int options, int size, char* out);
char* pe_projection_name(const pe_projection* projection, char* out);
void pe_projection_set_code_authority(
    pe_projection* projection, int code, const char* authority_name, const char* authority_version);
void pe_projection_set_code_from_list(pe_projection* projection);

// The object's own function, else its list entry's (by code), else null.
pe_point_hook pe_projection_forward(const pe_projection* projection);
pe_point_hook pe_projection_inverse(const pe_projection* projection);
pe_setup_hook pe_projection_setup_hook(const pe_projection* projection);
// From the method-hook table, by the projection's code.
pe_horizon_hook pe_projection_hook_horizon_gcs(const pe_projection* projection);
pe_horizon_hook pe_projection_hook_horizon_pcs(const pe_projection* projection);
pe_properties_hook pe_projection_hook_properties(const pe_projection* projection);
pe_extent_hook pe_projection_hook_extent(const pe_projection* projection);

// 1 when the 16 parameter objects suit the method of `code` (330 for a null
// array, 349 for an unknown code; a code of 0 or less accepts anything).
int pe_projection_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err);

// Projections from list entries (217 and 309 when none matches).
pe_projection* pe_projlist_projection_from_code(int code, pe_err* err);
pe_projection* pe_projlist_projection_from_name(const char* name, pe_err* err);
