/*
 * Builds, reads, compares, copies, frees and writes the ellipsoid record. Text enters through the
 * string reader, which hands XML to the XML reader and anything else to the well-known text
 * reader; the latter tokenizes and ends in pe_spheroid_from_tokens. That function and the clone
 * both build their record through pe_spheroid_new_errext, so its range checks hold for either. The
 * record stores the flattening while text carries its inverse, so the reader and the writer each
 * convert and treat the sphere apart. A record owns its authority and display name, which the free
 * function releases with it.
 */
#include "projection/objects/pe_spheroid.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_spheroid_tables.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

#include <cmath>

namespace {

// The reader builds through the constructor, so a value refused there is reported under the
// constructor's name, not the reader's.
constexpr const char* spheroid_constructor = "pe_spheroid_new_errext";
constexpr const char* spheroid_reader = "pe_spheroid_from_tokens";

// Quarter meridians closer than this make two spheroids of one name and axis
// equal whatever their flattenings' last digits.
constexpr double quarter_meridian_tolerance = 1e-6;
// An inverse flattening of exactly this value also stands for a sphere.
constexpr double sphere_inverse_flattening = 1e12;

// Fits the dialect-taking reader to the four-argument function pointer pe_reader_from_wkt expects;
// the null dialect goes on to the name lookup.
pe_spheroid* spheroid_read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_spheroid_from_tokens(tokens, nullptr, start, next, err);
}

// Eccentricity squared from the flattening: 0 gives 0 (a sphere), 0.5 gives 1.5 · 0.5 = 0.75, and
// 1 gives 1.
double e2_of(double f)
{
    return (2.0 - f) * f;
}

} // namespace

pe_spheroid* pe_spheroid_new_errext(const char* name, double axis, double flattening, pe_err* err)
{
    // Whatever the error record held before the call is lost here, so a caller must look at
    // earlier reports first.
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    // The result of the check is not used: a name it objects to is at most reported, and
    // construction goes on.
    pe_name_check(name, spheroid_constructor, err);
    // Non-finite values are refused too: NaN would pass both range tests and
    // stall the geodetic iterations later.
    if (!pe_reader_positive(axis)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 302, spheroid_constructor, "%s: %f", name, axis);
        return nullptr;
    }
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well. Both ends are allowed: 0 is the sphere.
    if (!(flattening >= 0.0 && flattening <= 1.0)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 303, spheroid_constructor, "%s: %f", name, flattening);
        return nullptr;
    }
    auto* spheroid = pe_record_allocate<pe_spheroid>();
    if (spheroid == nullptr) {
        pe_report_no_memory(name, spheroid_constructor, err);
        return nullptr;
    }
    pe_header_init(spheroid, PE_TYPE_SPHEROID, name);
    spheroid->axis = axis;
    spheroid->flattening = flattening;
    return spheroid;
}

pe_spheroid* pe_spheroid_from_wkt_errext(const char* text, pe_err* err)
{
    // A tokenizer warning is reported after the read, because the start of the token reader clears
    // the error record.
    return pe_reader_from_wkt<pe_spheroid>(text, { "spheroid", "ELLIPSOID" }, spheroid_read_without_dialect,
        "pe_spheroid_from_wkt_errext", err);
}

pe_spheroid* pe_spheroid_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_spheroid>(text, PE_TYPE_SPHEROID, pe_spheroid_from_wkt_errext,
        "pe_spheroid_from_string_errext", err);
}

pe_spheroid* pe_spheroid_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    // Tokens are addressed from the keyword: name at start + 1, axis at start + 2, inverse
    // flattening at start + 3, sub-objects from start + 4 up to end. The minimum of 4 passed here
    // is what makes the fixed indexes below valid. SPHEROID["X",100,2] read from 0 has its values
    // at 1, 2 and 3, and end is 4.
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 4, { "spheroid", "ELLIPSOID" }, "spheroid", spheroid_reader, err, end))
        return nullptr;
    // An object's own values lie one level below its keyword; a deeper token belongs to a nested
    // object.
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, spheroid_reader);
        return nullptr;
    }
    // A deeper token here means a sub-object stands where the axis should be. The same test guards
    // the inverse flattening below, under its own error code.
    if (tokens->tokens[start + 2].level > level) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 451, spheroid_reader, 's', name);
        return nullptr;
    }
    double axis = pe_number_from_text(tokens->tokens[start + 2].text);
    if (!pe_reader_positive(axis)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 420, spheroid_reader, "%s: %f", name, axis);
        return nullptr;
    }
    if (tokens->tokens[start + 3].level > level) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 452, spheroid_reader, 's', name);
        return nullptr;
    }
    const double inverse = pe_number_from_text(tokens->tokens[start + 3].text);
    // The read goes on after this one, but the object is refused at the end.
    bool refused = false;
    // Zero is let through as the text form of a sphere. Other values below 1 are refused because
    // their reciprocal leaves the allowed range: 0.5 would give a flattening of 2.
    if (!std::isfinite(inverse) || (inverse != 0.0 && inverse < 1.0)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 421, spheroid_reader, "%s: %f", name, inverse);
        if (err != nullptr)
            return nullptr;
        refused = true;
    }
    // The canonical name may point into this buffer, so it has to live until the constructor has
    // run.
    char out[PE_NAME_LEN];
    char alias[PE_NAME_LEN] = "";
    const char* canonical = pe_synonym_to_canonical(PE_TYPE_SPHEROID, name, dialect, out, alias);
    // Both text forms of a sphere become exactly 0, which also keeps the division away from zero.
    // Otherwise the reciprocal is taken: 2 becomes 0.5.
    double flattening = inverse == 0.0 || inverse == sphere_inverse_flattening ? 0.0 : 1.0 / inverse;
    // Works on the canonical name and on the flattening itself, so it must follow both the name
    // lookup and the inversion. Axis and flattening are passed by address and may both be
    // adjusted.
    pe_spheroid_snap(canonical, &axis, &flattening);
    pe_reader_extras extras;
    // Each sub-object after the four fixed tokens is offered to extras, which gathers the
    // authority and display name. A false result ends in the cleanup below.
    const bool scanned = pe_reader_scan(tokens, start + 4, end, [&](const char*, int index, int* after) {
        return extras.take(tokens, index, after, spheroid_reader, name, err);
    });
    pe_spheroid* spheroid = scanned && !refused ? pe_spheroid_new_errext(canonical, axis, flattening, err) : nullptr;
    if (spheroid == nullptr) {
        // Until a record takes them over, the sub-objects gathered belong to extras, so this exit
        // has to release them whether the scan, the earlier refusal or the constructor was the
        // cause.
        extras.release();
        return nullptr;
    }
    // Kept so that a writer given no dialect can put out the name as it was read, not the
    // canonical one.
    pe_str_copy_n(spheroid->alias_name, alias, PE_NAME_LEN);
    spheroid->status = PE_STATUS_STRING;
    // Ownership passes to the record here; extras must not be released after this point.
    spheroid->authority = extras.authority;
    spheroid->dispname = extras.dispname;
    return spheroid;
}

