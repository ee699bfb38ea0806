/*
 * Makes, reads, compares and writes methods by running the shared method-family templates with one
 * traits struct, Method_kind. Control goes both ways: a function here calls a template, which
 * comes back through the traits to the list constructor, the lookup by name or the set-code step.
 * The code stored in a record is its link to the method list, so a record without functions of its
 * own has its hooks looked up by that code on each request.
 */
#include "projection/objects/pe_method.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_method_family.h"
#include "projection/objects/pe_parameter_slots.h"

namespace {

// The templates reach the method list and the constructors only through these members.
// new_from_list makes a bare list object, while from_name goes through the list function, which
// also sets the status to PE_STATUS_STRING and reports error 305 for an unknown name.
struct Method_kind
{
    using Record = pe_method;
    using Entry = pe_method_def;
    static constexpr int kind = PE_TYPE_METHOD;
    static constexpr const char* keyword = "method";
    static constexpr const char* upper_keyword = "METHOD";
    static constexpr const char* reader = "pe_method_from_tokens";
    static constexpr const char* list_constructor = "pe_method_new_methlist";
    static constexpr int unknown_code_error = 215;
    static constexpr const char* from_code_function = "pe_methlist_method_from_code";
    static constexpr int unknown_name_error = 305;
    static constexpr const char* from_name_function = "pe_methlist_method_from_name";
    static const Entry* by_code(int code) { return pe_methlist_entry_by_code(code); }
    static const Entry* by_name(const char* name) { return pe_methlist_entry_by_name(name); }
    static Record* new_from_list(const Entry* entry, pe_err* err) { return pe_method_new_methlist(entry, err); }
    static Record* from_name(const char* name, pe_err* err) { return pe_methlist_method_from_name(name, err); }
    static void set_code_from_list(Record* record) { pe_method_code_from_list(record); }
};

// Tests one order only, HARN first and NADCON second, so pe_method_equal calls it twice with the
// names swapped.
bool is_grid_pair(const char* a, const char* b)
{
    return pe_name_compare_loose(a, "HARN", -1) == 0 && pe_name_compare_loose(b, "NADCON", -1) == 0;
}

} // namespace

pe_method* pe_method_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup)
{
    bool fresh = false;
    // Both forward and inverse must be given for a new record to be made. With only one of them
    // the template looks the name up in the list, and the result is the list object or null.
    pe_method* method = pe_method_family_new<Method_kind>(
        name, forward != nullptr && inverse != nullptr, "pe_method_new_extended", fresh);
    // A list object is left without stored functions, so none of the four arguments is kept for it
    // and its hooks go on coming from the entry.
    if (fresh) {
        method->forward = forward;
        method->inverse = inverse;
        method->setup = setup;
        method->cleanup = cleanup;
    }
    return method;
}

// A null entry gives null with err cleared and no error reported.
pe_method* pe_method_new_methlist(const pe_method_def* entry, pe_err* err)
{
    return pe_method_family_new_from_list<Method_kind>(entry, err);
}

pe_method* pe_method_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_method>(text, { "method" }, pe_method_from_tokens, "pe_method_from_wkt_errext", err);
}

pe_method* pe_method_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_method>(
        text, PE_TYPE_METHOD, pe_method_from_wkt_errext, "pe_method_from_string_errext", err);
}

pe_method* pe_method_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_method_family_from_tokens<Method_kind>(tokens, start, next, err);
}

pe_method* pe_method_clone(const pe_method* method)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return nullptr;
    // The constructor decides again between list object and fresh record. A source without
    // functions is therefore found by its stored name, and a name in no list makes the clone null.
    // The source's header, authority and display name are then laid over the copy.
    pe_method* copy = pe_method_family_clone_tail(
        pe_method_new_extended(method->name, method->forward, method->inverse, method->setup, method->cleanup), method);
    // The copy is the method of the stored name again.
    if (copy != nullptr)
        copy->alias_name[0] = '\0';
    return copy;
}

void pe_method_free(pe_method* method)
{
    pe_method_family_free<Method_kind>(method);
}

int pe_method_equal(const pe_method* a, const pe_method* b)
{
    // The stored pointers are compared, not the hooks they resolve to. A list method, whose
    // pointers are null, thus differs from one that carries the same functions itself. Setup,
    // cleanup and the code play no part.
    if (!pe_method_family_same_functions<Method_kind>(a, b))
        return 0;
    // A HARN and a NADCON transformation with equal parameters move points
    // alike.
    return pe_name_compare_loose(a->name, b->name, -1) == 0 || is_grid_pair(a->name, b->name)
            || is_grid_pair(b->name, a->name)
        ? 1
        : 0;
}

int pe_method_to_string(const pe_method* method, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(method, dialect, options, size, out, pe_method_to_wkt);
}

int pe_method_to_wkt(const pe_method* method, const char* dialect, int options, int size, char* out)
{
    return pe_method_family_to_wkt<Method_kind>(method, dialect, options, size, out);
}

int pe_method_code(const pe_method* method)
{
    return pe_object_is(method, PE_TYPE_METHOD) ? method->code : -1;
}

// For a method without functions of its own, a new code also changes which list entry supplies its
// hooks. The database id is reset to 0.
void pe_method_set_code(pe_method* method, int code, const char* authority_name, const char* authority_version)
{
    if (pe_object_is(method, PE_TYPE_METHOD))
        pe_method_family_set_code(method, code, authority_name, authority_version);
}

// A name in no list leaves the code and authority as they were.
void pe_method_code_from_list(pe_method* method)
{
    pe_method_family_code_from_list<Method_kind>(method);
}

int pe_method_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err)
{
    return pe_parameter_slots_valid(parameters, name, code, Method_kind::by_code, 350, "pe_method_valid", err);
}

pe_opaque_hook pe_method_forward(const pe_method* method)
{
    return pe_method_family_hook<Method_kind, &pe_method::forward, &pe_method_def::forward>(method);
}

pe_opaque_hook pe_method_inverse(const pe_method* method)
{
    return pe_method_family_hook<Method_kind, &pe_method::inverse, &pe_method_def::inverse>(method);
}

// Each hook falls back on its own: a caller's method with a list name and a null setup still gets
// the entry's load function, since its code leads to that entry.
pe_opaque_hook pe_method_setup_hook(const pe_method* method)
{
    return pe_method_family_hook<Method_kind, &pe_method::setup, &pe_method_def::load>(method);
}

pe_opaque_hook pe_method_cleanup_hook(const pe_method* method)
{
    return pe_method_family_hook<Method_kind, &pe_method::cleanup, &pe_method_def::unload>(method);
}

pe_opaque_hook pe_method_available_hook(const pe_method* method)
{
    const pe_method_def* entry
        = pe_object_is(method, PE_TYPE_METHOD) ? pe_methlist_entry_by_code(method->code) : nullptr;
    // The cast only carries the pointer; it must be cast back to its real function type before it
    // is called.
    return entry != nullptr ? reinterpret_cast<pe_opaque_hook>(entry->available) : nullptr;
}

// Marks the result PE_STATUS_CODE, where the lookup by name marks it PE_STATUS_STRING.
pe_method* pe_methlist_method_from_code(int code, pe_err* err)
{
    return pe_method_family_from_code<Method_kind>(code, err);
}

pe_method* pe_methlist_method_from_name(const char* name, pe_err* err)
{
    return pe_method_family_from_name<Method_kind>(name, err);
}
