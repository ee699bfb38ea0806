/*
 * Defines the vtmethod, the named algorithm behind a vertical transformation, as a thin layer over
 * the method-family templates. Vtmethod_kind tells those templates which record, list, keyword and
 * error codes to use, and most functions here only pass it on. A vtmethod made from the list keeps
 * null hooks; the four hook functions look at the object first and then at the list entry with its
 * code. Vertical transformations use the same code to check their parameters and their horizontal
 * system.
 */
#include "projection/objects/pe_vtmethod.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_method_family.h"
#include "projection/objects/pe_parameter_slots.h"

namespace {

struct Vtmethod_kind
{
    using Record = pe_vtmethod;
    using Entry = pe_vtmethod_def;
    // These constants are what the shared templates need to know of this kind: its type, its
    // keyword in both cases, and the function names and error codes for messages, 222 for an
    // unknown code and 307 for an unknown name.
    static constexpr int kind = PE_TYPE_VTMETHOD;
    static constexpr const char* keyword = "vtmethod";
    static constexpr const char* upper_keyword = "VTMETHOD";
    static constexpr const char* reader = "pe_vtmethod_from_tokens";
    static constexpr const char* list_constructor = "pe_vtmethod_new_vtmethlist";
    static constexpr int unknown_code_error = 222;
    static constexpr const char* from_code_function = "pe_vtmethlist_vtmethod_from_code";
    static constexpr int unknown_name_error = 307;
    static constexpr const char* from_name_function = "pe_vtmethlist_vtmethod_from_name";
    // Forwarders to the vtmethod list and to the public functions of this file, so that a template
    // can reach them through the type alone.
    static const Entry* by_code(int code) { return pe_vtmethlist_entry_by_code(code); }
    static const Entry* by_name(const char* name) { return pe_vtmethlist_entry_by_name(name); }
    static Record* new_from_list(const Entry* entry, pe_err* err) { return pe_vtmethod_new_vtmethlist(entry, err); }
    static Record* from_name(const char* name, pe_err* err) { return pe_vtmethlist_vtmethod_from_name(name, err); }
    static void set_code_from_list(Record* record) { pe_vtmethod_set_code_from_list(record); }
};

} // namespace

pe_vtmethod* pe_vtmethod_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup)
{
    // Stays false when the result comes from the list instead of being a new record for these
    // hooks.
    bool fresh = false;
    pe_vtmethod* vtmethod = pe_method_family_new<Vtmethod_kind>(
        name, forward != nullptr && inverse != nullptr, "pe_vtmethod_new_extended", fresh);
    // Hooks are stored only in a fresh record. With forward given but inverse null, the list
    // vtmethod of that name is returned and all four arguments are dropped. The test also keeps
    // the stores away from a null result, as for a name the list does not have.
    if (fresh) {
        vtmethod->forward = forward;
        vtmethod->inverse = inverse;
        vtmethod->setup = setup;
        vtmethod->cleanup = cleanup;
    }
    return vtmethod;
}

pe_vtmethod* pe_vtmethod_new_vtmethlist(const pe_vtmethod_def* entry, pe_err* err)
{
    return pe_method_family_new_from_list<Vtmethod_kind>(entry, err);
}

pe_vtmethod* pe_vtmethod_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_vtmethod>(
        text, { "vtmethod" }, pe_vtmethod_from_tokens, "pe_vtmethod_from_wkt_errext", err);
}

pe_vtmethod* pe_vtmethod_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_vtmethod>(
        text, PE_TYPE_VTMETHOD, pe_vtmethod_from_wkt_errext, "pe_vtmethod_from_string_errext", err);
}

pe_vtmethod* pe_vtmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_method_family_from_tokens<Vtmethod_kind>(tokens, start, next, err);
}

