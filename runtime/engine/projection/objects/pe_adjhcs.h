#pragma once

#include "projection/objects/pe_array.h"
#include "projection/objects/pe_htmethod.h"
#include "projection/objects/pe_unit.h"

// An adjusted horizontal coordinate system: a geographic or projected
// system with a horizontal transformation method, its coefficients and the
// unit (linear or angular) they are given in, all owned. It has no
// authority object and no metadata: its code and authority texts travel
// with clones but are never written.
struct pe_adjhcs : pe_object
{
    pe_dispname* dispname;
    pe_object* coordsys; // a pe_geogcs or a pe_projcs
    pe_htmethod* htmethod;
    pe_array* array;
    pe_unit* unit;
};

// Takes over the sub-objects only when it succeeds.
pe_adjhcs* pe_adjhcs_new_errext(
    const char* name, pe_object* coordsys, pe_htmethod* htmethod, pe_array* array, pe_unit* unit, pe_err* err);
pe_adjhcs* pe_adjhcs_from_string_auth_errext(const char* text, pe_err* err);
pe_adjhcs* pe_adjhcs_from_wkt_errext(const char* text, pe_err* err);
// An AUTHORITY or METADATA in the text is passed over; the name is kept as
// written.
pe_adjhcs* pe_adjhcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_adjhcs* pe_adjhcs_clone(const pe_adjhcs* adjhcs);
void pe_adjhcs_free(pe_adjhcs* adjhcs);
int pe_adjhcs_equal(const pe_adjhcs* a, const pe_adjhcs* b);
int pe_adjhcs_to_string(const pe_adjhcs* adjhcs, const char* dialect, int options, int size, char* out);
int pe_adjhcs_to_wkt(const pe_adjhcs* adjhcs, const char* dialect, int options, int size, char* out);
