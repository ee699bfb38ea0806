#pragma once

#include "projection/lists/pe_coef_setup.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_vertcs.h"
#include "projection/objects/pe_vtmethod.h"

// A vertical transformation: converts heights from `vertcs1` to `vertcs2`
// with a vtmethod and up to 16 parameters by slot; methods that depend on
// the position also name the horizontal system (geographic or projected)
// the positions are in. All owned, with the coefficient block of the
// vtmethod.
struct pe_verttran : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_object* coordsys; // a pe_geogcs or a pe_projcs, or null
    pe_vertcs* vertcs1;
    pe_vertcs* vertcs2;
    pe_vtmethod* vtmethod;
    pe_parameter* parameters[PE_PARM_MAX];
    pe_coef_setup setup;
};

// Takes over what it is given only when it succeeds; coordsys may be null.
// 312 when the vtmethod needs another kind of horizontal system.
pe_verttran* pe_verttran_new_errext(const char* name, pe_object* coordsys, pe_vertcs* vertcs1, pe_vertcs* vertcs2,
    pe_vtmethod* vtmethod, pe_parameter* const* parameters, pe_err* err);
pe_verttran* pe_verttran_from_string_errext(const char* text, pe_err* err);
pe_verttran* pe_verttran_from_wkt_errext(const char* text, pe_err* err);
pe_verttran* pe_verttran_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
// The copy starts with no coefficient block (state 0).
pe_verttran* pe_verttran_clone(const pe_verttran* verttran);
void pe_verttran_free(pe_verttran* verttran);
int pe_verttran_equal(const pe_verttran* a, const pe_verttran* b);
int pe_verttran_to_string(const pe_verttran* verttran, const char* dialect, int options, int size, char* out);
int pe_verttran_to_wkt(const pe_verttran* verttran, const char* dialect, int options, int size, char* out);

// Null for anything that is not a vertical transformation.
pe_object* pe_verttran_coordsys(const pe_verttran* verttran);
pe_vertcs* pe_verttran_vertcs1(const pe_verttran* verttran);
pe_vertcs* pe_verttran_vertcs2(const pe_verttran* verttran);
pe_vtmethod* pe_verttran_vtmethod(const pe_verttran* verttran);
pe_parameter* const* pe_verttran_parameters(const pe_verttran* verttran);
pe_metadata* pe_verttran_metadata(const pe_verttran* verttran);

// Prepares the vtmethod's block once, like pe_geogtran_setup: the grid the
// slot-15 parameter names, read whole with flag 1 (callers pass 1 when that
// parameter's value is 0) or kept open with 0; a VTGridFile takes its
// interpolation type from slot 12, the others their default. 1 ready or not
// needed, 0 not ready. Safe from many threads at once.
int pe_verttran_setup(pe_verttran* verttran, int flag);
// The vtmethod's clean-up and the block freed, state 0. Free does it; call
// it only while no other thread uses the transformation.
void pe_verttran_release(pe_verttran* verttran);
