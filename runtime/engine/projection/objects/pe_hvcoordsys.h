#pragma once

#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_vertcs.h"

// A compound coordinate system: a horizontal half (geographic or projected)
// and a vertical half, either of which may be missing but not both.
struct pe_hvcoordsys : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_object* coordsys; // a pe_geogcs or a pe_projcs, or null
    pe_vertcs* vertcs;
};

// Takes over both halves only when it succeeds.
pe_hvcoordsys* pe_hvcoordsys_new_extended_errext(const char* name, pe_object* coordsys, pe_vertcs* vertcs, pe_err* err);
pe_hvcoordsys* pe_hvcoordsys_from_string_errext(const char* text, pe_err* err);
// Without HVCOORDSYS or COMPD_CS in it, the text is read as an unnamed pair
// of a PROJCS or GEOGCS text and a VERTCS text.
pe_hvcoordsys* pe_hvcoordsys_from_wkt_errext(const char* text, pe_err* err);
// Always reads from token 0.
pe_hvcoordsys* pe_hvcoordsys_from_tokens(const pe_token_list* tokens, pe_err* err);
pe_hvcoordsys* pe_hvcoordsys_clone(const pe_hvcoordsys* hvcoordsys);
void pe_hvcoordsys_free(pe_hvcoordsys* hvcoordsys);
// The halves only: the compound's own name, code and authority do not count.
int pe_hvcoordsys_equal(const pe_hvcoordsys* a, const pe_hvcoordsys* b);
int pe_hvcoordsys_to_string(const pe_hvcoordsys* hvcoordsys, const char* dialect, int options, int size, char* out);
// Unnamed and without authority, display name or metadata, the compound is
// written as its two texts joined by a comma.
int pe_hvcoordsys_to_wkt(const pe_hvcoordsys* hvcoordsys, const char* dialect, int options, int size, char* out);

// 1 when both are geographic and equal, or both projected and equal; else 0.
int pe_coordsys_equal(const pe_object* a, const pe_object* b);
