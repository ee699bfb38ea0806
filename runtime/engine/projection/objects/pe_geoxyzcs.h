#pragma once

#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_unit.h"

// A geocentric coordinate system: Earth-centred X, Y, Z in a linear unit on
// the datum of a geographic system, both owned.
struct pe_geoxyzcs : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_geogcs* geogcs;
    pe_unit* linunit;
};

// Takes over the sub-objects only when it succeeds.
pe_geoxyzcs* pe_geoxyzcs_new_errext(const char* name, pe_geogcs* geogcs, pe_unit* linunit, pe_err* err);
pe_geoxyzcs* pe_geoxyzcs_from_string_errext(const char* text, pe_err* err);
pe_geoxyzcs* pe_geoxyzcs_from_wkt_errext(const char* text, pe_err* err);
pe_geoxyzcs* pe_geoxyzcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_geoxyzcs* pe_geoxyzcs_clone(const pe_geoxyzcs* geoxyzcs);
void pe_geoxyzcs_free(pe_geoxyzcs* geoxyzcs);
int pe_geoxyzcs_equal(const pe_geoxyzcs* a, const pe_geoxyzcs* b);
int pe_geoxyzcs_to_string(const pe_geoxyzcs* geoxyzcs, const char* dialect, int options, int size, char* out);
int pe_geoxyzcs_to_wkt(const pe_geoxyzcs* geoxyzcs, const char* dialect, int options, int size, char* out);
