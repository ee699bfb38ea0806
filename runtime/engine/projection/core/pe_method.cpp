/*
 * Builds, reads, writes, copies and compares method objects, and finds the functions they run.
 * Objects come from given hooks, from the method list by name or code, or from text, where the
 * token reader ends in the same list lookup. A method need not carry its hooks: the accessors use
 * the object's own first and fall back to the list entry with its code. Each method owns its
 * authority and display name, which pe_method_free releases with it.
 */
#include "projection/core/pe_method.h"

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

constexpr const char* extended_constructor = "pe_method_new_extended";
constexpr const char* reader = "pe_method_from_tokens";

pe_method* allocate(const char* name, const char* function, pe_err* err)
{
    auto* method = pe_record_allocate<pe_method>();
    if (method == nullptr)
        pe_report_no_memory(name, function, err);
    return method;
}

// Searches by the stored code and not by name, so changing an object's code also changes which
// listed hooks it falls back to.
const pe_method_def* entry_of(const pe_method* method)
{
    return pe_object_is(method, PE_TYPE_METHOD) ? pe_methlist_entry_by_code(method->code) : nullptr;
}

// Own names the hook field in the object and Listed its counterpart in the list entry. The
// object's hook wins; null comes back when the object is no method, its code is not listed or the
// entry has no such hook.
template <pe_opaque_hook pe_method::*Own, pe_opaque_hook pe_method_def::*Listed>
pe_opaque_hook hook_of(const pe_method* method)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return nullptr;
    if (method->*Own != nullptr)
        return method->*Own;
    const pe_method_def* entry = entry_of(method);
    return entry != nullptr ? entry->*Listed : nullptr;
}

// Tests one order only, so pe_method_equal asks twice with the names swapped.
bool is_grid_pair(const char* a, const char* b)
{
    return pe_name_compare_loose(a, "HARN", -1) == 0 && pe_name_compare_loose(b, "NADCON", -1) == 0;
}

} // namespace

pe_method* pe_method_new_extended(
    const char* name, pe_opaque_hook forward, pe_opaque_hook inverse, pe_opaque_hook setup, pe_opaque_hook cleanup)
{
    name = name != nullptr ? name : "";
    pe_name_check(name, extended_constructor, nullptr);
    // Both conversion hooks are needed for a method of its own. If either is null the name must be
    // listed, and the other hooks passed in, setup and cleanup included, are not used.
    if (forward == nullptr || inverse == nullptr) {
        const pe_method_def* entry = pe_methlist_entry_by_name(name);
        if (entry == nullptr) {
            pe_err_arg(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 340, extended_constructor, 's', name);
            return nullptr;
        }
        return pe_method_new_methlist(entry, nullptr);
    }
    pe_method* method = allocate(name, extended_constructor, nullptr);
    if (method == nullptr)
        return nullptr;
    pe_header_init(method, PE_TYPE_METHOD, name);
    // A listed name gets its list code even though the hooks are the caller's; an unlisted name is
    // accepted here and keeps the code it has.
    pe_method_code_from_list(method);
    method->forward = forward;
    method->inverse = inverse;
    method->setup = setup;
    method->cleanup = cleanup;
    return method;
}

// Copies the name, code, authority and version from the entry but none of its hooks; hook_of finds
// those later through the code. A null entry gives null without reporting an error.
pe_method* pe_method_new_methlist(const pe_method_def* entry, pe_err* err)
{
    pe_err_clear(err);
    if (entry == nullptr)
        return nullptr;
    pe_method* method = allocate(entry->name, "pe_method_new_methlist", err);
    if (method == nullptr)
        return nullptr;
    pe_header_init(method, PE_TYPE_METHOD, entry->name);
    pe_method_set_code(method, entry->code, entry->authority, entry->version);
    return method;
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

// Expects the keyword at start, the name right after it and optional extras up to end. The name
// may be a synonym, which is turned into the listed name before the lookup, so text can only
// produce listed methods.
pe_method* pe_method_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "method" }, "method", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    // The name must sit exactly one level below the keyword and be plain text: with the keyword at
    // level 2 it has to be at level 3. A nested keyword in its place is error 465.
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    // Holds the authority and display name read so far until there is a method to own them.
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 2, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    pe_method* method = nullptr;
    char alias[PE_NAME_LEN] = "";
    if (scanned) {
        char out[PE_NAME_LEN];
        method = pe_methlist_method_from_name(pe_synonym_to_canonical(PE_TYPE_METHOD, name, nullptr, out, alias), err);
    }
    // Reached both when the scan failed and when the lookup did; in either case no method took
    // over the extras, so they are released here.
    if (method == nullptr) {
        extras.release();
        return nullptr;
    }
    pe_str_copy_n(method->alias_name, alias, PE_NAME_LEN);
    method->status = PE_STATUS_STRING;
    // From here the method owns both objects, and pe_method_free will free them.
    method->authority = extras.authority;
    method->dispname = extras.dispname;
    return method;
}

// Passes the object's own hooks on, so a method lacking forward or inverse is rebuilt from the
// list by name, and the clone is null if that name is not listed. The alias is not carried over.
pe_method* pe_method_clone(const pe_method* method)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return nullptr;
    pe_method* copy
        = pe_method_new_extended(method->name, method->forward, method->inverse, method->setup, method->cleanup);
    if (copy == nullptr)
        return nullptr;
    pe_header_copy(copy, method);
    copy->alias_name[0] = '\0';
    // The copy needs objects of its own, since pe_method_free frees them for each method; sharing
    // them would free them twice.
    copy->authority = pe_authority_clone(method->authority);
    copy->dispname = pe_dispname_clone(method->dispname);
    return copy;
}

