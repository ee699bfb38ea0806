/*
 * Works a method's parameter array from lists of codes: one routine fills the slots the codes map
 * to, the other reports the slots still empty. Both find the slot through the parameter list, so
 * array positions follow the list and not the order of the codes. The three small functions at the
 * end give fixed answers for methods that have nothing to store or check.
 */
#include "projection/transformations/pe_method_parameters.h"

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/lists/pe_method_slots.h"

namespace {

constexpr int missing_parameter = 347;

} // namespace

int pe_method_parameters_store(pe_parameter** parameters, const int* codes, int count)
{
    if (parameters == nullptr)
        return 0;
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        const int slot = pe_parmlist_slot_by_code(codes[i]);
        pe_parameter* parameter = slot >= 0 ? pe_parmlist_parameter_from_code(codes[i], nullptr) : nullptr;
        if (parameter == nullptr)
            continue;
        // The old object is freed before it is replaced, so the slots must hold null or owned
        // objects on entry.
        pe_parameter_free(parameters[slot]);
        parameters[slot] = parameter;
        ++stored;
    }
    return stored;
}

int pe_method_parameters_require(
    pe_parameter* const* parameters, const int* codes, int count, const char* name, pe_err* err)
{
    int valid = 1;
    for (int i = 0; i < count; ++i) {
        const pe_parameter_def* entry = pe_parmlist_entry_by_code(codes[i]);
        // A code the list does not know is passed over; a null array makes each known code count
        // as missing.
        if (entry == nullptr || (parameters != nullptr && parameters[entry->slot] != nullptr))
            continue;
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, missing_parameter, name, 's', entry->name);
        valid = 0;
    }
    return valid;
}

int pe_method_no_parameters(pe_parameter**)
{
    return 0;
}

int pe_method_always_valid(pe_parameter* const*, const char*, pe_err*)
{
    return 1;
}

int pe_method_always_available(pe_parameter* const*)
{
    return 1;
}
