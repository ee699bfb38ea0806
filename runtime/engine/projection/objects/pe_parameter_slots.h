#pragma once

#include "projection/core/pe_errors.h"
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

// Whether the slots suit the list entry of `code` that by_code finds: 330
// for no slots, anything goes for a caller's own method (code 0 or less),
// `unknown_code` for a code in no entry, else the entry's check decides (a
// method not built yet has none and takes any parameters).
template <class Entry>
int pe_parameter_slots_valid(pe_parameter* const* parameters, const char* name, int code, const Entry* (*by_code)(int),
    int unknown_code, const char* function, pe_err* err)
{
    name = name != nullptr ? name : "";
    if (parameters == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 330, function, 's', name);
        return 0;
    }
    if (code <= 0)
        return 1;
    const Entry* entry = by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, unknown_code, function, 's', name);
        return 0;
    }
    return entry->valid != nullptr ? entry->valid(parameters, name, err) : 1;
}
