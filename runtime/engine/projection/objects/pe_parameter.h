#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

struct pe_parameter_def;

// A named number held in one of the 16 parameter slots of a coordinate
// system or transformation, in the units of its holder.
struct pe_parameter : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    double value;
};

constexpr int PE_PARM_MAX = 16;

pe_parameter* pe_parameter_new_errext(const char* name, double value, pe_err* err);
pe_parameter* pe_parameter_new_parmlist(const pe_parameter_def* entry, double value, pe_err* err);
pe_parameter* pe_parameter_from_wkt_errext(const char* text, pe_err* err);
pe_parameter* pe_parameter_from_string_errext(const char* text, pe_err* err);
pe_parameter* pe_parameter_from_tokens(
    const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_parameter* pe_parameter_clone(const pe_parameter* parameter);
void pe_parameter_free(pe_parameter* parameter);
// Values match within the closeness test and names compare loosely; two
// "Dataset_" names are equal when their file names (after the last "/")
// are.
int pe_parameter_equal(const pe_parameter* a, const pe_parameter* b);
int pe_parameter_to_string(const pe_parameter* parameter, const char* dialect, int options, int size, char* out);
int pe_parameter_to_wkt(const pe_parameter* parameter, const char* dialect, int options, int size, char* out);
char* pe_parameter_name(const pe_parameter* parameter, char* out);
// 0 for anything that is not a parameter.
double pe_parameter_value(const pe_parameter* parameter);
// 1 when stored; 0 for a non-parameter.
int pe_parameter_set_value(pe_parameter* parameter, double value);
void pe_parameter_set_code_authority(
    pe_parameter* parameter, int code, const char* authority_name, const char* authority_version);
// The code and authority of the list entry with the same whole name.
void pe_parameter_set_code_from_list(pe_parameter* parameter);

// Parameters from list entries: by code with the entry's default (status
// CODE), or with a given value (status STRING); 218 when no entry has the
// code.
pe_parameter* pe_parmlist_parameter_from_code(int code, pe_err* err);
pe_parameter* pe_parmlist_parameter_from_code_value(int code, pe_err* err, double value);