pe_spheroid* pe_spheroid_clone(const pe_spheroid* spheroid)
{
    if (!pe_object_is(spheroid, PE_TYPE_SPHEROID))
        return nullptr;
    // No error record is passed, so a failed copy shows only as null. The release callback is
    // empty because the authority and display name are cloned after the record exists, leaving
    // nothing to undo.
    return pe_clone_finish(
        pe_spheroid_new_errext(spheroid->name, spheroid->axis, spheroid->flattening, nullptr), spheroid, [] {});
}

void pe_spheroid_free(pe_spheroid* spheroid)
{
    if (!pe_object_is(spheroid, PE_TYPE_SPHEROID))
        return;
    // The sub-objects go first, since the record holding their pointers is given up next.
    pe_extras_free(spheroid);
    pe_record_release(spheroid);
}

int pe_spheroid_equal(const pe_spheroid* a, const pe_spheroid* b)
{
    if (!pe_object_is(a, PE_TYPE_SPHEROID) || !pe_object_is(b, PE_TYPE_SPHEROID))
        return 0;
    // Name and axis must agree before flattenings are looked at. Authority, display name and alias
    // take no part in the comparison.
    if (pe_name_compare_loose(a->name, b->name, -1) != 0 || !pe_near_equal(a->axis, b->axis))
        return 0;
    if (pe_near_equal(a->flattening, b->flattening))
        return 1;
    // Flattenings that differ are judged by their effect on a length. With an axis of 6378137, a
    // flattening change of 1e-13 moves the quarter meridian by about 5e-7, inside the tolerance;
    // 1e-12 moves it by about 5e-6, outside.
    const double qa = pe_quarter_meridian(a->axis, e2_of(a->flattening));
    const double qb = pe_quarter_meridian(b->axis, e2_of(b->flattening));
    return std::fabs(qa - qb) < quarter_meridian_tolerance ? 1 : 0;
}

int pe_spheroid_to_string(const pe_spheroid* spheroid, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(spheroid, dialect, options, size, out, pe_spheroid_to_wkt);
}

int pe_spheroid_to_wkt(const pe_spheroid* spheroid, const char* dialect, int options, int size, char* out)
{
    // The values go out in the order the token reader expects them: axis, then inverse flattening.
    // The nested options are ignored because a spheroid adds no sub-object of its own beyond the
    // shared extras.
    return pe_writer_record(
        spheroid, PE_TYPE_SPHEROID, "SPHEROID", dialect, options, size, out, [&](int, std::vector<std::string>& parts) {
            char axis[PE_NUMBER_TEXT_SIZE];
            char inverse[PE_NUMBER_TEXT_SIZE];
            parts.push_back(pe_number_to_text(axis, spheroid->axis));
            // A flattening near zero is written as "0.0", which the reader takes as a sphere;
            // dividing would give a huge or infinite inverse.
            parts.push_back(
                pe_near_zero(spheroid->flattening) ? "0.0" : pe_number_to_text(inverse, 1.0 / spheroid->flattening));
        });
}

double pe_spheroid_axis(const pe_spheroid* spheroid)
{
    // The fallbacks of these getters together describe a sphere of radius 1, so a caller that
    // passes something else still gets finite numbers.
    return pe_object_is(spheroid, PE_TYPE_SPHEROID) ? spheroid->axis : 1.0;
}

double pe_spheroid_flattening(const pe_spheroid* spheroid)
{
    return pe_object_is(spheroid, PE_TYPE_SPHEROID) ? spheroid->flattening : 0.0;
}

double pe_spheroid_e2(const pe_spheroid* spheroid)
{
    return pe_object_is(spheroid, PE_TYPE_SPHEROID) ? e2_of(spheroid->flattening) : 0.0;
}
