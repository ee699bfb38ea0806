/*
 * Reads, builds, copies, compares and writes an adjusted horizontal system, a record that owns
 * four required sub-objects and an optional display name. The text reader and the clone both
 * collect the sub-objects in a Parts and hand them to the same constructor, which takes ownership
 * only when it succeeds. Until then the collecting method has to free them; afterwards
 * pe_adjhcs_free does. The display name is not a constructor argument, so it is attached once the
 * record exists.
 */
#include "projection/objects/pe_adjhcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_outcome.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* constructor = "pe_adjhcs_new_errext";
constexpr const char* reader = "pe_adjhcs_from_tokens";

// The sub-objects a reader or clone collects, freed unless a system takes
// them.
struct Parts
{
    pe_dispname* dispname = nullptr;
    pe_object* coordsys = nullptr;
    pe_htmethod* htmethod = nullptr;
    pe_array* array = nullptr;
    pe_unit* unit = nullptr;

    // The reset to null pointers leaves nothing for a second call to free. Call it only while no
    // record has taken the pointers: after a successful constructor the same sub-objects belong to
    // the system.
    void release()
    {
        pe_dispname_free(dispname);
        pe_coordsys_free(coordsys);
        pe_htmethod_free(htmethod);
        pe_array_free(array);
        pe_unit_free(unit);
        *this = Parts {};
    }
};

bool is_unit_keyword(const char* keyword)
{
    return pe_name_compare_loose(keyword, "angunit", -1) == 0 || pe_name_compare_loose(keyword, "linunit", -1) == 0
        || pe_name_compare_loose(keyword, "unit", -1) == 0;
}

// Expects a keyword that is_unit_keyword accepted, since whatever is neither angunit nor linunit
// goes to the plain unit reader.
pe_unit* read_unit(const pe_token_list* tokens, int index, int* after, pe_err* err)
{
    const char* keyword = tokens->tokens[index].text;
    if (pe_name_compare_loose(keyword, "angunit", -1) == 0)
        return pe_angunit_from_tokens(tokens, nullptr, index, after, err);
    if (pe_name_compare_loose(keyword, "linunit", -1) == 0)
        return pe_linunit_from_tokens(tokens, nullptr, index, after, err);
    return pe_unit_from_tokens(tokens, nullptr, index, after, err);
}

} // namespace

pe_adjhcs* pe_adjhcs_new_errext(
    const char* name, pe_object* coordsys, pe_htmethod* htmethod, pe_array* array, pe_unit* unit, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, constructor, err);
    // Records the error with the object's name and returns null, so a check can report and leave
    // in one statement. The sub-objects stay with the caller on this path.
    const auto refuse = [&](int code) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, code, constructor, 's', name);
        return nullptr;
    };
    // The first wrong argument decides the code: with both a wrong array and a wrong unit the
    // error is 325, not 324. The checks come before the allocation, so a refusal has no record to
    // undo.
    if (!pe_object_is(coordsys, PE_TYPE_COORDSYS))
        return refuse(338);
    if (!pe_object_is(array, PE_TYPE_ARRAY))
        return refuse(325);
    if (!pe_object_is(htmethod, PE_TYPE_HTMETHOD))
        return refuse(336);
    if (!pe_object_is(unit, PE_TYPE_UNIT))
        return refuse(324);
    auto* adjhcs = pe_record_new<pe_adjhcs>(PE_TYPE_ADJHCS, name, constructor, err);
    if (adjhcs == nullptr)
        return nullptr;
    // The pointers are stored, not cloned, so the caller must not free them once this succeeds.
    adjhcs->coordsys = coordsys;
    adjhcs->htmethod = htmethod;
    adjhcs->array = array;
    adjhcs->unit = unit;
    return adjhcs;
}

pe_adjhcs* pe_adjhcs_from_string_auth_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_adjhcs>(
        text, PE_TYPE_ADJHCS, pe_adjhcs_from_wkt_errext, "pe_adjhcs_from_string_auth_errext", err);
}

pe_adjhcs* pe_adjhcs_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_adjhcs>(text, { "adjhcs" }, pe_adjhcs_from_tokens, "pe_adjhcs_from_wkt_errext", err);
}

