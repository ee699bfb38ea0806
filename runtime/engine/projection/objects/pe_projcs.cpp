/*
 * Builds, reads, clones, compares and writes projected coordinate systems, which own a geographic
 * system, a projection, parameter slots and a linear unit. Reading and cloning first collect these
 * in a Parts, then call the public constructor, so the same checks apply however a system is made.
 * Ownership moves only when the constructor succeeds; until then the collector, or the caller,
 * must free the pieces. Comparison goes from the sub-objects to the slots and finally to the
 * projection method's own callback. Freeing also ends the coefficient block and the lock.
 */
#include "projection/objects/pe_projcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_parts.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* projcs_constructor = "pe_projcs_new_errext";
constexpr const char* projcs_reader = "pe_projcs_from_tokens";

// The sub-objects a reader or clone collects, freed unless a system takes
// them.
struct Parts
{
    // All members start null, which lets a half-filled collection be released and shows which
    // parts have not been read.
    pe_geogcs* geogcs = nullptr;
    pe_projection* projection = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_unit* linunit = nullptr;

    // Called with a keyword found inside the record, it passes the token index to the reader for
    // that part and returns what that reader returns. 0 means that the keyword is none of these
    // parts. Each part goes into its own member, parameters into the slot array.
    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        pe_err* err = outcome.err;
        if (pe_name_compare_loose(keyword, "geogcs", -1) == 0)
            return pe_reader_take_geogcs(outcome, geogcs, tokens, dialect, index, after);
        if (pe_name_compare_loose(keyword, "projection", -1) == 0)
            return outcome.take_once(
                projection, 414, [&] { return pe_projection_from_tokens(tokens, dialect, index, after, err); });
        if (pe_reader_is_linunit(keyword))
            return pe_reader_take_linunit(outcome, linunit, tokens, dialect, index, after);
        if (pe_name_compare_loose(keyword, "parameter", -1) == 0)
            return outcome.take_parameter(tokens, dialect, index, after, PE_TYPE_PROJCS, parameters);
        return 0;
    }

    // Parameters are not listed as required: whether the filled slots suit the projection is
    // decided later, by pe_projection_valid in the constructor.
    bool complete(pe_reader_outcome& outcome) const
    {
        return outcome.complete({ { geogcs, 433 }, { projection, 441 }, { linunit, 438 } });
    }

    // On success the new system owns the parts although the pointers remain here, so release must
    // not follow. On null they still belong to this collection.
    pe_projcs* make(const char* name, pe_err* err) const
    {
        return pe_projcs_new_errext(name, geogcs, projection, parameters, linunit, err);
    }

    void release()
    {
        pe_geogcs_free(geogcs);
        pe_projection_free(projection);
        pe_parameter_slots_free(parameters);
        pe_linunit_free(linunit);
    }
};

double slot_value(const pe_projcs* projcs, int slot)
{
    return pe_parameter_value(projcs->parameters[slot]);
}

// A parameter present on one side only still agrees when it holds its
// default: a missing false origin is 0, a missing scale factor 1.
bool default_valued(const pe_parameter* parameter)
{
    // Only these three codes may be missing on one side. A parameter with another code, present on
    // one side alone, makes the slots disagree whatever its value.
    switch (parameter->code) {
    case 100001:
    case 100002:
    case 100003:
        return pe_near_equal(parameter->value, pe_parmlist_default_by_code(parameter->code));
    default:
        return false;
    }
}

bool slots_agree(const pe_parameter* a, const pe_parameter* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a != nullptr && b != nullptr)
        return pe_parameter_equal(a, b) == 1;
    // Exactly one side is null here, so default_valued gets the one that exists.
    return default_valued(a != nullptr ? a : b);
}

} // namespace

