#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_tokenizer.h"

#include <string>

// A 16-bit text shown to users instead of an object's technical name.
struct pe_dispname : pe_object
{
    char16_t text[PE_NAME_LEN];
};

pe_dispname* pe_dispname_new_errext(const char16_t* text, pe_err* err);
pe_dispname* pe_dispname_from_string_errext(const char* text, pe_err* err);
pe_dispname* pe_dispname_from_wkt_errext(const char* text, pe_err* err);
pe_dispname* pe_dispname_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_dispname* pe_dispname_clone(const pe_dispname* dispname);
void pe_dispname_free(pe_dispname* dispname);
int pe_dispname_equal(const pe_dispname* a, const pe_dispname* b);
int pe_dispname_to_string(const pe_dispname* dispname, const char* dialect, int options, int size, char* out);
int pe_dispname_to_wkt(const pe_dispname* dispname, int options, int size, char* out);
// The nested DISPNAME[...] of other kinds' writers (empty for null).
std::string pe_dispname_write(const pe_dispname* dispname, int options);
// Copies the text into out (80 units); empty for anything else.
char16_t* pe_dispname_text(const pe_dispname* dispname, char16_t* out);
