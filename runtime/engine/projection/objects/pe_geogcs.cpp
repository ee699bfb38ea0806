/*
 * Handles geographic coordinate systems, each owning a datum, a prime meridian and an angular
 * unit. Readers and clones gather these in Geogcs_parts and pass them to pe_geogcs_new_errext,
 * which checks their kinds and takes them over only on success, so after a failure the collector
 * still has to free them. Reading from a string also runs pe_geogcs_fix_name, which tells apart
 * systems that share a name but differ in unit or datum. Getters lend out the owned parts, which
 * live only as long as the system.
 */
#include "projection/objects/pe_geogcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

#include <cstring>

namespace {

constexpr const char* geogcs_constructor = "pe_geogcs_new_errext";
constexpr const char* geogcs_reader = "pe_geogcs_from_tokens";

// Radians per unit: pi / 180 for a degree and pi / 200 for a grad.
constexpr double degree_factor = 0.017453292519943295;
constexpr double grad_factor = 0.015707963267948967;

// One renaming rule. The name, the unit factor and the datum must all match before the repaired
// name is used.
struct Name_repair
{
    const char* name;
    double unit_factor;
    const char* datum;
    const char* repaired;
};

// All on a prime meridian of 0.
constexpr Name_repair name_repairs[] = {
    { "GCS_Hong_Kong_1963", degree_factor, "D_Hong_Kong_1963_67", "GCS_Hong_Kong_1963_67" },
    { "GCS_Carthage", grad_factor, "D_Carthage", "GCS_Carthage_Grad" },
    { "GCS_Voirol_1875", grad_factor, "D_Voirol_1875", "GCS_Voirol_1875_Grad" },
    { "GCS_Voirol_1879", grad_factor, "D_Voirol_1879", "GCS_Voirol_1879_Grad" },
};

const char* geogcs_without_prefix(const char* name)
{
    // The prefix is matched by exact case, so "GCS_Carthage" gives "Carthage" while "gcs_Carthage"
    // is returned whole. The result points into the argument.
    return std::strncmp(name, "GCS_", 4) == 0 ? name + 4 : name;
}

// The sub-objects a reader or clone collects, freed unless a system takes
// them.
struct Geogcs_parts
{
    pe_datum* datum = nullptr;
    pe_primem* primem = nullptr;
    pe_unit* angunit = nullptr;

    // Sends one nested keyword to the reader of its kind and stores the result in the matching
    // slot. A keyword that is none of these gives 0, and nothing is read.
    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        pe_err* err = outcome.err;
        if (pe_name_compare_loose(keyword, "datum", -1) == 0)
            return outcome.take_once(
                datum, 405, [&] { return pe_datum_from_tokens(tokens, dialect, index, after, err); });
        if (pe_name_compare_loose(keyword, "primem", -1) == 0)
            return outcome.take_once(
                primem, 412, [&] { return pe_primem_from_tokens(tokens, dialect, index, after, err); });
        // Both spellings fill the same slot, so an ANGUNIT and a UNIT in one system count as two
        // units, not as different parts.
        if (pe_name_compare_loose(keyword, "angunit", -1) == 0 || pe_name_compare_loose(keyword, "unit", -1) == 0)
            return outcome.take_once(
                angunit, 401, [&] { return pe_angunit_from_tokens(tokens, dialect, index, after, err); });
        return 0;
    }

    bool complete(pe_reader_outcome& outcome) const
    {
        // Each part is paired with its own error code, so the error tells which one is missing.
        return outcome.complete({ { datum, 431 }, { primem, 440 }, { angunit, 427 } });
    }

    pe_geogcs* make(const char* name, pe_err* err) const
    {
        // When this succeeds the new system owns the parts, and release must not be called any
        // more. When it returns null they still belong to this collector.
        return pe_geogcs_new_errext(name, datum, primem, angunit, err);
    }

    void release()
    {
        // The pointers are not reset, so the parts must not be used or released again afterwards.
        pe_datum_free(datum);
        pe_primem_free(primem);
        pe_angunit_free(angunit);
    }
};

} // namespace

pe_geogcs* pe_geogcs_new_errext(const char* name, pe_datum* datum, pe_primem* primem, pe_unit* angunit, pe_err* err)
{
    const pe_constructor_check check(geogcs_constructor, name, err);
    // The kinds are checked before anything is allocated, so a refusal leaves the caller's parts
    // untouched.
    if (!check.kinds(
            { { datum, PE_TYPE_DATUM, 334 }, { primem, PE_TYPE_PRIMEM, 329 }, { angunit, PE_TYPE_ANGUNIT, 322 } }))
        return nullptr;
    auto* geogcs = pe_record_new<pe_geogcs>(PE_TYPE_GEOGCS, check.name, geogcs_constructor, err);
    if (geogcs == nullptr)
        return nullptr;
    // The pointers are stored, not cloned, and only after the last step that can fail. From here
    // pe_geogcs_free is responsible for them.
    geogcs->datum = datum;
    geogcs->primem = primem;
    geogcs->angunit = angunit;
    return geogcs;
}

pe_geogcs* pe_geogcs_from_string_errext(const char* text, const char* dialect, pe_err* err)
{
    // The name repair is handed over only here. A system read through pe_geogcs_from_wkt_errext
    // keeps the name in its text.
    return pe_reader_from_string<pe_geogcs>(text, dialect, PE_TYPE_GEOGCS, pe_geogcs_from_wkt_errext,
        pe_geogcs_fix_name, "pe_geogcs_from_string_errext", err);
}

pe_geogcs* pe_geogcs_from_wkt_errext(const char* text, const char* dialect, pe_err* err)
{
    return pe_reader_from_wkt<pe_geogcs>(
        text, dialect, { "geogcs" }, pe_geogcs_from_tokens, "pe_geogcs_from_wkt_errext", err);
}

