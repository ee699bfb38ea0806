/*
 * Builds vertical coordinate systems from a datum, a fixed array of parameter slots and a linear
 * unit, and reads, copies, compares, writes and frees them. Ownership is the rule to keep in mind:
 * the constructor stores the pointers it is given without cloning them, and on failure they still
 * belong to the caller. Parts holds the pieces during that time for both the token reader and the
 * clone. Once a system exists, pe_vertcs_free frees its pieces with it.
 */
#include "projection/objects/pe_vertcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_parts.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* vertcs_constructor = "pe_vertcs_new_errext";
constexpr const char* vertcs_reader = "pe_vertcs_from_tokens";

// This and read_vdatum give the two datum readers one signature and a common result type, so that
// take_datum can use either.
pe_object* read_datum(const pe_token_list* tokens, int index, int* after, pe_err* err)
{
    return pe_datum_from_tokens(tokens, nullptr, index, after, err);
}

pe_object* read_vdatum(const pe_token_list* tokens, int index, int* after, pe_err* err)
{
    return pe_vdatum_from_tokens(tokens, index, after, err);
}

// The sub-objects a reader or clone collects, freed unless a system takes
// them.
struct Parts
{
    // Typed as the base object because it can hold either kind of datum.
    pe_object* hvdatum = nullptr;
    // Starts as all nulls, so that releasing a partly filled set never meets an uninitialised
    // pointer.
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_unit* linunit = nullptr;

    // Sends a keyword to the reader for its piece and returns 0 when the keyword names none of
    // them.
    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        pe_err* err = outcome.err;
        // Both datum kinds share one slot and one code, so a text may carry a DATUM or a VDATUM
        // but not one of each. The read is wrapped in a lambda so that take_once decides whether
        // it runs.
        const auto take_datum = [&](pe_object* (*read)(const pe_token_list*, int, int*, pe_err*)) {
            return outcome.take_once(hvdatum, 408, [&] { return read(tokens, index, after, err); });
        };
        if (pe_name_compare_loose(keyword, "datum", -1) == 0)
            return take_datum(read_datum);
        if (pe_name_compare_loose(keyword, "vdatum", -1) == 0 || pe_name_compare_loose(keyword, "VERT_DATUM", -1) == 0)
            return take_datum(read_vdatum);
        if (pe_reader_is_linunit(keyword))
            return pe_reader_take_linunit(outcome, linunit, tokens, dialect, index, after);
        if (pe_name_compare_loose(keyword, "parameter", -1) == 0)
            return outcome.take_parameter(tokens, dialect, index, after, PE_TYPE_VERTCS, parameters);
        return 0;
    }

    // Pairs each required piece with the code for its absence. Parameters are not listed: a
    // missing one only leads to a warning in pe_vertcs_from_tokens.
    bool complete(pe_reader_outcome& outcome) const { return outcome.complete({ { hvdatum, 437 }, { linunit, 438 } }); }

    // The fields keep their pointers after a successful call, though the new system now owns the
    // pieces. Calling release after that would free them under the system.
    pe_vertcs* make(const char* name, pe_err* err) const
    {
        return pe_vertcs_new_errext(name, hvdatum, parameters, linunit, err);
    }

    void release()
    {
        pe_hvdatum_free(hvdatum);
        hvdatum = nullptr;
        pe_parameter_slots_free(parameters);
        pe_linunit_free(linunit);
        linunit = nullptr;
    }
};

} // namespace

pe_vertcs* pe_vertcs_new_errext(
    const char* name, pe_object* hvdatum, pe_parameter* const* parameters, pe_unit* linunit, pe_err* err)
{
    const pe_constructor_check check(vertcs_constructor, name, err);
    // The first failing test decides the code: a wrong datum together with a null parameter array
    // gives 337, not 330. Nothing has been stored yet, so a refusal leaves ownership unchanged.
    if (!pe_object_is(hvdatum, PE_TYPE_HVDATUM))
        return check.refuse(337);
    // Only the array itself must exist; single slots may be null.
    if (parameters == nullptr)
        return check.refuse(330);
    if (!pe_object_is(linunit, PE_TYPE_LINUNIT))
        return check.refuse(323);
    auto* vertcs = pe_record_new<pe_vertcs>(PE_TYPE_VERTCS, check.name, vertcs_constructor, err);
    if (vertcs == nullptr)
        return nullptr;
    // Ownership moves from here on, after the last step that can return null.
    vertcs->hvdatum = hvdatum;
    pe_parameter_slots_take(vertcs->parameters, parameters);
    vertcs->linunit = linunit;
    return vertcs;
}

