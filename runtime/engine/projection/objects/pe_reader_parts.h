#pragma once

#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_reader_outcome.h"
#include "projection/objects/pe_unit.h"

// Sub-objects that several kinds read alike, each into its slot as
// pe_reader_outcome::take_once reads it.

// A GEOGCS, 406 when it comes twice.
int pe_reader_take_geogcs(pe_reader_outcome& outcome, pe_geogcs*& slot, const pe_token_list* tokens,
    const char* dialect, int index, int* after);

// A linear unit is read under LINUNIT or UNIT, 409 when it comes twice.
bool pe_reader_is_linunit(const char* keyword);
int pe_reader_take_linunit(pe_reader_outcome& outcome, pe_unit*& slot, const pe_token_list* tokens, const char* dialect,
    int index, int* after);
