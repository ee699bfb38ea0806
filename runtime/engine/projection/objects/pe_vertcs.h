#pragma once

#include "projection/objects/pe_hvdatum.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_unit.h"

// A vertical coordinate system: a geodetic or vertical datum, up to 16
// parameters by slot (Vertical_Shift and Direction) and a linear unit, all
// owned.
struct pe_vertcs : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_object* hvdatum; // a pe_datum or a pe_vdatum, never null
    pe_parameter* parameters[PE_PARM_MAX];
    pe_unit* linunit;
};

// Takes over the sub-objects only when it succeeds; parameters is an array
// of 16 pointers by slot.
pe_vertcs* pe_vertcs_new_errext(
    const char* name, pe_object* hvdatum, pe_parameter* const* parameters, pe_unit* linunit, pe_err* err);
pe_vertcs* pe_vertcs_from_string_errext(const char* text, pe_err* err);
pe_vertcs* pe_vertcs_from_wkt_errext(const char* text, pe_err* err);
// A missing Vertical_Shift (447) or Direction (432) is a warning: the
// system is still built.
pe_vertcs* pe_vertcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
pe_vertcs* pe_vertcs_clone(const pe_vertcs* vertcs);
void pe_vertcs_free(pe_vertcs* vertcs);
int pe_vertcs_equal(const pe_vertcs* a, const pe_vertcs* b);
int pe_vertcs_to_string(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out);
int pe_vertcs_to_wkt(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out);
