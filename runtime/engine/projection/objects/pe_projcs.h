#pragma once

#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projection.h"

#include <atomic>
#include <mutex>

constexpr int PE_SETUP_FAILED = -1;
constexpr int PE_SETUP_NOT_RUN = 0;
constexpr int PE_SETUP_READY = 1;
constexpr int PE_SETUP_NOT_NEEDED = 2;

// A projected coordinate system: a geographic system, a projection, up to 16
// parameters by slot and a linear unit (metres per unit), all owned; and the
// method's coefficient block, prepared once on first use.
struct pe_projcs : pe_object
{
    pe_authority* authority;
    pe_dispname* dispname;
    pe_metadata* metadata;
    pe_geogcs* geogcs;
    pe_projection* projection;
    pe_parameter* parameters[PE_PARM_MAX];
    pe_unit* linunit;
    pe_coef_block* coef_block;
    // Threads share one system through the spatial reference: the block is
    // written under the lock, and a thread that reads a non-zero state
    // (acquire) sees the finished block.
    std::atomic<std::int32_t> setup_state;
    std::mutex setup_lock;
};

// Takes over the sub-objects only when it succeeds; parameters is an array
// of 16 pointers by slot.
pe_projcs* pe_projcs_new_errext(const char* name, pe_geogcs* geogcs, pe_projection* projection,
    pe_parameter* const* parameters, pe_unit* linunit, pe_err* err);
// The string entry, then the national-grid scale factor repair.
pe_projcs* pe_projcs_from_string_errext(const char* text, const char* dialect, pe_err* err);
pe_projcs* pe_projcs_from_wkt_errext(const char* text, const char* dialect, pe_err* err);
pe_projcs* pe_projcs_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err);
// "British_National_Grid" written with 0.999601272 gets 0.9996012717 when
// everything else says it is that grid.
void pe_projcs_fix_scale_factor(pe_projcs* projcs);
// The copy starts with no coefficient block (state 0).
pe_projcs* pe_projcs_clone(const pe_projcs* projcs);
void pe_projcs_free(pe_projcs* projcs);
int pe_projcs_equal(const pe_projcs* a, const pe_projcs* b);
// Equality without the two systems' own names.
int pe_projcs_equivalent(const pe_projcs* a, const pe_projcs* b);
int pe_projcs_to_string(const pe_projcs* projcs, const char* dialect, int options, int size, char* out);
int pe_projcs_to_wkt(const pe_projcs* projcs, const char* dialect, int options, int size, char* out);
char* pe_projcs_name(const pe_projcs* projcs, char* out);
pe_geogcs* pe_projcs_geogcs(const pe_projcs* projcs);
pe_projection* pe_projcs_projection(const pe_projcs* projcs);
pe_unit* pe_projcs_linunit(const pe_projcs* projcs);
int pe_is_projcs(const void* object);