pe_geogcs* pe_geogcs_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    return pe_reader_compound<pe_geogcs, Geogcs_parts>(
        tokens, dialect, start, next, "geogcs", PE_TYPE_GEOGCS, geogcs_reader, err);
}

pe_geogcs* pe_geogcs_clone(const pe_geogcs* geogcs)
{
    if (!pe_object_is(geogcs, PE_TYPE_GEOGCS))
        return nullptr;
    // A part that could not be cloned is null, which the constructor's kind check turns into a
    // null system. The callback below then frees the parts that were cloned.
    Geogcs_parts parts { pe_datum_clone(geogcs->datum), pe_primem_clone(geogcs->primem),
        pe_angunit_clone(geogcs->angunit) };
    return pe_clone_finish(parts.make(geogcs->name, nullptr), geogcs, [&] { parts.release(); });
}

pe_geogcs* pe_geogcs_clone_with_unit(const pe_geogcs* geogcs, const pe_unit* angunit)
{
    if (!pe_object_is(geogcs, PE_TYPE_GEOGCS))
        return nullptr;
    if (!pe_object_is(angunit, PE_TYPE_ANGUNIT))
        return pe_geogcs_clone(geogcs);
    // The source's own unit is never cloned here, as the given one takes its place.
    Geogcs_parts parts { pe_datum_clone(geogcs->datum), pe_primem_clone(geogcs->primem), pe_angunit_clone(angunit) };
    pe_geogcs* copy = parts.make(geogcs->name, nullptr);
    // The constructor took nothing, so the clones made above must be freed here.
    if (copy == nullptr) {
        parts.release();
        return nullptr;
    }
    // Its unit differs, so the source's code and authority no longer name it.
    pe_str_copy_n(copy->alias_name, geogcs->alias_name, PE_NAME_LEN);
    copy->dispname = pe_dispname_clone(geogcs->dispname);
    copy->metadata = pe_metadata_clone(geogcs->metadata);
    return copy;
}

void pe_geogcs_free(pe_geogcs* geogcs)
{
    if (!pe_object_is(geogcs, PE_TYPE_GEOGCS))
        return;
    // The extras and parts are reached through the record, so the record itself has to go last.
    pe_extras_free(geogcs);
    pe_datum_free(geogcs->datum);
    pe_primem_free(geogcs->primem);
    pe_angunit_free(geogcs->angunit);
    pe_record_release(geogcs);
}

int pe_geogcs_equal(const pe_geogcs* a, const pe_geogcs* b)
{
    // Authority, display name, metadata and code play no part. "GCS_Carthage" and "Carthage" are
    // equal if their datums, meridians and units are.
    return pe_object_is(a, PE_TYPE_GEOGCS) && pe_object_is(b, PE_TYPE_GEOGCS)
            && pe_name_compare_loose(geogcs_without_prefix(a->name), geogcs_without_prefix(b->name), -1) == 0
            && pe_datum_equal(a->datum, b->datum) && pe_primem_equal(a->primem, b->primem)
            && pe_angunit_equal(a->angunit, b->angunit)
        ? 1
        : 0;
}

int pe_geogcs_to_string(const pe_geogcs* geogcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(geogcs, dialect, options, size, out, pe_geogcs_to_wkt);
}

int pe_geogcs_to_wkt(const pe_geogcs* geogcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(geogcs, PE_TYPE_GEOGCS, "GEOGCS", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            // The written order is datum, prime meridian, unit. Each nested part is written with
            // the options the record writer passes in, not with the caller's.
            parts.push_back(pe_writer_nested(geogcs->datum, dialect, nested));
            parts.push_back(pe_writer_nested(geogcs->primem, dialect, nested));
            parts.push_back(pe_writer_nested(geogcs->angunit, dialect, nested));
        });
}

char* pe_geogcs_name(const pe_geogcs* geogcs, char* out)
{
    return pe_header_name(geogcs, PE_TYPE_GEOGCS, out);
}

pe_datum* pe_geogcs_datum(const pe_geogcs* geogcs)
{
    // The datum is lent, not given: it must not be freed, and it is gone once the system is.
    return pe_object_is(geogcs, PE_TYPE_GEOGCS) ? geogcs->datum : nullptr;
}

pe_primem* pe_geogcs_primem(const pe_geogcs* geogcs)
{
    return pe_object_is(geogcs, PE_TYPE_GEOGCS) ? geogcs->primem : nullptr;
}

pe_unit* pe_geogcs_angunit(const pe_geogcs* geogcs)
{
    return pe_object_is(geogcs, PE_TYPE_GEOGCS) ? geogcs->angunit : nullptr;
}

void pe_geogcs_fix_name(pe_geogcs* geogcs)
{
    if (!pe_object_is(geogcs, PE_TYPE_GEOGCS))
        return;
    for (const Name_repair& repair : name_repairs) {
        // Reads all three parts without a null check, relying on the constructor having refused a
        // system that lacks one. For example, "GCS_Carthage" on "D_Carthage" in grads becomes
        // "GCS_Carthage_Grad", while the same system in degrees keeps its name. The Hong Kong row
        // expects the datum to carry its "_67" name already, so a datum renaming has to come
        // before this.
        if (pe_name_compare_loose(geogcs->name, repair.name, -1) == 0 && pe_near_equal(geogcs->primem->longitude, 0.0)
            && pe_near_equal(geogcs->angunit->factor, repair.unit_factor)
            && pe_name_compare_loose(geogcs->datum->name, repair.datum, -1) == 0) {
            pe_str_copy_n(geogcs->name, repair.repaired, PE_NAME_LEN);
            return;
        }
    }
}