pe_projcs* pe_projcs_new_errext(const char* name, pe_geogcs* geogcs, pe_projection* projection,
    pe_parameter* const* parameters, pe_unit* linunit, pe_err* err)
{
    const pe_constructor_check check(projcs_constructor, name, err);
    // The kinds come first because projection->code is read below.
    if (!check.kinds({ { geogcs, PE_TYPE_GEOGCS, 331 }, { projection, PE_TYPE_PROJECTION, 328 } }))
        return nullptr;
    if (parameters == nullptr)
        return check.refuse(330);
    // Judges the slots against the projection's code, so it needs both the projection and the
    // array checked above.
    if (pe_projection_valid(parameters, check.name, projection->code, err) == 0)
        return nullptr;
    if (!pe_object_is(linunit, PE_TYPE_LINUNIT))
        return check.refuse(323);
    auto* projcs = pe_record_new<pe_projcs>(PE_TYPE_PROJCS, check.name, projcs_constructor, err);
    if (projcs == nullptr)
        return nullptr;
    // Nothing can fail from here on, so this is where ownership passes. Each earlier return leaves
    // the sub-objects with the caller.
    projcs->geogcs = geogcs;
    projcs->projection = projection;
    pe_parameter_slots_take(projcs->parameters, parameters);
    projcs->linunit = linunit;
    return projcs;
}

pe_projcs* pe_projcs_from_string_errext(const char* text, const char* dialect, pe_err* err)
{
    // The scale factor repair is handed to the string reader alone; pe_projcs_from_wkt_errext
    // keeps the factor as written.
    return pe_reader_from_string<pe_projcs>(text, dialect, PE_TYPE_PROJCS, pe_projcs_from_wkt_errext,
        pe_projcs_fix_scale_factor, "pe_projcs_from_string_errext", err);
}

pe_projcs* pe_projcs_from_wkt_errext(const char* text, const char* dialect, pe_err* err)
{
    return pe_reader_from_wkt<pe_projcs>(
        text, dialect, { "projcs" }, pe_projcs_from_tokens, "pe_projcs_from_wkt_errext", err);
}

pe_projcs* pe_projcs_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    return pe_reader_compound<pe_projcs, Parts>(
        tokens, dialect, start, next, "projcs", PE_TYPE_PROJCS, projcs_reader, err);
}

void pe_projcs_fix_scale_factor(pe_projcs* projcs)
{
    // Slot 5 holds the scale factor and is read directly below, so an empty one ends the repair
    // here.
    if (!pe_object_is(projcs, PE_TYPE_PROJCS) || projcs->parameters[5] == nullptr)
        return;
    // Each part of the definition has to match, so another system that happens to use this factor
    // is left alone. The units are tested because the slot values mean this grid only in metres
    // and degrees. An empty slot reads as 0 and fails the tests for -2, 49, 400000 and -100000.
    const bool is_national_grid = pe_name_compare_loose(projcs->name, "British_National_Grid", -1) == 0
        && pe_near_equal(projcs->parameters[5]->value, 0.999601272)
        && pe_name_compare_loose(projcs->geogcs->name, "GCS_OSGB_1936", -1) == 0
        && pe_name_compare_loose(projcs->projection->name, "Transverse_Mercator", -1) == 0
        && pe_near_equal(pe_linunit_factor(projcs->linunit), 1.0)
        && pe_near_equal(pe_angunit_factor(projcs->geogcs->angunit), 0.017453292519943295)
        && pe_near_equal(slot_value(projcs, 2), -2.0) && pe_near_equal(slot_value(projcs, 6), 49.0)
        && pe_near_equal(slot_value(projcs, 0), 400000.0) && pe_near_equal(slot_value(projcs, 1), -100000.0);
    // Running the repair again does no harm: it either finds no match or stores the same value.
    if (is_national_grid)
        pe_parameter_set_value(projcs->parameters[5], 0.9996012717);
}

pe_projcs* pe_projcs_clone(const pe_projcs* projcs)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS))
        return nullptr;
    Parts parts;
    // These clones are not tested one by one; make goes through the constructor, whose kind checks
    // cover them.
    parts.geogcs = pe_geogcs_clone(projcs->geogcs);
    parts.projection = pe_projection_clone(projcs->projection);
    parts.linunit = pe_linunit_clone(projcs->linunit);
    pe_projcs* copy = nullptr;
    // A failed slot clone leaves the slots all null and copy null, so the other clones are left
    // for the release callback below.
    if (pe_parameter_slots_clone(projcs->parameters, parts.parameters))
        copy = parts.make(projcs->name, nullptr);
    return pe_clone_finish(copy, projcs, [&] { parts.release(); });
}

