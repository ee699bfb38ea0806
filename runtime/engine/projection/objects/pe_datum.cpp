/*
 * Manages a datum, a named record that owns one required spheroid and the extras common to several
 * kinds. The string and WKT entry points lead to the token reader, which gathers the spheroid and
 * extras and then builds through the constructor. The spheroid changes owner only when the
 * constructor succeeds, so reader and clone each supply a clean-up that frees it otherwise.
 * Reading from a string ends with an extra step that may rename one particular datum.
 */
#include "projection/objects/pe_datum.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

#include <cstring>

namespace {

constexpr const char* datum_constructor = "pe_datum_new_errext";
constexpr const char* datum_reader = "pe_datum_from_tokens";

// Fits the datum reader to the dialect-free signature that pe_reader_from_wkt is given; the null
// stands for no dialect.
pe_datum* read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_datum_from_tokens(tokens, nullptr, start, next, err);
}

// Returns a pointer into the same text, so it lasts only as long as the name. The prefix is
// matched with its exact case: "D_WGS_1984" gives "WGS_1984", while "d_WGS_1984" is returned
// whole.
const char* without_prefix(const char* name)
{
    return std::strncmp(name, "D_", 2) == 0 ? name + 2 : name;
}

} // namespace

pe_datum* pe_datum_new_errext(const char* name, pe_spheroid* spheroid, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, datum_constructor, err);
    // On refusal, as on lack of memory below, the spheroid is left with the caller, who still has
    // to free it.
    if (!pe_object_is(spheroid, PE_TYPE_SPHEROID)) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 327, datum_constructor, 's', name);
        return nullptr;
    }
    auto* datum = pe_record_allocate<pe_datum>();
    if (datum == nullptr) {
        pe_report_no_memory(name, datum_constructor, err);
        return nullptr;
    }
    pe_header_init(datum, PE_TYPE_DATUM, name);
    datum->spheroid = spheroid;
    return datum;
}

pe_datum* pe_datum_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_datum>(text, { "datum" }, read_without_dialect, "pe_datum_from_wkt_errext", err);
}

pe_datum* pe_datum_from_string_errext(const char* text, pe_err* err)
{
    pe_datum* datum = pe_reader_from_string<pe_datum>(text, PE_TYPE_DATUM, pe_datum_from_wkt_errext,
        "pe_datum_from_string_errext", err);
    // Only this entry point applies the rename; datums read through the WKT or token reader keep
    // the name they were built with. A failed read passes null, which the rename ignores.
    pe_datum_fix_hong_kong(datum);
    return datum;
}

pe_datum* pe_datum_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 2, "datum", datum_reader, err, end);
    if (name == nullptr)
        return nullptr;
    pe_reader_extras extras;
    pe_spheroid* spheroid = nullptr;
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char* keyword, int index, int* after) {
        // SPHEROID and ELLIPSOID name the same part. Other keywords go to the extras, whose result
        // is handed back to the scan as it is.
        if (pe_name_compare_loose(keyword, "spheroid", -1) != 0 && pe_name_compare_loose(keyword, "ELLIPSOID", -1) != 0)
            return extras.take(tokens, index, after, datum_reader, name, err);
        // A second spheroid is refused before it is read, so the pointer to the first is not
        // overwritten and can still be freed. The -1 marks a failure, the 1 below a part that was
        // read.
        if (spheroid != nullptr) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 415, datum_reader, 's', name);
            return -1;
        }
        spheroid = pe_spheroid_from_tokens(tokens, dialect, index, after, err);
        return spheroid != nullptr ? 1 : -1;
    });
    // Reported only after a complete scan; otherwise this would replace the error that stopped it.
    if (scanned && spheroid == nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 442, datum_reader, 's', name);
    // The build gets two callbacks: one makes the datum under the name it is given, the other
    // frees the spheroid when no datum took it.
    return pe_reader_build<pe_datum>(
        scanned && spheroid != nullptr, PE_TYPE_DATUM, name, dialect, extras,
        [&](const char* canonical) { return pe_datum_new_errext(canonical, spheroid, err); },
        [&] { pe_spheroid_free(spheroid); });
}

pe_datum* pe_datum_clone(const pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM))
        return nullptr;
    pe_spheroid* spheroid = pe_spheroid_clone(datum->spheroid);
    // The constructor's result may be null, in which case the callback frees the cloned spheroid.
    return pe_clone_finish(
        pe_datum_new_errext(datum->name, spheroid, nullptr), datum, [&] { pe_spheroid_free(spheroid); });
}

void pe_datum_free(pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM))
        return;
    pe_extras_free(datum);
    pe_spheroid_free(datum->spheroid);
    pe_record_release(datum);
}

int pe_datum_equal(const pe_datum* a, const pe_datum* b)
{
    // The D_ prefix is ignored on both sides, so "D_WGS_1984" and "WGS_1984" match when their
    // spheroids do. The extras are not compared.
    return pe_object_is(a, PE_TYPE_DATUM) && pe_object_is(b, PE_TYPE_DATUM)
            && pe_name_compare_loose(without_prefix(a->name), without_prefix(b->name), -1) == 0
            && pe_spheroid_equal(a->spheroid, b->spheroid)
        ? 1
        : 0;
}

int pe_datum_to_string(const pe_datum* datum, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(datum, dialect, options, size, out, pe_datum_to_wkt);
}

int pe_datum_to_wkt(const pe_datum* datum, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(
        datum, PE_TYPE_DATUM, "DATUM", dialect, options, size, out, [&](int nested, std::vector<std::string>& parts) {
            // The spheroid is the only part this kind adds itself; the shared record writer
            // handles the rest.
            parts.push_back(pe_writer_nested(datum->spheroid, dialect, nested));
        });
}

char* pe_datum_name(const pe_datum* datum, char* out)
{
    return pe_header_name(datum, PE_TYPE_DATUM, out);
}

pe_spheroid* pe_datum_spheroid(const pe_datum* datum)
{
    // The pointer is borrowed: the datum still owns the spheroid and frees it in pe_datum_free.
    return pe_object_is(datum, PE_TYPE_DATUM) ? datum->spheroid : nullptr;
}

void pe_datum_fix_hong_kong(pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM) || pe_name_compare_loose(datum->name, "D_Hong_Kong_1963", -1) != 0)
        return;
    // Read without a check because the constructor admits no datum without a spheroid.
    const pe_spheroid* spheroid = datum->spheroid;
    // The datum name alone does not decide: the spheroid's name, axis and flattening must all
    // match too, otherwise the datum keeps its name. The rename happens in place and leaves the
    // spheroid alone.
    if (pe_name_compare_loose(spheroid->name, "International_1924", -1) == 0 && pe_near_equal(spheroid->axis, 6378388.0)
        && pe_near_equal(spheroid->flattening, 0.003367003367003367))
        pe_str_copy_n(datum->name, "D_Hong_Kong_1963_67", PE_NAME_LEN);
}
