/*
 * Builds, reads, writes, compares and frees vertical transformations, and prepares the coefficient
 * block of their vtmethod. Text goes from pe_verttran_from_string_errext or
 * pe_verttran_from_wkt_errext to pe_verttran_from_tokens, which gathers sub-objects in a
 * Verttran_parts; that structure and pe_verttran_clone both end in pe_verttran_new_errext, where
 * the checks are made. Ownership passes to the record only when that constructor succeeds. The
 * setup member is shared state: pe_verttran_setup fills it and pe_verttran_release empties it, and
 * release must run while the vtmethod is still alive because the clean-up hook is looked up
 * through it.
 */
#include "projection/objects/pe_verttran.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* verttran_constructor = "pe_verttran_new_errext";
constexpr const char* verttran_reader = "pe_verttran_from_tokens";

// The sub-objects a reader or clone collects, freed unless a transformation
// takes them.
struct Verttran_parts
{
    pe_object* coordsys = nullptr;
    pe_vertcs* vertcs1 = nullptr;
    pe_vertcs* vertcs2 = nullptr;
    pe_vtmethod* vtmethod = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};

    // Offers one keyword of the text to the matching slot. The number beside each slot is the
    // error code that goes with it, and a keyword that matches nothing returns 0 without touching
    // the parts.
    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        pe_err* err = outcome.err;
        if (pe_coordsys_keyword(keyword))
            return outcome.take_once(coordsys, 404, [&] { return pe_coordsys_from_tokens(tokens, index, after, err); });
        if (pe_name_compare_loose(keyword, "vertcs", -1) == 0) {
            // The order in the text decides the direction: the first VERTCS goes to vertcs1 and
            // the second to vertcs2. With both filled, a third one fails with 418 here.
            if (vertcs2 != nullptr)
                return outcome.fail(418);
            pe_vertcs*& slot = vertcs1 == nullptr ? vertcs1 : vertcs2;
            return outcome.take_once(slot, 418, [&] { return pe_vertcs_from_tokens(tokens, index, after, err); });
        }
        if (pe_name_compare_loose(keyword, "vtmethod", -1) == 0)
            return outcome.take_once(vtmethod, 417, [&] { return pe_vtmethod_from_tokens(tokens, index, after, err); });
        if (pe_name_compare_loose(keyword, "parameter", -1) == 0)
            return outcome.take_parameter(tokens, dialect, index, after, PE_TYPE_VERTTRAN, parameters);
        return 0;
    }

    bool complete(pe_reader_outcome& outcome) const
    {
        // The horizontal system is left out of this list because a transformation may do without
        // one; the two vertical systems and the vtmethod each have their own code for being
        // absent.
        return outcome.complete({ { vertcs1, 443 }, { vertcs2, 444 }, { vtmethod, 445 } });
    }

    pe_verttran* make(const char* name, pe_err* err) const
    {
        // The parts keep their pointers after this call. When it returns an object, that object
        // owns them, so release must not follow a success; when it returns null, release is still
        // needed.
        return pe_verttran_new_errext(name, coordsys, vertcs1, vertcs2, vtmethod, parameters, err);
    }

    void release()
    {
        pe_coordsys_free(coordsys);
        pe_vertcs_free(vertcs1);
        pe_vertcs_free(vertcs2);
        pe_vtmethod_free(vtmethod);
        pe_parameter_slots_free(parameters);
        // Cleared so that no freed pointer stays behind in the structure.
        coordsys = nullptr;
        vertcs1 = vertcs2 = nullptr;
        vtmethod = nullptr;
    }
};

bool is_verttran(const pe_verttran* verttran)
{
    return pe_object_is(verttran, PE_TYPE_VERTTRAN);
}

} // namespace

