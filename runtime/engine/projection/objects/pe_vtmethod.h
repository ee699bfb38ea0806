#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/lists/pe_method_hooks.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

struct pe_vtmethod_def;
struct pe_parameter;

// The algorithm of a vertical transformation: a named handle on an entry of
// the vtmethod list. A vtmethod made from the list has no functions of its
// own and its users take the entry's (by code); a caller may supply its own.
struct pe_vtmethod : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_opaque_hook forward;
    pe_opaque_hook inverse;
    pe_opaque_hook setup;
    pe_opaque_hook cleanup;
};

// Without forward or inverse the list vtmethod of the same name is given (error
// 340 when there is none). A list name gives the entry's code. Messages go to
// the log only.
pe_vtmethod* pe_vtmethod_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup);
pe_vtmethod* pe_vtmethod_new_vtmethlist(const pe_vtmethod_def* entry, pe_err* err);
pe_vtmethod* pe_vtmethod_from_wkt_errext(const char* text, pe_err* err);
pe_vtmethod* pe_vtmethod_from_string_errext(const char* text, pe_err* err);
// Text always names a list entry: 307 for a name in no list.
pe_vtmethod* pe_vtmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
// Keeps the alias name the text gave.
pe_vtmethod* pe_vtmethod_clone(const pe_vtmethod* vtmethod);
void pe_vtmethod_free(pe_vtmethod* vtmethod);
// Same functions and loosely equal names.
int pe_vtmethod_equal(const pe_vtmethod* a, const pe_vtmethod* b);
int pe_vtmethod_to_string(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out);
int pe_vtmethod_to_wkt(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out);
void pe_vtmethod_set_code(pe_vtmethod* vtmethod, int code, const char* authority_name, const char* authority_version);
// Gives a vtmethod whose name is in the list that entry's code and authority.
void pe_vtmethod_set_code_from_list(pe_vtmethod* vtmethod);
// The horizontal coordinate-system kinds its list entry requires (0 none,
// 0x1 geographic, 0x3 geographic or projected); 0 for anything else.
unsigned pe_vtmethod_coordsys_type(const pe_vtmethod* vtmethod);

// 1 when the 16 parameter objects suit the vtmethod of `code` (330 for a null
// array, 351 for an unknown code; a code of 0 or less accepts anything).
int pe_vtmethod_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err);

// The object's own function, else its list entry's (by code), else null.
pe_opaque_hook pe_vtmethod_forward(const pe_vtmethod* vtmethod);
pe_opaque_hook pe_vtmethod_inverse(const pe_vtmethod* vtmethod);
pe_opaque_hook pe_vtmethod_setup_hook(const pe_vtmethod* vtmethod);
pe_opaque_hook pe_vtmethod_cleanup_hook(const pe_vtmethod* vtmethod);

// Vtmethods from list entries (222 and 307 when none matches).
pe_vtmethod* pe_vtmethlist_vtmethod_from_code(int code, pe_err* err);
pe_vtmethod* pe_vtmethlist_vtmethod_from_name(const char* name, pe_err* err);
