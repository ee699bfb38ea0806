#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

// A vertical datum: the common header with its authority and display name,
// nothing else.
struct pe_vdatum : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
};

// An empty name is reported as warning 321 and the datum is still made, so
// stored texts with an unnamed vertical datum keep reading.
pe_vdatum* pe_vdatum_new_errext(const char* name, pe_err* err);
pe_vdatum* pe_vdatum_from_string_errext(const char* text, pe_err* err);
// Accepts VDATUM and, when no VDATUM is found, VERT_DATUM.
pe_vdatum* pe_vdatum_from_wkt_errext(const char* text, pe_err* err);
pe_vdatum* pe_vdatum_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_vdatum* pe_vdatum_clone(const pe_vdatum* vdatum);
void pe_vdatum_free(pe_vdatum* vdatum);
// Only the names are compared, loosely.
int pe_vdatum_equal(const pe_vdatum* a, const pe_vdatum* b);
int pe_vdatum_to_string(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out);
int pe_vdatum_to_wkt(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out);
