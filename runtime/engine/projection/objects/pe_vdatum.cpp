/*
 * Makes, reads, copies, compares, writes and frees vertical datums, mostly by giving shared
 * templates the type tag, the keywords and a callback. Text goes through the string or WKT reader
 * to pe_vdatum_from_tokens, which gathers the optional extras and then calls the constructor. The
 * constructor takes nothing but a name, so the authority and display name are dealt with by the
 * reader and clone helpers.
 */
#include "projection/objects/pe_vdatum.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* constructor = "pe_vdatum_new_errext";
constexpr const char* reader = "pe_vdatum_from_tokens";

} // namespace

pe_vdatum* pe_vdatum_new_errext(const char* name, pe_err* err)
{
    // Clearing comes first, so that a report left from an earlier call is not taken for one about
    // this datum.
    pe_err_clear(err);
    // Null becomes an empty string before the first character is read, so null and "" both end in
    // warning 321.
    name = name != nullptr ? name : "";
    // A warning, not an error: the datum is made all the same, and a failure
    // reported beside a result would mislead every caller that checks both.
    if (*name == '\0')
        pe_err_code(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_ARGUMENT, 321, constructor);
    // The result is not tested: whatever the check finds, the datum is still made.
    pe_name_check(name, constructor, err);
    auto* vdatum = pe_record_allocate<pe_vdatum>();
    if (vdatum == nullptr) {
        pe_report_no_memory(name, constructor, err);
        return nullptr;
    }
    pe_header_init(vdatum, PE_TYPE_VDATUM, name);
    return vdatum;
}

pe_vdatum* pe_vdatum_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_vdatum>(
        text, PE_TYPE_VDATUM, pe_vdatum_from_wkt_errext, "pe_vdatum_from_string_errext", err);
}

pe_vdatum* pe_vdatum_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_vdatum>(
        text, { "vdatum", "VERT_DATUM" }, pe_vdatum_from_tokens, "pe_vdatum_from_wkt_errext", err);
}

pe_vdatum* pe_vdatum_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "vdatum", "VERT_DATUM" }, "vdatum", reader, err, end))
        return nullptr;
    const char* name = pe_reader_name(tokens, start, reader, err);
    if (name == nullptr)
        return nullptr;
    pe_reader_extras extras;
    // The name sits at start + 1, so the scan begins one further on: with start at 5, the first
    // extra is looked for at 7. The outcome is passed to the build step with the extras, not
    // returned on at once.
    const bool scanned = pe_reader_scan(tokens, start + 2, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    // The constructor receives the name the build step supplies, which may differ from the
    // spelling in the text.
    return pe_reader_build<pe_vdatum>(scanned, PE_TYPE_VDATUM, name, nullptr, extras,
        [&](const char* canonical) { return pe_vdatum_new_errext(canonical, err); });
}

pe_vdatum* pe_vdatum_clone(const pe_vdatum* vdatum)
{
    if (!pe_object_is(vdatum, PE_TYPE_VDATUM))
        return nullptr;
    // With a null err, failure shows only as a null result, and an unnamed datum can still be
    // copied. The cleanup is empty because there are no sub-objects to give back.
    return pe_clone_finish(pe_vdatum_new_errext(vdatum->name, nullptr), vdatum, [] {});
}

void pe_vdatum_free(pe_vdatum* vdatum)
{
    if (!pe_object_is(vdatum, PE_TYPE_VDATUM))
        return;
    // The extras are reached through the record, so they must go before it is released.
    pe_extras_free(vdatum);
    pe_record_release(vdatum);
}

int pe_vdatum_equal(const pe_vdatum* a, const pe_vdatum* b)
{
    return pe_object_is(a, PE_TYPE_VDATUM) && pe_object_is(b, PE_TYPE_VDATUM)
            && pe_name_compare_loose(a->name, b->name, -1) == 0
        ? 1
        : 0;
}

int pe_vdatum_to_string(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(vdatum, dialect, options, size, out, pe_vdatum_to_wkt);
}

int pe_vdatum_to_wkt(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(
        vdatum, PE_TYPE_VDATUM, "VDATUM", dialect, options, size, out, [](int, std::vector<std::string>&) {});
}
