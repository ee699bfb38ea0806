#pragma once

#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_dispname.h"

// The reference ellipsoid: a semi-major axis and the flattening f itself (0
// for a sphere). Text holds the inverse flattening; the rest of the engine
// takes the eccentricity squared (2 - f)·f.
struct pe_spheroid : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    double axis;       // > 0
    double flattening; // 0 <= f <= 1
};

pe_spheroid* pe_spheroid_new_errext(const char* name, double axis, double flattening, pe_err* err);
pe_spheroid* pe_spheroid_from_wkt_errext(const char* text, pe_err* err);
pe_spheroid* pe_spheroid_from_string_errext(const char* text, pe_err* err);
pe_spheroid* pe_spheroid_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
pe_spheroid* pe_spheroid_clone(const pe_spheroid* spheroid);
void pe_spheroid_free(pe_spheroid* spheroid);
int pe_spheroid_equal(const pe_spheroid* a, const pe_spheroid* b);
int pe_spheroid_to_string(const pe_spheroid* spheroid, const char* dialect, int options, int size, char* out);
int pe_spheroid_to_wkt(const pe_spheroid* spheroid, const char* dialect, int options, int size, char* out);

// 1.0, 0 and 0 for anything that is not a spheroid.
double pe_spheroid_axis(const pe_spheroid* spheroid);
double pe_spheroid_flattening(const pe_spheroid* spheroid);
double pe_spheroid_e2(const pe_spheroid* spheroid);
