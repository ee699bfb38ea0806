/*
 * Builds, reads, writes, copies and compares map projection records, and finds the functions a
 * projection runs with. A record comes either from a list entry, found by name or code, or from
 * hooks the caller passes; both routes set up the header first and then the code and authority.
 * Text goes through the token reader, which ends in the same lookup by name. The getters for
 * forward, inverse and setup try the record's own hook and then the list entry of its code, so a
 * record without hooks depends on its code staying right.
 */
#include "projection/objects/pe_projection.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* extended_constructor = "pe_projection_new_extended";
constexpr const char* projection_reader = "pe_projection_from_tokens";

// Fits the token reader to the WKT template, which passes no dialect; null stands in for it.
pe_projection* projection_read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_projection_from_tokens(tokens, nullptr, start, next, err);
}

// The name serves only the out-of-memory report; callers must initialise the header next.
pe_projection* projection_allocate(const char* name, const char* function, pe_err* err)
{
    auto* projection = pe_record_allocate<pe_projection>();
    if (projection == nullptr)
        pe_report_no_memory(name, function, err);
    return projection;
}

// Looks up by code and not by name, so a change of name alone does not change the method. An
// object of another type gives null.
const pe_projection_def* entry_of(const pe_projection* projection)
{
    return pe_object_is(projection, PE_TYPE_PROJECTION) ? pe_projlist_entry_by_code(projection->code) : nullptr;
}

const pe_projinfo_def* info_of(const pe_projection* projection)
{
    if (projection == nullptr)
        return nullptr;
    // A non-null object of another type is not turned away but looked up under code -1, so the
    // answer is whatever the table gives for that code.
    return pe_projinfolist_entry_by_code(pe_object_is(projection, PE_TYPE_PROJECTION) ? projection->code : -1);
}

// Compares the stored fields, not the functions the getters would resolve: a record with null
// hooks differs from one that carries its list entry's functions itself, even when both have the
// same code.
bool same_hooks(const pe_projection* a, const pe_projection* b)
{
    return a->forward == b->forward && a->inverse == b->inverse && a->horizon_gcs == b->horizon_gcs
        && a->horizon_pcs == b->horizon_pcs && a->fifth_hook == b->fifth_hook && a->method_tag == b->method_tag
        && a->setup == b->setup;
}

// The order of the arguments counts: a must be the Gauss_Kruger name, so a symmetric test has to
// call this twice with the names swapped.
bool is_transverse_mercator_pair(const char* a, const char* b)
{
    return pe_name_compare_loose(a, "Gauss_Kruger", -1) == 0
        && pe_name_compare_loose(b, "Transverse_Mercator", -1) == 0;
}

} // namespace

pe_projection* pe_projection_new_extended(const char* name, pe_point_hook forward, pe_point_hook inverse,
    pe_horizon_hook horizon_gcs, pe_horizon_hook horizon_pcs, pe_opaque_hook fifth_hook, int method_tag,
    pe_setup_hook setup)
{
    name = name != nullptr ? name : "";
    pe_name_check(name, extended_constructor, nullptr);
    // One missing hook is enough for the list route, and then none of the hooks passed, nor the
    // tag, is kept: forward without inverse yields a plain list record.
    if (forward == nullptr || inverse == nullptr) {
        const pe_projection_def* entry = pe_projlist_entry_by_name(name);
        if (entry == nullptr) {
            pe_err_arg(nullptr, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 340, extended_constructor, 's', name);
            return nullptr;
        }
        return pe_projection_new_projlist(entry, nullptr);
    }
    pe_projection* projection = projection_allocate(name, extended_constructor, nullptr);
    if (projection == nullptr)
        return nullptr;
    // The header has to be set before the code lookup at the end, which checks the type and reads
    // the name from the record.
    pe_header_init(projection, PE_TYPE_PROJECTION, name);
    projection->forward = forward;
    projection->inverse = inverse;
    projection->horizon_gcs = horizon_gcs;
    projection->horizon_pcs = horizon_pcs;
    projection->fifth_hook = fifth_hook;
    projection->method_tag = method_tag;
    projection->setup = setup;
    // A name without a list entry is no error here, since the record has both functions itself;
    // its code then stays as the header initialisation left it.
    pe_projection_set_code_from_list(projection);
    return projection;
}

