/*
 * Binds the shared method family templates to one kind of record. The traits struct supplies the
 * type, keywords, error codes and list lookups, and most functions only instantiate a template
 * with it. What is handled here is the pair of function pointers: they come from the caller or
 * from a list entry, and a clone passes them on through the constructor.
 */
#include "projection/objects/pe_htmethod.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_method_family.h"

namespace {

// Holds no state; the templates reach everything through its static members. The last ones lead
// back to the public functions of this kind, so a record that a template makes through
// new_from_list also receives its entry's functions.
struct Htmethod_kind
{
    using Record = pe_htmethod;
    using Entry = pe_htmethod_def;
    static constexpr int kind = PE_TYPE_HTMETHOD;
    static constexpr const char* keyword = "htmethod";
    static constexpr const char* upper_keyword = "HTMETHOD";
    static constexpr const char* reader = "pe_htmethod_from_tokens";
    static constexpr const char* list_constructor = "pe_htmethod_new_htmethlist";
    // A failed lookup by code and one by name carry different error codes and function names, so a
    // report tells which was tried.
    static constexpr int unknown_code_error = 216;
    static constexpr const char* from_code_function = "pe_htmethlist_htmethod_from_code";
    static constexpr int unknown_name_error = 306;
    static constexpr const char* from_name_function = "pe_htmethlist_htmethod_from_name";
    static const Entry* by_code(int code) { return pe_htmethlist_entry_by_code(code); }
    static const Entry* by_name(const char* name) { return pe_htmethlist_entry_by_name(name); }
    static Record* new_from_list(const Entry* entry, pe_err* err) { return pe_htmethod_new_htmethlist(entry, err); }
    static Record* from_name(const char* name, pe_err* err) { return pe_htmethlist_htmethod_from_name(name, err); }
    static void set_code_from_list(Record* record) { pe_htmethod_set_code_from_list(record); }
};

} // namespace

pe_htmethod* pe_htmethod_new_errext(const char* name, pe_opaque_hook forward, pe_opaque_hook inverse)
{
    bool fresh = false;
    // One function alone counts as none: forward without inverse falls back to the list entry of
    // that name.
    pe_htmethod* htmethod = pe_method_family_new<Htmethod_kind>(
        name, forward != nullptr && inverse != nullptr, "pe_htmethod_new_errext", fresh);
    // Set only for a newly made record that still needs the caller's functions. A list record
    // keeps its own, and a null result is never dereferenced because the flag starts false.
    if (fresh) {
        htmethod->forward = forward;
        htmethod->inverse = inverse;
    }
    return htmethod;
}

pe_htmethod* pe_htmethod_new_htmethlist(const pe_htmethod_def* entry, pe_err* err)
{
    // Unlike the other two kinds, an htmethod carries its entry's functions.
    pe_htmethod* htmethod = pe_method_family_new_from_list<Htmethod_kind>(entry, err);
    // The entry is read only once a record exists. Its typed functions are stored under the opaque
    // type and must be cast back before being called.
    if (htmethod != nullptr) {
        htmethod->forward = reinterpret_cast<pe_opaque_hook>(entry->forward);
        htmethod->inverse = reinterpret_cast<pe_opaque_hook>(entry->inverse);
    }
    return htmethod;
}

pe_htmethod* pe_htmethod_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_htmethod>(
        text, { "htmethod" }, pe_htmethod_from_tokens, "pe_htmethod_from_wkt_errext", err);
}

pe_htmethod* pe_htmethod_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_htmethod>(
        text, PE_TYPE_HTMETHOD, pe_htmethod_from_wkt_errext, "pe_htmethod_from_string_errext", err);
}

pe_htmethod* pe_htmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_method_family_from_tokens<Htmethod_kind>(tokens, start, next, err);
}

pe_htmethod* pe_htmethod_clone(const pe_htmethod* htmethod)
{
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return nullptr;
    // With both functions present the constructor does not need the list, so a caller's own
    // functions survive cloning. If either is null, the name is looked up again.
    return pe_method_family_clone_tail(
        pe_htmethod_new_errext(htmethod->name, htmethod->forward, htmethod->inverse), htmethod);
}

void pe_htmethod_free(pe_htmethod* htmethod)
{
    pe_method_family_free<Htmethod_kind>(htmethod);
}

int pe_htmethod_equal(const pe_htmethod* a, const pe_htmethod* b)
{
    // The template must come first: the names are read through a and b only after it has answered
    // true.
    return pe_method_family_same_functions<Htmethod_kind>(a, b) && pe_name_compare_loose(a->name, b->name, -1) == 0 ? 1
                                                                                                                    : 0;
}

int pe_htmethod_to_string(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(htmethod, dialect, options, size, out, pe_htmethod_to_wkt);
}

int pe_htmethod_to_wkt(const pe_htmethod* htmethod, const char* dialect, int options, int size, char* out)
{
    return pe_method_family_to_wkt<Htmethod_kind>(htmethod, dialect, options, size, out);
}

void pe_htmethod_set_code(pe_htmethod* htmethod, int code, const char* authority_name, const char* authority_version)
{
    // The kind is checked here because this template is not given the traits and so cannot know
    // which kind to expect.
    if (pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        pe_method_family_set_code(htmethod, code, authority_name, authority_version);
}

void pe_htmethod_set_code_from_list(pe_htmethod* htmethod)
{
    pe_method_family_code_from_list<Htmethod_kind>(htmethod);
}

pe_htmethod* pe_htmethlist_htmethod_from_code(int code, pe_err* err)
{
    return pe_method_family_from_code<Htmethod_kind>(code, err);
}

pe_htmethod* pe_htmethlist_htmethod_from_name(const char* name, pe_err* err)
{
    return pe_method_family_from_name<Htmethod_kind>(name, err);
}