void pe_method_free(pe_method* method)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return;
    pe_authority_free(method->authority);
    pe_dispname_free(method->dispname);
    pe_record_release(method);
}

// Compares the hooks stored in the objects, not those the accessors would find in the list. Names
// must then match loosely or be HARN and NADCON in either order; codes, setup and cleanup hooks
// play no part.
int pe_method_equal(const pe_method* a, const pe_method* b)
{
    if (!pe_object_is(a, PE_TYPE_METHOD) || !pe_object_is(b, PE_TYPE_METHOD) || a->forward != b->forward
        || a->inverse != b->inverse)
        return 0;
    // A HARN and a NADCON transformation with equal parameters move points
    // alike.
    return pe_name_compare_loose(a->name, b->name, -1) == 0 || is_grid_pair(a->name, b->name)
            || is_grid_pair(b->name, a->name)
        ? 1
        : 0;
}

// For XML a negative size stands for PE_BUFFER_MAX; the other form passes the size on unchanged.
int pe_method_to_string(const pe_method* method, const char* dialect, int options, int size, char* out)
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(method, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_method_to_wkt(method, dialect, options, size, out);
}

int pe_method_to_wkt(const pe_method* method, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(method, PE_TYPE_METHOD, size, out))
        return -1;
    std::vector<std::string> parts;
    const int nested = pe_writer_nested_flags(options);
    // The display name is added before the authority, and the options decide separately whether
    // each one appears.
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(method->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_method = const_cast<pe_method*>(method);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_method, mutable_method->authority), nested));
    }
    return pe_writer_compose(
        "METHOD", pe_writer_name(method, PE_TYPE_METHOD, dialect, options), parts, options, size, out);
}

int pe_method_code(const pe_method* method)
{
    return pe_object_is(method, PE_TYPE_METHOD) ? method->code : -1;
}

// Null authority texts are stored as empty ones. The database id goes back to 0, so an id
// belonging to the previous code does not stay with the new one.
void pe_method_set_code(pe_method* method, int code, const char* authority_name, const char* authority_version)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return;
    method->code = code;
    method->database_id = 0;
    pe_str_copy_n(method->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(method->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}

void pe_method_code_from_list(pe_method* method)
{
    if (!pe_object_is(method, PE_TYPE_METHOD))
        return;
    if (const pe_method_def* entry = pe_methlist_entry_by_name(method->name))
        pe_method_set_code(method, entry->code, entry->authority, entry->version);
}

// The parameter array is checked first, so a null array fails with 330 even for code 0. After that
// a code of 0 or less passes unchecked, while a positive code must be listed or fails with 350.
int pe_method_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err)
{
    constexpr const char* function = "pe_method_valid";
    name = name != nullptr ? name : "";
    if (parameters == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 330, function, 's', name);
        return 0;
    }
    if (code <= 0)
        return 1;
    const pe_method_def* entry = pe_methlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 350, function, 's', name);
        return 0;
    }
    // The list keeps its checks in the opaque slot; they take the form of a
    // projection's check. A method not built yet takes any parameters.
    return entry->valid != nullptr ? reinterpret_cast<pe_valid_hook>(entry->valid)(parameters, name, err) : 1;
}

pe_opaque_hook pe_method_forward(const pe_method* method)
{
    return hook_of<&pe_method::forward, &pe_method_def::forward>(method);
}

pe_opaque_hook pe_method_inverse(const pe_method* method)
{
    return hook_of<&pe_method::inverse, &pe_method_def::inverse>(method);
}

// The list calls this hook load, and the cleanup hook unload.
pe_opaque_hook pe_method_setup_hook(const pe_method* method)
{
    return hook_of<&pe_method::setup, &pe_method_def::load>(method);
}

pe_opaque_hook pe_method_cleanup_hook(const pe_method* method)
{
    return hook_of<&pe_method::cleanup, &pe_method_def::unload>(method);
}

// Only the list is consulted, as an object has no field of its own for this hook here.
pe_opaque_hook pe_method_available_hook(const pe_method* method)
{
    const pe_method_def* entry = entry_of(method);
    return entry != nullptr ? entry->available : nullptr;
}

// Differs from the lookup by name in its error, 215 with the number, and in the status, which
// records that the method came from a code.
pe_method* pe_methlist_method_from_code(int code, pe_err* err)
{
    pe_err_clear(err);
    const pe_method_def* entry = pe_methlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 215, "pe_methlist_method_from_code", 'd', code);
        return nullptr;
    }
    pe_method* method = pe_method_new_methlist(entry, err);
    if (method != nullptr)
        method->status = PE_STATUS_CODE;
    return method;
}

// Needs the listed name: synonyms are resolved by pe_method_from_tokens before it calls here. A
// null name is reported as an empty one.
pe_method* pe_methlist_method_from_name(const char* name, pe_err* err)
{
    pe_err_clear(err);
    const pe_method_def* entry = pe_methlist_entry_by_name(name);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 305, "pe_methlist_method_from_name", 's',
            name != nullptr ? name : "");
        return nullptr;
    }
    pe_method* method = pe_method_new_methlist(entry, err);
    if (method != nullptr)
        method->status = PE_STATUS_STRING;
    return method;
}