// Stores no hooks, so the functions are found later through the code copied from the entry. A null
// entry gives null without a report; the callers that did the lookup report that themselves.
pe_projection* pe_projection_new_projlist(const pe_projection_def* entry, pe_err* err)
{
    if (entry == nullptr)
        return nullptr;
    pe_projection* projection = projection_allocate(entry->name, "pe_projection_new_projlist", err);
    if (projection == nullptr)
        return nullptr;
    pe_header_init(projection, PE_TYPE_PROJECTION, entry->name);
    pe_projection_set_code_authority(projection, entry->code, entry->authority, entry->version);
    return projection;
}

pe_projection* pe_projection_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_projection>(
        text, { "projection" }, projection_read_without_dialect, "pe_projection_from_wkt_errext", err);
}

pe_projection* pe_projection_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_projection>(
        text, PE_TYPE_PROJECTION, pe_projection_from_wkt_errext, "pe_projection_from_string_errext", err);
}

pe_projection* pe_projection_from_tokens(
    const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    int end = 0;
    // The 2 asks for the keyword and the name. With the keyword at index 4 the name is at 5, and
    // the scan for sub-objects begins at 6.
    const char* name = pe_reader_open(tokens, start, next, 2, "projection", projection_reader, err, end);
    if (name == nullptr)
        return nullptr;
    pe_reader_extras extras;
    // Metadata is not switched on in these extras, so a METADATA keyword is passed over with its
    // contents like an unknown one. A failed or repeated authority or display name stops the scan.
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char*, int index, int* after) {
        return extras.take(tokens, index, after, projection_reader, name, err);
    });
    // The callback runs only after a complete scan, so the error clearing inside the lookup by
    // name cannot wipe out a scan failure. A canonical name without a list entry gives 309, and
    // the extras collected are then freed.
    return pe_reader_build<pe_projection>(scanned, PE_TYPE_PROJECTION, name, dialect, extras,
        [&](const char* canonical) { return pe_projlist_projection_from_name(canonical, err); });
}

pe_projection* pe_projection_clone(const pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return nullptr;
    // A source without both forward and inverse takes the constructor's list route, so its name
    // must be in the list or the clone is null.
    pe_projection* copy = pe_projection_new_extended(projection->name, projection->forward, projection->inverse,
        projection->horizon_gcs, projection->horizon_pcs, projection->fifth_hook, projection->method_tag,
        projection->setup);
    if (copy == nullptr)
        return nullptr;
    // Comes after construction because the constructor has already filled code and authority from
    // the list by name, which may differ from what the source holds.
    pe_header_copy(copy, projection);
    pe_extras_copy(copy, projection);
    return copy;
}

void pe_projection_free(pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return;
    // The extras are reached through the record, so they are freed before it is released.
    pe_extras_free(projection);
    pe_record_release(projection);
}

int pe_projection_equal(const pe_projection* a, const pe_projection* b)
{
    if (!pe_object_is(a, PE_TYPE_PROJECTION) || !pe_object_is(b, PE_TYPE_PROJECTION) || !same_hooks(a, b))
        return 0;
    // The Gauss_Kruger match is tried both ways round, so the result does not depend on argument
    // order.
    return pe_name_compare_loose(a->name, b->name, -1) == 0 || is_transverse_mercator_pair(a->name, b->name)
            || is_transverse_mercator_pair(b->name, a->name)
        ? 1
        : 0;
}

int pe_projection_to_string(const pe_projection* projection, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(projection, dialect, options, size, out, pe_projection_to_wkt);
}

int pe_projection_to_wkt(const pe_projection* projection, const char* dialect, int options, int size, char* out)
{
    // The callback that could add parts adds nothing, as a projection has no sub-objects of its
    // own kind to write.
    return pe_writer_record(projection, PE_TYPE_PROJECTION, "PROJECTION", dialect, options, size, out,
        [](int, std::vector<std::string>&) {});
}