// Goes back through pe_vtmethod_new_extended. An object with its own forward and inverse gets a
// fresh record with the same hooks; one from the list has null hooks and is found again by its
// name.
pe_vtmethod* pe_vtmethod_clone(const pe_vtmethod* vtmethod)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return nullptr;
    // The raw fields are passed, not the results of the hook functions below: those fall back to
    // the list entry, and its functions would then become the copy's own.
    return pe_method_family_clone_tail(pe_vtmethod_new_extended(vtmethod->name, vtmethod->forward, vtmethod->inverse,
                                           vtmethod->setup, vtmethod->cleanup),
        vtmethod);
}

void pe_vtmethod_free(pe_vtmethod* vtmethod)
{
    pe_method_family_free<Vtmethod_kind>(vtmethod);
}

int pe_vtmethod_equal(const pe_vtmethod* a, const pe_vtmethod* b)
{
    return pe_method_family_same_functions<Vtmethod_kind>(a, b) && pe_name_compare_loose(a->name, b->name, -1) == 0 ? 1
                                                                                                                    : 0;
}

int pe_vtmethod_to_string(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(vtmethod, dialect, options, size, out, pe_vtmethod_to_wkt);
}

int pe_vtmethod_to_wkt(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out)
{
    return pe_method_family_to_wkt<Vtmethod_kind>(vtmethod, dialect, options, size, out);
}

void pe_vtmethod_set_code(pe_vtmethod* vtmethod, int code, const char* authority_name, const char* authority_version)
{
    // The kind is tested here because this template, unlike the others, is not given Vtmethod_kind
    // and could not tell which kind to expect.
    if (pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        pe_method_family_set_code(vtmethod, code, authority_name, authority_version);
}

void pe_vtmethod_set_code_from_list(pe_vtmethod* vtmethod)
{
    pe_method_family_code_from_list<Vtmethod_kind>(vtmethod);
}

int pe_vtmethod_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err)
{
    // The by_code lookup supplies the list entry the slots are compared with; 351 is the code for
    // a vtmethod code that is not in the list.
    return pe_parameter_slots_valid(parameters, name, code, Vtmethod_kind::by_code, 351, "pe_vtmethod_valid", err);
}

// This and the next three functions differ only in the pair of members they name: the field in the
// object, which wins when set, and the field in the list entry.
pe_opaque_hook pe_vtmethod_forward(const pe_vtmethod* vtmethod)
{
    return pe_method_family_hook<Vtmethod_kind, &pe_vtmethod::forward, &pe_vtmethod_def::forward>(vtmethod);
}

pe_opaque_hook pe_vtmethod_inverse(const pe_vtmethod* vtmethod)
{
    return pe_method_family_hook<Vtmethod_kind, &pe_vtmethod::inverse, &pe_vtmethod_def::inverse>(vtmethod);
}

pe_opaque_hook pe_vtmethod_setup_hook(const pe_vtmethod* vtmethod)
{
    // The list entry calls this hook load, and the clean-up hook below unload.
    return pe_method_family_hook<Vtmethod_kind, &pe_vtmethod::setup, &pe_vtmethod_def::load>(vtmethod);
}

pe_opaque_hook pe_vtmethod_cleanup_hook(const pe_vtmethod* vtmethod)
{
    return pe_method_family_hook<Vtmethod_kind, &pe_vtmethod::cleanup, &pe_vtmethod_def::unload>(vtmethod);
}

unsigned pe_vtmethod_coordsys_type(const pe_vtmethod* vtmethod)
{
    // A vtmethod whose code matches no list entry gives 0, which pe_verttran_new_errext reads as
    // no demand on the horizontal system.
    const pe_vtmethod_def* entry
        = pe_object_is(vtmethod, PE_TYPE_VTMETHOD) ? pe_vtmethlist_entry_by_code(vtmethod->code) : nullptr;
    return entry != nullptr ? entry->kind : 0;
}

pe_vtmethod* pe_vtmethlist_vtmethod_from_code(int code, pe_err* err)
{
    return pe_method_family_from_code<Vtmethod_kind>(code, err);
}

pe_vtmethod* pe_vtmethlist_vtmethod_from_name(const char* name, pe_err* err)
{
    return pe_method_family_from_name<Vtmethod_kind>(name, err);
}