void pe_projcs_free(pe_projcs* projcs)
{
    if (!pe_object_is(projcs, PE_TYPE_PROJCS))
        return;
    // The block, its state and the lock are cleared without taking the lock, so no other thread
    // may still be using the system.
    pe_coef_block_free(projcs->coef_block);
    projcs->coef_block = nullptr;
    projcs->setup_state.store(PE_SETUP_NOT_RUN);
    pe_extras_free(projcs);
    pe_geogcs_free(projcs->geogcs);
    pe_projection_free(projcs->projection);
    pe_parameter_slots_free(projcs->parameters);
    pe_linunit_free(projcs->linunit);
    // The mutex is destroyed by hand before its storage is released with the record, so nothing
    // after this line may touch the lock.
    projcs->setup_lock.~mutex();
    pe_record_release(projcs);
}

int pe_projcs_equal(const pe_projcs* a, const pe_projcs* b)
{
    // pe_projcs_equivalent leaves out the systems' own names, so the name is compared here.
    return pe_object_is(a, PE_TYPE_PROJCS) && pe_object_is(b, PE_TYPE_PROJCS)
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_projcs_equivalent(a, b) == 1
        ? 1
        : 0;
}

int pe_projcs_equivalent(const pe_projcs* a, const pe_projcs* b)
{
    if (!pe_object_is(a, PE_TYPE_PROJCS) || !pe_object_is(b, PE_TYPE_PROJCS))
        return 0;
    // A difference in geographic system, projection or linear unit is final; the method's callback
    // can only overrule differences between parameters.
    if (pe_geogcs_equal(a->geogcs, b->geogcs) == 0 || pe_projection_equal(a->projection, b->projection) == 0
        || pe_linunit_equal(a->linunit, b->linunit) == 0)
        return 0;
    bool all_agree = true;
    // Stops at the first slot that disagrees.
    for (int slot = 0; slot < PE_PARM_MAX && all_agree; ++slot)
        all_agree = slots_agree(a->parameters[slot], b->parameters[slot]);
    if (all_agree)
        return 1;
    // Some methods accept other sets of values as the same projection (two
    // standard parallels in either order): their callback decides.
    const pe_projection_def* entry = pe_projlist_entry_by_code(a->projection->code);
    // Without an entry or a callback, the slot by slot result stands.
    if (entry == nullptr || entry->equal == nullptr)
        return 0;
    double values_a[PE_PARM_MAX];
    double values_b[PE_PARM_MAX];
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        // The callback gets plain numbers by slot, with 0 for an empty one. Parallels of 29.5 and
        // 45.5 against 45.5 and 29.5 fail the slot test above, yet a callback that ignores their
        // order can accept them.
        values_a[slot] = slot_value(a, slot);
        values_b[slot] = slot_value(b, slot);
    }
    return entry->equal(values_a, values_b) != 0 ? 1 : 0;
}

int pe_projcs_to_string(const pe_projcs* projcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(projcs, dialect, options, size, out, pe_projcs_to_wkt);
}

int pe_projcs_to_wkt(const pe_projcs* projcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(projcs, PE_TYPE_PROJCS, "PROJCS", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            // The order here is the order in the text: geographic system, projection, filled
            // parameter slots, linear unit. Sub-objects are written with the nested options the
            // writer supplies, not with the caller's own.
            parts.push_back(pe_writer_nested(projcs->geogcs, dialect, nested));
            parts.push_back(pe_writer_nested(projcs->projection, dialect, nested));
            pe_parameter_slots_write(projcs->parameters, dialect, nested, parts);
            parts.push_back(pe_writer_nested(projcs->linunit, dialect, nested));
        });
}

char* pe_projcs_name(const pe_projcs* projcs, char* out)
{
    return pe_header_name(projcs, PE_TYPE_PROJCS, out);
}

pe_geogcs* pe_projcs_geogcs(const pe_projcs* projcs)
{
    // The pointer still belongs to the system, as do those from the next two getters: it must not
    // be freed and is no longer valid once the system is.
    return pe_object_is(projcs, PE_TYPE_PROJCS) ? projcs->geogcs : nullptr;
}

pe_projection* pe_projcs_projection(const pe_projcs* projcs)
{
    return pe_object_is(projcs, PE_TYPE_PROJCS) ? projcs->projection : nullptr;
}

pe_unit* pe_projcs_linunit(const pe_projcs* projcs)
{
    return pe_object_is(projcs, PE_TYPE_PROJCS) ? projcs->linunit : nullptr;
}

int pe_is_projcs(const void* object)
{
    return pe_object_is(object, PE_TYPE_PROJCS) ? 1 : 0;
}