char* pe_projection_name(const pe_projection* projection, char* out)
{
    return pe_header_name(projection, PE_TYPE_PROJECTION, out);
}

// Null authority strings are stored as empty text, and the database id is reset so that one
// belonging to an earlier code does not remain beside the new one.
void pe_projection_set_code_authority(
    pe_projection* projection, int code, const char* authority_name, const char* authority_version)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return;
    projection->code = code;
    projection->database_id = 0;
    pe_str_copy_n(projection->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(projection->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}

// Without a matching entry the code and authority stay as they were rather than being cleared.
void pe_projection_set_code_from_list(pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return;
    if (const pe_projection_def* entry = pe_projlist_entry_by_name(projection->name))
        pe_projection_set_code_authority(projection, entry->code, entry->authority, entry->version);
}

// Null comes back when the record has no hook and its code has no list entry, so the result needs
// a test before it is called.
pe_point_hook pe_projection_forward(const pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return nullptr;
    if (projection->forward != nullptr)
        return projection->forward;
    const pe_projection_def* entry = entry_of(projection);
    return entry != nullptr ? entry->forward : nullptr;
}

pe_point_hook pe_projection_inverse(const pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return nullptr;
    if (projection->inverse != nullptr)
        return projection->inverse;
    const pe_projection_def* entry = entry_of(projection);
    return entry != nullptr ? entry->inverse : nullptr;
}

pe_setup_hook pe_projection_setup_hook(const pe_projection* projection)
{
    if (!pe_object_is(projection, PE_TYPE_PROJECTION))
        return nullptr;
    if (projection->setup != nullptr)
        return projection->setup;
    const pe_projection_def* entry = entry_of(projection);
    // The list entry holds its setup function in the field named constants.
    return entry != nullptr ? entry->constants : nullptr;
}

// Does not consult the record's own horizon_gcs field; the table row for the code decides alone.
pe_horizon_hook pe_projection_hook_horizon_gcs(const pe_projection* projection)
{
    const pe_projinfo_def* info = info_of(projection);
    return info != nullptr ? info->horizon_gcs : nullptr;
}

pe_horizon_hook pe_projection_hook_horizon_pcs(const pe_projection* projection)
{
    const pe_projinfo_def* info = info_of(projection);
    return info != nullptr ? info->horizon_pcs : nullptr;
}

pe_properties_hook pe_projection_hook_properties(const pe_projection* projection)
{
    const pe_projinfo_def* info = info_of(projection);
    return info != nullptr ? info->properties : nullptr;
}

pe_extent_hook pe_projection_hook_extent(const pe_projection* projection)
{
    const pe_projinfo_def* info = info_of(projection);
    return info != nullptr ? info->extent : nullptr;
}

int pe_projection_valid(pe_parameter* const* parameters, const char* name, int code, pe_err* err)
{
    return pe_parameter_slots_valid(parameters, name, code, pe_projlist_entry_by_code, 349, "pe_projection_valid", err);
}

pe_projection* pe_projlist_projection_from_code(int code, pe_err* err)
{
    // Cleared first so that an error left from an earlier call is not taken for a failure of this
    // one.
    pe_err_clear(err);
    const pe_projection_def* entry = pe_projlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 217, "pe_projlist_projection_from_code", 'd', code);
        return nullptr;
    }
    pe_projection* projection = pe_projection_new_projlist(entry, err);
    // The constructor is shared with the lookup by name, which marks its records PE_STATUS_STRING,
    // so each caller sets the status itself.
    if (projection != nullptr)
        projection->status = PE_STATUS_CODE;
    return projection;
}

pe_projection* pe_projlist_projection_from_name(const char* name, pe_err* err)
{
    pe_err_clear(err);
    const pe_projection_def* entry = pe_projlist_entry_by_name(name);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 309, "pe_projlist_projection_from_name", 's',
            name != nullptr ? name : "");
        return nullptr;
    }
    pe_projection* projection = pe_projection_new_projlist(entry, err);
    if (projection != nullptr)
        projection->status = PE_STATUS_STRING;
    return projection;
}
