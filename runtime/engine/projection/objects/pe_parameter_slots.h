#pragma once

#include "projection/objects/pe_parameter.h"

#include <string>
#include <vector>

// The 16 parameter slots of a coordinate system or transformation: an owned
// parameter or null in each.

// A new record takes the slots as they stand (ownership passes with them).
void pe_parameter_slots_take(pe_parameter** to, pe_parameter* const* from);
// Clones each filled slot into `to`; false (and `to` all null) when one
// clone fails.
bool pe_parameter_slots_clone(pe_parameter* const* from, pe_parameter** to);
// Frees every filled slot and empties it.
void pe_parameter_slots_free(pe_parameter** slots);
// Every slot pair agrees: both empty, or equal parameters.
bool pe_parameter_slots_equal(const pe_parameter* const* a, const pe_parameter* const* b);
// Each filled slot's text, in slot order.
void pe_parameter_slots_write(
    const pe_parameter* const* slots, const char* dialect, int options, std::vector<std::string>& parts);
// The slot values, 0 for an empty slot.
void pe_parameter_slots_values(const pe_parameter* const* slots, double* values);
