#pragma once

#include "projection/lists/pe_coef_setup.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_method.h"
#include "projection/objects/pe_parameter.h"

// A geographic transformation: moves coordinates from `geogcs1` to
// `geogcs2` (or back) with a method and up to 16 parameters by slot, all
// owned, and the coefficient block its method prepares.
struct pe_geogtran : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_geogcs* geogcs1;
    pe_geogcs* geogcs2;
    pe_method* method;
    pe_parameter* parameters[PE_PARM_MAX];
    pe_coef_setup setup;
};

// Takes over the systems, method and parameters only when it succeeds;
// parameters is an array of 16 pointers by slot.
pe_geogtran* pe_geogtran_new_errext(const char* name, pe_geogcs* geogcs1, pe_geogcs* geogcs2, pe_method* method,
    pe_parameter* const* parameters, pe_err* err);
pe_geogtran* pe_geogtran_from_string_errext(const char* text, pe_err* err);
pe_geogtran* pe_geogtran_from_wkt_errext(const char* text, pe_err* err);
pe_geogtran* pe_geogtran_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
// The copy starts with no coefficient block (state 0).
pe_geogtran* pe_geogtran_clone(const pe_geogtran* geogtran);
void pe_geogtran_free(pe_geogtran* geogtran);
// Parameters, names, both systems in order and the methods; authority,
// display name, metadata, code and alias play no part.
int pe_geogtran_equal(const pe_geogtran* a, const pe_geogtran* b);
int pe_geogtran_to_string(const pe_geogtran* geogtran, const char* dialect, int options, int size, char* out);
int pe_geogtran_to_wkt(const pe_geogtran* geogtran, const char* dialect, int options, int size, char* out);

// -1 (or null) for anything that is not a geographic transformation.
int pe_geogtran_code(const pe_geogtran* geogtran);
pe_method* pe_geogtran_method(const pe_geogtran* geogtran);
pe_parameter* const* pe_geogtran_parameters(const pe_geogtran* geogtran);
pe_geogcs* pe_geogtran_geogcs1(const pe_geogtran* geogtran);
pe_geogcs* pe_geogtran_geogcs2(const pe_geogtran* geogtran);
pe_metadata* pe_geogtran_metadata(const pe_geogtran* geogtran);

// Prepares the method's block once (see pe_coef_setup): 1 ready or not
// needed, 0 not ready. Safe from many threads at once.
int pe_geogtran_setup(pe_geogtran* geogtran, int flag);
// The method's clean-up and the block freed, state 0. Free does it; call it
// only while no other thread uses the transformation.
void pe_geogtran_release(pe_geogtran* geogtran);
// Whether the method can run (grid data present); 1 when its list entry has
// no check.
int pe_geogtran_available(const pe_geogtran* geogtran);
