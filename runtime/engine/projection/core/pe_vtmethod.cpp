/*
 * Builds, reads, copies, compares and writes vertical-transformation method records, most of whose
 * behaviour comes from a built-in list of definitions. A record made from the list gets the
 * entry's name, code, authority and version but none of its functions; those are looked up again
 * through the code whenever a hook is asked for. A record given its own forward and inverse
 * functions keeps them, and they win over the list. Text input runs from string to WKT to tokens
 * and ends in the lookup by name, so a name the list does not know cannot be read.
 */
#include "projection/core/pe_vtmethod.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_kind_ops.h"
#include "projection/core/pe_lists.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_reader_extras.h"
#include "projection/core/pe_reader_support.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_writer.h"

namespace {

constexpr const char* extended_constructor = "pe_vtmethod_new_extended";
constexpr const char* reader = "pe_vtmethod_from_tokens";

pe_vtmethod* allocate(const char* name, const char* function, pe_err* err)
{
    auto* vtmethod = pe_record_allocate<pe_vtmethod>();
    if (vtmethod == nullptr)
        pe_report_no_memory(name, function, err);
    return vtmethod;
}

// Finds the definition by the stored code, not by the name, so changing a record's code also
// changes the hooks and coordinate system type it reports.
const pe_vtmethod_def* entry_of(const pe_vtmethod* vtmethod)
{
    return pe_object_is(vtmethod, PE_TYPE_VTMETHOD) ? pe_vtmethlist_entry_by_code(vtmethod->code) : nullptr;
}

// Picks the record's own hook first and the list's second. Each hook is resolved by itself: a
// record with its own forward function but a null setup still gets the listed load hook when its
// code is in the list. Null means that neither side has one.
template <pe_opaque_hook pe_vtmethod::*Own, pe_opaque_hook pe_vtmethod_def::*Listed>
pe_opaque_hook hook_of(const pe_vtmethod* vtmethod)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return nullptr;
    if (vtmethod->*Own != nullptr)
        return vtmethod->*Own;
    const pe_vtmethod_def* entry = entry_of(vtmethod);
    return entry != nullptr ? entry->*Listed : nullptr;
}

} // namespace

// Both forward and inverse are needed for a custom method. If either is null, the name must be in
// the list and the result is the plain list method: the other function, setup and cleanup are then
// dropped. An unlisted name reports 340 and gives null.
pe_vtmethod* pe_vtmethod_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup)
{
    name = name != nullptr ? name : "";
    pe_name_check(name, extended_constructor, nullptr);
    if (forward == nullptr || inverse == nullptr) {
        const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_name(name);
        if (entry == nullptr) {
            pe_err_arg(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 340, extended_constructor, 's', name);
            return nullptr;
        }
        return pe_vtmethod_new_vtmethlist(entry, nullptr);
    }
    pe_vtmethod* vtmethod = allocate(name, extended_constructor, nullptr);
    if (vtmethod == nullptr)
        return nullptr;
    // The header comes first because the code lookup below checks the record's kind and searches
    // by its name.
    pe_header_init(vtmethod, PE_TYPE_VTMETHOD, name);
    // A custom method whose name is listed takes the listed code too, which lets its null setup or
    // cleanup fall back to the list. An unlisted name is no error here.
    pe_vtmethod_set_code_from_list(vtmethod);
    vtmethod->forward = forward;
    vtmethod->inverse = inverse;
    vtmethod->setup = setup;
    vtmethod->cleanup = cleanup;
    return vtmethod;
}

