#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/lists/pe_method_hooks.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

struct pe_method_def;
struct pe_parameter;

// The algorithm of a geographic transformation: a named handle on an entry
// of the method list. A method made from the list has no functions of its
// own and its users take the entry's (by code); a caller may supply its own.
struct pe_method : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_opaque_hook forward;
    pe_opaque_hook inverse;
    pe_opaque_hook setup;
    pe_opaque_hook cleanup;
};

// Without forward or inverse the list method of the same name is given (error
// 340 when there is none). A list name gives the entry's code. Messages go to
// the log only.
pe_method* pe_method_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup);
pe_method* pe_method_new_methlist(const pe_method_def* entry, pe_err* err);
pe_method* pe_method_from_wkt_errext(const char* text, pe_err* err);
pe_method* pe_method_from_string_errext(const char* text, pe_err* err);
// Text always names a list entry: 305 for a name in no list.
pe_method* pe_method_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
// Drops the alias name: the copy is the method of the stored name again.
pe_method* pe_method_clone(const pe_method* method);
void pe_method_free(pe_method* method);
// Same functions and loosely equal names; "HARN" and "NADCON" count as one.
int pe_method_equal(const pe_method* a, const pe_method* b);
int pe_method_to_string(const pe_method* method, const char* dialect, int options, int size, char* out);
int pe_method_to_wkt(const pe_method* method, const char* dialect, int options, int size, char* out);
// -1 for anything that is not a method.
int pe_method_code(const pe_method* method);
void pe_method_set_code(pe_method* method, int code, const char* authority_name, const char* authority_version);
// Gives a method whose name is in the list that entry's code and authority.
void pe_method_code_from_list(pe_method* method);

// 1 when the 16 parameter objects suit the method of `code` (330 for a null
// array, 350 for an unknown code; a code of 0 or less accepts anything).
int pe_method_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err);

// The object's own function, else its list entry's (by code), else null.
pe_opaque_hook pe_method_forward(const pe_method* method);
pe_opaque_hook pe_method_inverse(const pe_method* method);
pe_opaque_hook pe_method_setup_hook(const pe_method* method);
pe_opaque_hook pe_method_cleanup_hook(const pe_method* method);
// Only the list entry has one: whether the grid data are present.
pe_opaque_hook pe_method_available_hook(const pe_method* method);

// Methods from list entries (215 and 305 when none matches).
pe_method* pe_methlist_method_from_code(int code, pe_err* err);
pe_method* pe_methlist_method_from_name(const char* name, pe_err* err);