// Makes its checks before it allocates or stores, so on each null return the caller still owns
// what it passed in. A null coordsys is accepted, even when the vtmethod's list entry asks for a
// horizontal kind.
pe_verttran* pe_verttran_new_errext(const char* name, pe_object* coordsys, pe_vertcs* vertcs1, pe_vertcs* vertcs2,
    pe_vtmethod* vtmethod, pe_parameter* const* parameters, pe_err* err)
{
    const pe_constructor_check check(verttran_constructor, name, err);
    if (coordsys != nullptr && !pe_object_is(coordsys, PE_TYPE_COORDSYS))
        return check.refuse(338);
    if (!check.kinds({ { vertcs1, PE_TYPE_VERTCS, 341 }, { vertcs2, PE_TYPE_VERTCS, 342 } }))
        return nullptr;
    if (parameters == nullptr)
        return check.refuse(330);
    if (!pe_object_is(vtmethod, PE_TYPE_VTMETHOD))
        return check.refuse(343);
    // The requirement is a mask of kinds from the vtmethod's list entry. With 0x1 (geographic) a
    // projected system, kind 0x2, gives 0x2 & 0x1 = 0 and is refused with 312; with 0x3 either
    // kind passes. A mask of 0 asks for nothing.
    const int required = static_cast<int>(pe_vtmethod_coordsys_type(vtmethod));
    if (coordsys != nullptr && required != 0 && (static_cast<int>(coordsys->kind) & required) == 0) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 312, verttran_constructor,
            "%s: %s should be %s", check.name, pe_kind_name(static_cast<int>(coordsys->kind)), pe_kind_name(required));
        return nullptr;
    }
    // The parameters are checked against the vtmethod's code, so this has to come after the check
    // that vtmethod really is one, since its code is read here.
    if (pe_vtmethod_valid(parameters, check.name, vtmethod->code, err) == 0)
        return nullptr;
    auto* verttran = pe_record_new<pe_verttran>(PE_TYPE_VERTTRAN, check.name, verttran_constructor, err);
    if (verttran == nullptr)
        return nullptr;
    // From here on nothing can fail: the record takes the caller's pointers as they are, without
    // cloning them.
    verttran->coordsys = coordsys;
    verttran->vertcs1 = vertcs1;
    verttran->vertcs2 = vertcs2;
    verttran->vtmethod = vtmethod;
    pe_parameter_slots_take(verttran->parameters, parameters);
    return verttran;
}

pe_verttran* pe_verttran_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_verttran>(
        text, PE_TYPE_VERTTRAN, pe_verttran_from_wkt_errext, "pe_verttran_from_string_errext", err);
}

pe_verttran* pe_verttran_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_verttran>(
        text, { "verttran" }, pe_verttran_from_tokens, "pe_verttran_from_wkt_errext", err);
}

pe_verttran* pe_verttran_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    // Read without a dialect, as are its parts.
    return pe_reader_compound<pe_verttran, Verttran_parts>(
        tokens, nullptr, start, next, "verttran", PE_TYPE_VERTTRAN, verttran_reader, err);
}

// Clones the sub-objects first and then builds the copy through the constructor, so the copy meets
// the same checks as a new object. The null error pointer means the caller learns of a failure
// only from the null result.
pe_verttran* pe_verttran_clone(const pe_verttran* verttran)
{
    if (!is_verttran(verttran))
        return nullptr;
    Verttran_parts parts;
    parts.coordsys = pe_coordsys_clone(verttran->coordsys);
    parts.vertcs1 = pe_vertcs_clone(verttran->vertcs1);
    parts.vertcs2 = pe_vertcs_clone(verttran->vertcs2);
    parts.vtmethod = pe_vtmethod_clone(verttran->vtmethod);
    pe_verttran* copy = nullptr;
    // The constructor takes a null coordsys as "no horizontal system", so a failed clone of one
    // must be caught here; otherwise the copy would lose it without a word. The vertical systems
    // and the vtmethod need no such test because the constructor checks their kinds.
    if ((verttran->coordsys == nullptr || parts.coordsys != nullptr)
        && pe_parameter_slots_clone(verttran->parameters, parts.parameters))
        copy = parts.make(verttran->name, nullptr);
    return pe_clone_finish(copy, verttran, [&] { parts.release(); });
}

void pe_verttran_free(pe_verttran* verttran)
{
    if (!is_verttran(verttran))
        return;
    // Must come before pe_vtmethod_free, because the hook that cleans the coefficient block is
    // found through the vtmethod.
    pe_verttran_release(verttran);
    pe_extras_free(verttran);
    pe_coordsys_free(verttran->coordsys);
    pe_vertcs_free(verttran->vertcs1);
    pe_vertcs_free(verttran->vertcs2);
    pe_vtmethod_free(verttran->vtmethod);
    pe_parameter_slots_free(verttran->parameters);
    // The record is given back with pe_record_release rather than delete, so the destructor of
    // this member is run by hand, after its block is released and before the memory goes.
    verttran->setup.~pe_coef_setup();
    pe_record_release(verttran);
}