// A null entry gives null with the error cleared, not set, so callers that need a reason report
// the missing entry themselves before calling.
pe_vtmethod* pe_vtmethod_new_vtmethlist(const pe_vtmethod_def* entry, pe_err* err)
{
    pe_err_clear(err);
    if (entry == nullptr)
        return nullptr;
    pe_vtmethod* vtmethod = allocate(entry->name, "pe_vtmethod_new_vtmethlist", err);
    if (vtmethod == nullptr)
        return nullptr;
    pe_header_init(vtmethod, PE_TYPE_VTMETHOD, entry->name);
    pe_vtmethod_set_code(vtmethod, entry->code, entry->authority, entry->version);
    return vtmethod;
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

// Reads one VTMETHOD from the tokens: the keyword at start, its name right after, then the
// optional extras. The name must sit one level below the keyword and must not be a keyword itself,
// otherwise 465 is reported.
pe_vtmethod* pe_vtmethod_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "vtmethod" }, "vtmethod", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    // The extras hold what the scan collects until a record exists to own it. From here on, each
    // way out must either release them or hand them over.
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 2, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    pe_vtmethod* vtmethod = nullptr;
    char alias[PE_NAME_LEN] = "";
    // The list lookup clears the error on entry, so it runs only after a good scan; after a failed
    // one it would wipe the scan's error.
    if (scanned) {
        char out[PE_NAME_LEN];
        vtmethod = pe_vtmethlist_vtmethod_from_name(
            pe_synonym_to_canonical(PE_TYPE_VTMETHOD, name, nullptr, out, alias), err);
    }
    if (vtmethod == nullptr) {
        extras.release();
        return nullptr;
    }
    // The record carries the list's name, while the synonym found for the name as written is kept
    // apart in alias_name. The buffer starts empty, so it is a valid string even if no synonym is
    // written to it.
    pe_str_copy_n(vtmethod->alias_name, alias, PE_NAME_LEN);
    vtmethod->status = PE_STATUS_STRING;
    // Ownership passes to the record here, and pe_vtmethod_free releases both later.
    vtmethod->authority = extras.authority;
    vtmethod->dispname = extras.dispname;
    return vtmethod;
}

// Passes the stored hooks on, not the resolved ones. A record with a null forward or inverse is
// therefore rebuilt from the list by name, and the clone is null if that name is not listed.
pe_vtmethod* pe_vtmethod_clone(const pe_vtmethod* vtmethod)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return nullptr;
    pe_vtmethod* copy = pe_vtmethod_new_extended(
        vtmethod->name, vtmethod->forward, vtmethod->inverse, vtmethod->setup, vtmethod->cleanup);
    if (copy == nullptr)
        return nullptr;
    pe_header_copy(copy, vtmethod);
    // Authority and display name are cloned because pe_vtmethod_free releases both; sharing the
    // pointers would free them twice.
    copy->authority = pe_authority_clone(vtmethod->authority);
    copy->dispname = pe_dispname_clone(vtmethod->dispname);
    return copy;
}

void pe_vtmethod_free(pe_vtmethod* vtmethod)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return;
    pe_authority_free(vtmethod->authority);
    pe_dispname_free(vtmethod->dispname);
    pe_record_release(vtmethod);
}

// Compares the stored forward and inverse pointers, then the names loosely. Hooks that would come
// from the list are not resolved, and codes, setup and cleanup play no part.
int pe_vtmethod_equal(const pe_vtmethod* a, const pe_vtmethod* b)
{
    if (!pe_object_is(a, PE_TYPE_VTMETHOD) || !pe_object_is(b, PE_TYPE_VTMETHOD) || a->forward != b->forward
        || a->inverse != b->inverse)
        return 0;
    return pe_name_compare_loose(a->name, b->name, -1) == 0 ? 1 : 0;
}

int pe_vtmethod_to_string(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out)
{
    // The XML writer gets PE_BUFFER_MAX in place of a negative size, while the WKT path passes the
    // size on as given.
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(vtmethod, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_vtmethod_to_wkt(vtmethod, dialect, options, size, out);
}

int pe_vtmethod_to_wkt(const pe_vtmethod* vtmethod, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(vtmethod, PE_TYPE_VTMETHOD, size, out))
        return -1;
    std::vector<std::string> parts;
    const int nested = pe_writer_nested_flags(options);
    // The display name is added before the authority, and the parts reach the composer in that
    // order.
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(vtmethod->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_method = const_cast<pe_vtmethod*>(vtmethod);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_method, mutable_method->authority), nested));
    }
    return pe_writer_compose(
        "VTMETHOD", pe_writer_name(vtmethod, PE_TYPE_VTMETHOD, dialect, options), parts, options, size, out);
}

