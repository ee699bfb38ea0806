/*
 * Builds, reads, copies, compares and writes prime meridians, keeping the longitude within 180
 * degrees either way. Text goes through the generic string and WKT readers to the token reader,
 * which ends in the same constructor that callers and the clone use. Both the token reader and the
 * constructor test the range, each with its own error code.
 */
#include "projection/objects/pe_primem.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

#include <cmath>

namespace {

constexpr const char* primem_constructor = "pe_primem_new_errext";
constexpr const char* primem_reader = "pe_primem_from_tokens";

// Gives the WKT reader a callback without a dialect argument; the token reader then receives a
// null dialect.
pe_primem* primem_read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_primem_from_tokens(tokens, nullptr, start, next, err);
}

// NaN is refused as well: it would pass "|longitude| > 180".
bool longitude_in_range(double longitude)
{
    // A comparison with NaN is false, so NaN fails here, as do 180.5 and the infinities. Both -180
    // and 180 pass.
    return std::fabs(longitude) <= 180.0;
}

} // namespace

pe_primem* pe_primem_new_errext(const char* name, double longitude, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, primem_constructor, err);
    // Tested before anything is allocated, so a refusal has nothing to release.
    if (!longitude_in_range(longitude)) {
        pe_err_fmt(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 301, primem_constructor, "%s: %f", name, longitude);
        return nullptr;
    }
    auto* primem = pe_record_allocate<pe_primem>();
    if (primem == nullptr) {
        pe_report_no_memory(name, primem_constructor, err);
        return nullptr;
    }
    pe_header_init(primem, PE_TYPE_PRIMEM, name);
    primem->longitude = longitude;
    return primem;
}

pe_primem* pe_primem_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_primem>(
        text, { "primem" }, primem_read_without_dialect, "pe_primem_from_wkt_errext", err);
}

pe_primem* pe_primem_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_primem>(
        text, PE_TYPE_PRIMEM, pe_primem_from_wkt_errext, "pe_primem_from_string_errext", err);
}

pe_primem* pe_primem_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 3, "primem", primem_reader, err, end);
    if (name == nullptr)
        return nullptr;
    // A value nested more than one level below the keyword is not taken as the longitude: for a
    // keyword at level 0, level 1 is accepted and level 2 gives 449.
    if (tokens->tokens[start + 2].level > tokens->tokens[start].level + 1) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 449, primem_reader, 's', name);
        return nullptr;
    }
    const double longitude = pe_number_from_text(tokens->tokens[start + 2].text);
    // The range is tested here although the constructor repeats it, so that bad text is reported
    // as a text error, 419 under the reader's name, and not as the constructor's argument error
    // 301. A longitude of 200 stops here, before the optional parts are scanned.
    if (!longitude_in_range(longitude)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 419, primem_reader, "%s: %f", name, longitude);
        return nullptr;
    }
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 3, end, [&](const char*, int index, int* after) {
        return extras.take(tokens, index, after, primem_reader, name, err);
    });
    // The longitude read above is captured, and the name comes from pe_reader_build as the
    // callback's argument.
    return pe_reader_build<pe_primem>(scanned, PE_TYPE_PRIMEM, name, dialect, extras,
        [&](const char* canonical) { return pe_primem_new_errext(canonical, longitude, err); });
}

pe_primem* pe_primem_clone(const pe_primem* primem)
{
    if (!pe_object_is(primem, PE_TYPE_PRIMEM))
        return nullptr;
    // The copy goes through the constructor, so a record whose longitude field was changed to a
    // value out of range cannot be cloned and gives null.
    pe_primem* copy = pe_primem_new_errext(primem->name, primem->longitude, nullptr);
    if (copy == nullptr)
        return nullptr;
    pe_extras_copy(copy, primem);
    // Runs after the constructor, whose fresh header knows just the kind and the name; the
    // source's header details are brought over here.
    pe_header_copy(copy, primem);
    return copy;
}

void pe_primem_free(pe_primem* primem)
{
    if (!pe_object_is(primem, PE_TYPE_PRIMEM))
        return;
    // The extras are reached through the record, so they must go first.
    pe_extras_free(primem);
    pe_record_release(primem);
}

int pe_primem_equal(const pe_primem* a, const pe_primem* b)
{
    // Both name and longitude have to agree: two meridians at 0 with different names are not
    // equal.
    return pe_object_is(a, PE_TYPE_PRIMEM) && pe_object_is(b, PE_TYPE_PRIMEM)
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_near_equal(a->longitude, b->longitude)
        ? 1
        : 0;
}

int pe_primem_to_string(const pe_primem* primem, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(primem, dialect, options, size, out, pe_primem_to_wkt);
}

int pe_primem_to_wkt(const pe_primem* primem, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(
        primem, PE_TYPE_PRIMEM, "PRIMEM", dialect, options, size, out, [&](int, std::vector<std::string>& parts) {
            // The text is copied into a string in parts, so this buffer need not outlive the
            // callback.
            char longitude[PE_NUMBER_TEXT_SIZE];
            parts.push_back(pe_number_to_text(longitude, primem->longitude));
        });
}

double pe_primem_longitude(const pe_primem* primem)
{
    return pe_object_is(primem, PE_TYPE_PRIMEM) ? primem->longitude : 0.0;
}