// Order counts: a transformation from A to B does not equal one from B to A. Metadata, authority
// and display name take no part in the result.
int pe_verttran_equal(const pe_verttran* a, const pe_verttran* b)
{
    if (!is_verttran(a) || !is_verttran(b) || !pe_parameter_slots_equal(a->parameters, b->parameters))
        return 0;
    // When either horizontal system is null, the pointers are compared, which is true only if both
    // are null. Otherwise the two systems are compared by content.
    const bool same_horizontal = a->coordsys == nullptr || b->coordsys == nullptr
        ? a->coordsys == b->coordsys
        : pe_coordsys_equal(a->coordsys, b->coordsys) == 1;
    return same_horizontal && pe_name_compare_loose(a->name, b->name, -1) == 0
            && pe_vertcs_equal(a->vertcs1, b->vertcs1) == 1 && pe_vertcs_equal(a->vertcs2, b->vertcs2) == 1
            && pe_vtmethod_equal(a->vtmethod, b->vtmethod) == 1
        ? 1
        : 0;
}

int pe_verttran_to_string(const pe_verttran* verttran, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(verttran, dialect, options, size, out, pe_verttran_to_wkt);
}

int pe_verttran_to_wkt(const pe_verttran* verttran, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(verttran, PE_TYPE_VERTTRAN, "VERTTRAN", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            if (verttran->coordsys != nullptr)
                parts.push_back(pe_writer_nested(verttran->coordsys, dialect, nested));
            // vertcs1 has to be written before vertcs2, since the reader tells them apart by their
            // order alone.
            parts.push_back(pe_writer_nested(verttran->vertcs1, dialect, nested));
            parts.push_back(pe_writer_nested(verttran->vertcs2, dialect, nested));
            parts.push_back(pe_writer_nested(verttran->vtmethod, dialect, nested));
            pe_parameter_slots_write(verttran->parameters, dialect, nested, parts);
        });
}

// This and the accessors below lend the record's own pointers, which stay valid until the
// transformation is freed. Null here can also mean a valid transformation without a horizontal
// system.
pe_object* pe_verttran_coordsys(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->coordsys : nullptr;
}

pe_vertcs* pe_verttran_vertcs1(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->vertcs1 : nullptr;
}

pe_vertcs* pe_verttran_vertcs2(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->vertcs2 : nullptr;
}

pe_vtmethod* pe_verttran_vtmethod(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->vtmethod : nullptr;
}

// Lends the array inside the record, indexed by slot; an empty slot holds null.
pe_parameter* const* pe_verttran_parameters(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->parameters : nullptr;
}

pe_metadata* pe_verttran_metadata(const pe_verttran* verttran)
{
    return is_verttran(verttran) ? verttran->metadata : nullptr;
}

int pe_verttran_setup(pe_verttran* verttran, int flag)
{
    if (!is_verttran(verttran))
        return 0;
    // The hook is stored under a general function type and must be cast back to its real signature
    // before it is called. A vtmethod without one has nothing to prepare, which the second
    // argument below passes on.
    const auto setup = reinterpret_cast<pe_verttran_setup_hook>(pe_vtmethod_setup_hook(verttran->vtmethod));
    return pe_coef_setup_run(verttran->setup, setup != nullptr, [&](pe_coef_block* block) {
        // The grid's name is carried by the name of the slot-15 parameter, not by its value. With
        // that slot empty the hook gets an empty string.
        char dataset[PE_NAME_LEN] = "";
        if (const pe_parameter* grid = verttran->parameters[15])
            pe_str_copy_n(dataset, grid->name, PE_NAME_LEN);
        constexpr int vtgridfile = 129600;
        // The parameter comes of coordinate-system text: beyond int (or NaN)
        // it names no interpolation.
        const double asked
            = pe_object_is(verttran->vtmethod, PE_TYPE_VTMETHOD) && verttran->vtmethod->code == vtgridfile
            ? pe_parameter_value(verttran->parameters[12])
            : 0;
        // Converting a double outside the range of int is undefined in C++, so the range is tested
        // first. The cast drops the fraction: 2.7 gives 2, and 2147483647.5 still fits as
        // 2147483647. NaN fails both comparisons and gives 0.
        const int interpolation = asked > -2147483649.0 && asked < 2147483648.0 ? static_cast<int>(asked) : 0;
        return setup(block, dataset, interpolation, flag, nullptr);
    });
}

void pe_verttran_release(pe_verttran* verttran)
{
    if (!is_verttran(verttran))
        return;
    const auto cleanup = reinterpret_cast<pe_coef_cleanup_hook>(pe_vtmethod_cleanup_hook(verttran->vtmethod));
    pe_coef_setup_release(verttran->setup, cleanup);
}
