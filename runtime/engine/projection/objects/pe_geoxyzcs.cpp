/*
 * Builds, reads, clones, compares, frees and writes a record that joins a geographic system with a
 * linear unit. Reading collects the two parts in a holder and passes them to the constructor, and
 * cloning fills the same holder with copies. The constructor takes the parts over only when it
 * succeeds, so until then the holder's user must free them.
 */
#include "projection/objects/pe_geoxyzcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_parts.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* constructor = "pe_geoxyzcs_new_errext";
constexpr const char* reader = "pe_geoxyzcs_from_tokens";

// The sub-objects a reader or clone collects, freed unless a system takes
// them.
struct Parts
{
    // Null until the part has been read.
    pe_geogcs* geogcs = nullptr;
    pe_unit* linunit = nullptr;

    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        // Returns 0 for a keyword that is neither part, leaving it to the caller; otherwise the
        // answer of the part's own reader is passed on.
        if (pe_name_compare_loose(keyword, "geogcs", -1) == 0)
            return pe_reader_take_geogcs(outcome, geogcs, tokens, dialect, index, after);
        if (pe_reader_is_linunit(keyword))
            return pe_reader_take_linunit(outcome, linunit, tokens, dialect, index, after);
        return 0;
    }

    // Pairs each required part with the error code that belongs to it.
    bool complete(pe_reader_outcome& outcome) const { return outcome.complete({ { geogcs, 433 }, { linunit, 438 } }); }

    pe_geoxyzcs* make(const char* name, pe_err* err) const
    {
        return pe_geoxyzcs_new_errext(name, geogcs, linunit, err);
    }

    void release()
    {
        // Only for parts no system has taken: after a successful make the record owns the same
        // pointers, and freeing them here would free them twice.
        pe_geogcs_free(geogcs);
        pe_linunit_free(linunit);
    }
};

} // namespace

pe_geoxyzcs* pe_geoxyzcs_new_errext(const char* name, pe_geogcs* geogcs, pe_unit* linunit, pe_err* err)
{
    const pe_constructor_check check(constructor, name, err);
    // The kinds are checked before anything is allocated, so a refusal leaves nothing to undo and
    // the caller still owns both arguments.
    if (!check.kinds({ { geogcs, PE_TYPE_GEOGCS, 331 }, { linunit, PE_TYPE_LINUNIT, 323 } }))
        return nullptr;
    auto* geoxyzcs = pe_record_new<pe_geoxyzcs>(PE_TYPE_GEOXYZCS, check.name, constructor, err);
    if (geoxyzcs == nullptr)
        return nullptr;
    // The pointers are stored, not copied; from here pe_geoxyzcs_free releases them.
    geoxyzcs->geogcs = geogcs;
    geoxyzcs->linunit = linunit;
    return geoxyzcs;
}

pe_geoxyzcs* pe_geoxyzcs_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_geoxyzcs>(
        text, PE_TYPE_GEOXYZCS, pe_geoxyzcs_from_wkt_errext, "pe_geoxyzcs_from_string_errext", err);
}

pe_geoxyzcs* pe_geoxyzcs_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_geoxyzcs>(
        text, { "geoxyzcs" }, pe_geoxyzcs_from_tokens, "pe_geoxyzcs_from_wkt_errext", err);
}

pe_geoxyzcs* pe_geoxyzcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    // Read without a dialect, as are its parts.
    return pe_reader_compound<pe_geoxyzcs, Parts>(
        tokens, nullptr, start, next, "geoxyzcs", PE_TYPE_GEOXYZCS, reader, err);
}

pe_geoxyzcs* pe_geoxyzcs_clone(const pe_geoxyzcs* geoxyzcs)
{
    if (!pe_object_is(geoxyzcs, PE_TYPE_GEOXYZCS))
        return nullptr;
    // The initialiser follows the field order of the holder: geographic system first, then unit.
    // No error record is passed, so a failed clone shows only as null.
    Parts parts { pe_geogcs_clone(geoxyzcs->geogcs), pe_linunit_clone(geoxyzcs->linunit) };
    return pe_clone_finish(parts.make(geoxyzcs->name, nullptr), geoxyzcs, [&] { parts.release(); });
}

void pe_geoxyzcs_free(pe_geoxyzcs* geoxyzcs)
{
    if (!pe_object_is(geoxyzcs, PE_TYPE_GEOXYZCS))
        return;
    // All parts go before the record, since their pointers are read from it.
    pe_extras_free(geoxyzcs);
    pe_geogcs_free(geoxyzcs->geogcs);
    pe_linunit_free(geoxyzcs->linunit);
    pe_record_release(geoxyzcs);
}

int pe_geoxyzcs_equal(const pe_geoxyzcs* a, const pe_geoxyzcs* b)
{
    if (!pe_object_is(a, PE_TYPE_GEOXYZCS) || !pe_object_is(b, PE_TYPE_GEOXYZCS))
        return 0;
    // Authority, display name and metadata are not compared here. Names are matched loosely, and
    // only an answer of exactly 1 from a part counts as equal.
    return pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_geogcs_equal(a->geogcs, b->geogcs) == 1
            && pe_linunit_equal(a->linunit, b->linunit) == 1
        ? 1
        : 0;
}

int pe_geoxyzcs_to_string(const pe_geoxyzcs* geoxyzcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(geoxyzcs, dialect, options, size, out, pe_geoxyzcs_to_wkt);
}

int pe_geoxyzcs_to_wkt(const pe_geoxyzcs* geoxyzcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(geoxyzcs, PE_TYPE_GEOXYZCS, "GEOXYZCS", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            // The order of these two lines is the order in the text. The parts are written with
            // the nested flags, not with the caller's options.
            parts.push_back(pe_writer_nested(geoxyzcs->geogcs, dialect, nested));
            parts.push_back(pe_writer_nested(geoxyzcs->linunit, dialect, nested));
        });
}