// Replaces the whole identity at once: null strings become empty ones, and database_id goes back
// to 0 so that no earlier value stays beside the new code.
void pe_vtmethod_set_code(pe_vtmethod* vtmethod, int code, const char* authority_name, const char* authority_version)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return;
    vtmethod->code = code;
    vtmethod->database_id = 0;
    pe_str_copy_n(vtmethod->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(vtmethod->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}

// Leaves the record's present code and authority alone when its name is not listed.
void pe_vtmethod_set_code_from_list(pe_vtmethod* vtmethod)
{
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return;
    if (const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_name(vtmethod->name))
        pe_vtmethod_set_code(vtmethod, entry->code, entry->authority, entry->version);
}

int pe_vtmethod_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err)
{
    constexpr const char* function = "pe_vtmethod_valid";
    name = name != nullptr ? name : "";
    if (parameters == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 330, function, 's', name);
        return 0;
    }
    // A code of zero or below names no list entry, so there is no check to run and the parameters
    // pass. A positive code must be listed: an unknown one fails with 351.
    if (code <= 0)
        return 1;
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 351, function, 's', name);
        return 0;
    }
    // The list keeps its checks in the opaque slot; they take the form of a
    // projection's check. A vtmethod not built yet takes any parameters.
    return entry->valid != nullptr ? reinterpret_cast<pe_valid_hook>(entry->valid)(parameters, name, err) : 1;
}

pe_opaque_hook pe_vtmethod_forward(const pe_vtmethod* vtmethod)
{
    return hook_of<&pe_vtmethod::forward, &pe_vtmethod_def::forward>(vtmethod);
}

pe_opaque_hook pe_vtmethod_inverse(const pe_vtmethod* vtmethod)
{
    return hook_of<&pe_vtmethod::inverse, &pe_vtmethod_def::inverse>(vtmethod);
}

// The list calls this pair load and unload where the record says setup and cleanup.
pe_opaque_hook pe_vtmethod_setup_hook(const pe_vtmethod* vtmethod)
{
    return hook_of<&pe_vtmethod::setup, &pe_vtmethod_def::load>(vtmethod);
}

pe_opaque_hook pe_vtmethod_cleanup_hook(const pe_vtmethod* vtmethod)
{
    return hook_of<&pe_vtmethod::cleanup, &pe_vtmethod_def::unload>(vtmethod);
}

unsigned pe_vtmethod_coordsys_type(const pe_vtmethod* vtmethod)
{
    const pe_vtmethod_def* entry = entry_of(vtmethod);
    return entry != nullptr ? entry->kind : 0;
}

// Reports an unknown code as 222 and marks the result PE_STATUS_CODE, where the lookup by name
// reports 307 and marks PE_STATUS_STRING.
pe_vtmethod* pe_vtmethlist_vtmethod_from_code(int code, pe_err* err)
{
    pe_err_clear(err);
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 222, "pe_vtmethlist_vtmethod_from_code", 'd', code);
        return nullptr;
    }
    pe_vtmethod* vtmethod = pe_vtmethod_new_vtmethlist(entry, err);
    if (vtmethod != nullptr)
        vtmethod->status = PE_STATUS_CODE;
    return vtmethod;
}

pe_vtmethod* pe_vtmethlist_vtmethod_from_name(const char* name, pe_err* err)
{
    pe_err_clear(err);
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_name(name);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 307, "pe_vtmethlist_vtmethod_from_name", 's',
            name != nullptr ? name : "");
        return nullptr;
    }
    pe_vtmethod* vtmethod = pe_vtmethod_new_vtmethlist(entry, err);
    if (vtmethod != nullptr)
        vtmethod->status = PE_STATUS_STRING;
    return vtmethod;
}
