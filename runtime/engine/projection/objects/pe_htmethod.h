#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/lists/pe_method_hooks.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

struct pe_htmethod_def;

// The horizontal transformation method of an adjusted coordinate system: a
// named handle on an entry of the htmethod list, whose two functions it
// copies; a caller may supply its own.
struct pe_htmethod : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_opaque_hook forward;
    pe_opaque_hook inverse;
};

// Without forward or inverse the list htmethod of the same name is given (error
// 340 when there is none). A list name gives the entry's code. Messages go to
// the log only.
pe_htmethod* pe_htmethod_new_errext(const char* name, pe_opaque_hook forward, pe_opaque_hook inverse);
pe_htmethod* pe_htmethod_new_htmethlist(const pe_htmethod_def* entry, pe_err* err);
pe_htmethod* pe_htmethod_from_wkt_errext(const char* text, pe_err* err);
pe_htmethod* pe_htmethod_from_string_errext(const char* text, pe_err* err);
// Text always names a list entry: 306 for a name in no list.
pe_htmethod* pe_htmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
// Keeps the alias name the text gave.
pe_htmethod* pe_htmethod_clone(const pe_htmethod* htmethod);
void pe_htmethod_free(pe_htmethod* htmethod);
// Same functions and loosely equal names.
int pe_htmethod_equal(const pe_htmethod* a, const pe_htmethod* b);
int pe_htmethod_to_string(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out);
int pe_htmethod_to_wkt(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out);
void pe_htmethod_set_code(pe_htmethod* htmethod, int code, const char* authority_name, const char* authority_version);
// Gives a htmethod whose name is in the list that entry's code and authority.
void pe_htmethod_set_code_from_list(pe_htmethod* htmethod);

// Htmethods from list entries (216 and 306 when none matches).
pe_htmethod* pe_htmethlist_htmethod_from_code(int code, pe_err* err);
pe_htmethod* pe_htmethlist_htmethod_from_name(const char* name, pe_err* err);
