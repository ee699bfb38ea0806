#pragma once

#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

// The zero meridian of a geographic coordinate system, in degrees from
// Greenwich.
struct pe_primem : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    double longitude; // -180 <= value <= 180
};

pe_primem* pe_primem_new_errext(const char* name, double longitude, pe_err* err);
pe_primem* pe_primem_from_wkt_errext(const char* text, pe_err* err);
pe_primem* pe_primem_from_string_errext(const char* text, pe_err* err);
pe_primem* pe_primem_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_primem* pe_primem_clone(const pe_primem* primem);
void pe_primem_free(pe_primem* primem);
int pe_primem_equal(const pe_primem* a, const pe_primem* b);
int pe_primem_to_string(const pe_primem* primem, const char* dialect, int options, int size, char* out);
int pe_primem_to_wkt(const pe_primem* primem, const char* dialect, int options, int size, char* out);
// 0 for anything that is not a prime meridian.
double pe_primem_longitude(const pe_primem* primem);
