#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_tokenizer.h"

#include <string>

// Who defines an object, under which code and registry version ("EPSG" 4326).
// The header's name is the authority's name; its header code stays -1.
struct pe_authority : pe_object
{
    int authcode; // > 0
    char authver[PE_VERSION_LEN];
};

pe_authority* pe_authority_new_errext(const char* name, int authcode, const char* authver, pe_err* err);
pe_authority* pe_authority_from_string_errext(const char* text, pe_err* err);
pe_authority* pe_authority_from_wkt_errext(const char* text, pe_err* err);
pe_authority* pe_authority_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_authority* pe_authority_clone(const pe_authority* authority);
void pe_authority_free(pe_authority* authority);
int pe_authority_equal(const pe_authority* a, const pe_authority* b);
int pe_authority_to_string(const pe_authority* authority, const char* dialect, int options, int size, char* out);
int pe_authority_to_wkt(const pe_authority* authority, int options, int size, char* out);
// The nested AUTHORITY[...] of other kinds' writers (empty for null).
std::string pe_authority_write(const pe_authority* authority, int options);
char* pe_authority_name(const pe_authority* authority, char* out);
int pe_authority_code(const pe_authority* authority);
