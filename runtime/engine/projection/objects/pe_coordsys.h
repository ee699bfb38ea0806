#pragma once

#include "projection/core/pe_object.h"
#include "projection/core/pe_tokenizer.h"

// A horizontal coordinate system held as a plain object: a geographic or a
// projected system, reached through its own kind's operations.

// The clone of either kind; null for anything else.
pe_object* pe_coordsys_clone(const pe_object* coordsys);
// Whether the keyword names a horizontal system ("geogcs" or "projcs").
bool pe_coordsys_keyword(const char* keyword);
// Reads the GEOGCS or PROJCS at `start` (no dialect).
pe_object* pe_coordsys_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err);
