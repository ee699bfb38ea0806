#pragma once

#include "projection/objects/pe_dispname.h"

// A named list of 1 to 16 numbers (the coefficients of the horizontal
// transformation methods, for example).
struct pe_array : pe_object
{
    pe_dispname* dispname;
    int num_values;
    double values[16]; // from num_values on 0
};

pe_array* pe_array_new_errext(const char* name, int num_values, const double* values, pe_err* err);
pe_array* pe_array_from_string_errext(const char* text, pe_err* err);
pe_array* pe_array_from_wkt_errext(const char* text, pe_err* err);
pe_array* pe_array_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_array* pe_array_clone(const pe_array* array);
void pe_array_free(pe_array* array);
int pe_array_equal(const pe_array* a, const pe_array* b);
int pe_array_to_string(const pe_array* array, const char* dialect, int options, int size, char* out);
int pe_array_to_wkt(const pe_array* array, int options, int size, char* out);