pe_adjhcs* pe_adjhcs_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "adjhcs" }, "adjhcs", reader, err, end))
        return nullptr;
    const char* name = pe_reader_name(tokens, start, reader, err);
    if (name == nullptr)
        return nullptr;
    // Declared outside the callback so that whatever was read before a failure can still be
    // released below.
    Parts parts;
    pe_reader_outcome outcome { reader, name, err };
    // AUTHORITY and METADATA are passed over with every other keyword: the
    // kind keeps neither.
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char* keyword, int index, int* after) {
        if (pe_name_compare_loose(keyword, "dispname", -1) == 0)
            return outcome.take_once(
                parts.dispname, 470, [&] { return pe_dispname_from_tokens(tokens, index, after, err); });
        // GEOGCS and PROJCS share one slot and one error code, as the system holds a single
        // horizontal system of either kind.
        if (pe_coordsys_keyword(keyword))
            return outcome.take_once(
                parts.coordsys, 404, [&] { return pe_coordsys_from_tokens(tokens, index, after, err); });
        if (pe_name_compare_loose(keyword, "htmethod", -1) == 0)
            return outcome.take_once(
                parts.htmethod, 407, [&] { return pe_htmethod_from_tokens(tokens, index, after, err); });
        if (pe_name_compare_loose(keyword, "array", -1) == 0)
            return outcome.take_once(parts.array, 402, [&] { return pe_array_from_tokens(tokens, index, after, err); });
        if (is_unit_keyword(keyword))
            return outcome.take_once(parts.unit, 416, [&] { return read_unit(tokens, index, after, err); });
        return 0;
    });
    pe_adjhcs* adjhcs = nullptr;
    // A missing part is looked for only after a scan without errors, which keeps an earlier error
    // in place. One is reported at a time: with both the method and the unit absent the code is
    // 436, not 446.
    if (scanned && !outcome.refused) {
        if (parts.coordsys == nullptr)
            outcome.fail(429);
        else if (parts.htmethod == nullptr)
            outcome.fail(436);
        else if (parts.array == nullptr)
            outcome.fail(428);
        else if (parts.unit == nullptr)
            outcome.fail(446);
        else
            adjhcs = pe_adjhcs_new_errext(name, parts.coordsys, parts.htmethod, parts.array, parts.unit, err);
    }
    // Reached after a failed scan, a missing part or a failed constructor; in each case the parts
    // still own what was read.
    if (adjhcs == nullptr) {
        parts.release();
        return nullptr;
    }
    adjhcs->status = PE_STATUS_STRING;
    // Attached only now, so that a failure above leaves it in parts to be released. It stays null
    // when the text has no DISPNAME.
    adjhcs->dispname = parts.dispname;
    return adjhcs;
}

pe_adjhcs* pe_adjhcs_clone(const pe_adjhcs* adjhcs)
{
    if (!pe_object_is(adjhcs, PE_TYPE_ADJHCS))
        return nullptr;
    // The initialisers follow the order of the fields in Parts; reordering the fields there means
    // reordering these too.
    Parts parts { pe_dispname_clone(adjhcs->dispname), pe_coordsys_clone(adjhcs->coordsys),
        pe_htmethod_clone(adjhcs->htmethod), pe_array_clone(adjhcs->array), pe_unit_clone(adjhcs->unit) };
    pe_adjhcs* copy
        = pe_adjhcs_new_errext(adjhcs->name, parts.coordsys, parts.htmethod, parts.array, parts.unit, nullptr);
    // The failed constructor took nothing, so the fresh copies are freed here and the source stays
    // as it was.
    if (copy == nullptr) {
        parts.release();
        return nullptr;
    }
    copy->dispname = parts.dispname;
    pe_header_copy(copy, adjhcs);
    return copy;
}

void pe_adjhcs_free(pe_adjhcs* adjhcs)
{
    if (!pe_object_is(adjhcs, PE_TYPE_ADJHCS))
        return;
    // The children go first because their pointers are read from the record, which is released
    // last.
    pe_dispname_free(adjhcs->dispname);
    pe_coordsys_free(adjhcs->coordsys);
    pe_htmethod_free(adjhcs->htmethod);
    pe_array_free(adjhcs->array);
    pe_unit_free(adjhcs->unit);
    pe_record_release(adjhcs);
}

int pe_adjhcs_equal(const pe_adjhcs* a, const pe_adjhcs* b)
{
    // Display names and the header's code and authority texts are not compared, so two systems
    // that differ only there are equal.
    return pe_object_is(a, PE_TYPE_ADJHCS) && pe_object_is(b, PE_TYPE_ADJHCS)
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_coordsys_equal(a->coordsys, b->coordsys) == 1
            && pe_htmethod_equal(a->htmethod, b->htmethod) == 1 && pe_array_equal(a->array, b->array) == 1
            && pe_unit_equal(a->unit, b->unit) == 1
        ? 1
        : 0;
}

int pe_adjhcs_to_string(const pe_adjhcs* adjhcs, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(adjhcs, dialect, options, size, out, pe_adjhcs_to_wkt);
}

int pe_adjhcs_to_wkt(const pe_adjhcs* adjhcs, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(adjhcs, PE_TYPE_ADJHCS, size, out))
        return -1;
    const int nested = pe_writer_nested_flags(options);
    // The sub-objects are written in this fixed order, while the reader picks them by keyword and
    // takes them in any order.
    std::vector<std::string> parts { pe_writer_nested(adjhcs->coordsys, dialect, nested),
        pe_writer_nested(adjhcs->htmethod, dialect, nested), pe_writer_nested(adjhcs->array, dialect, nested),
        pe_writer_nested(adjhcs->unit, dialect, nested) };
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(adjhcs->dispname, nested));
    // Written as stored: no dialect's name, no alias and never an authority.
    return pe_writer_compose("ADJHCS", adjhcs->name, parts, options, size, out);
}