pe_vertcs* pe_vertcs_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_vertcs>(
        text, PE_TYPE_VERTCS, pe_vertcs_from_wkt_errext, "pe_vertcs_from_string_errext", err);
}

pe_vertcs* pe_vertcs_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_vertcs>(text, { "vertcs" }, pe_vertcs_from_tokens, "pe_vertcs_from_wkt_errext", err);
}

pe_vertcs* pe_vertcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    pe_vertcs* vertcs = pe_reader_compound<pe_vertcs, Parts>(
        tokens, nullptr, start, next, "vertcs", PE_TYPE_VERTCS, vertcs_reader, err);
    if (vertcs == nullptr)
        return nullptr;
    // The name as the text spells it, after the keyword. The record keeps
    // the most severe report, so 447 stays when 432 follows.
    const char* name = tokens->tokens[start + 1].text;
    // An empty slot does not fail the read. A text that fills only slot 1 gives warning 447 and a
    // usable system, so callers must judge success by the pointer and not by err alone.
    if (vertcs->parameters[0] == nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_TEXT, 447, vertcs_reader, 's', name);
    if (vertcs->parameters[1] == nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_TEXT, 432, vertcs_reader, 's', name);
    return vertcs;
}

pe_vertcs* pe_vertcs_clone(const pe_vertcs* vertcs)
{
    if (!pe_object_is(vertcs, PE_TYPE_VERTCS))
        return nullptr;
    Parts parts;
    // Neither clone is tested here; the constructor checks the kind of both before it stores them.
    parts.hvdatum = pe_hvdatum_clone(vertcs->hvdatum);
    parts.linunit = pe_linunit_clone(vertcs->linunit);
    pe_vertcs* copy = nullptr;
    // If a slot cannot be cloned, copy stays null and the constructor is skipped.
    if (pe_parameter_slots_clone(vertcs->parameters, parts.parameters))
        copy = parts.make(vertcs->name, nullptr);
    // The release is passed as a callback because it may run only when no copy was made; a
    // finished copy owns the parts.
    return pe_clone_finish(copy, vertcs, [&] { parts.release(); });
}

void pe_vertcs_free(pe_vertcs* vertcs)
{
    if (!pe_object_is(vertcs, PE_TYPE_VERTCS))
        return;
    pe_extras_free(vertcs);
    // The pieces are freed before the record that points to them, the datum through the function
    // that covers both kinds.
    pe_hvdatum_free(vertcs->hvdatum);
    pe_parameter_slots_free(vertcs->parameters);
    pe_linunit_free(vertcs->linunit);
    pe_record_release(vertcs);
}

int pe_vertcs_equal(const pe_vertcs* a, const pe_vertcs* b)
{
    // The kinds are tested first because the slots and names are read through both pointers
    // afterwards.
    if (!pe_object_is(a, PE_TYPE_VERTCS) || !pe_object_is(b, PE_TYPE_VERTCS)
        || !pe_parameter_slots_equal(a->parameters, b->parameters))
        return 0;
    return pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_hvdatum_equal(a->hvdatum, b->hvdatum) == 1
            && pe_linunit_equal(a->linunit, b->linunit) == 1
        ? 1
        : 0;
}

int pe_vertcs_to_string(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(vertcs, dialect, options, size, out, pe_vertcs_to_wkt);
}

int pe_vertcs_to_wkt(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out)
{
    // The order of the pushes is the order of the parts: datum, parameters, unit. The fields are
    // read inside the callback, which leaves pe_writer_record the chance to check the kind
    // beforehand.
    return pe_writer_record(vertcs, PE_TYPE_VERTCS, "VERTCS", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            parts.push_back(pe_writer_nested(vertcs->hvdatum, dialect, nested));
            pe_parameter_slots_write(vertcs->parameters, dialect, nested, parts);
            parts.push_back(pe_writer_nested(vertcs->linunit, dialect, nested));
        });
}
