/*
 * Builds, reads, copies, compares, frees and writes vertical coordinate systems: a datum,
 * parameters held by slot and a linear unit. Text is turned into tokens, and pe_vertcs_from_tokens
 * gathers the sub-objects in a Parts and hands them to pe_vertcs_new_errext. That constructor
 * stores the pointers without copying what they point to, and from then on the record owns them;
 * when it returns null they still belong to the caller. The clone takes the same route with copied
 * sub-objects.
 */
#include "projection/core/pe_vertcs.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_kind_ops.h"
#include "projection/core/pe_lists.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_reader_extras.h"
#include "projection/core/pe_reader_support.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_writer.h"

namespace {

constexpr const char* constructor = "pe_vertcs_new_errext";
constexpr const char* reader = "pe_vertcs_from_tokens";

// The sub-objects a reader collects, freed unless a system takes them.
struct Parts
{
    pe_object* hvdatum = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_unit* linunit = nullptr;

    // There is no destructor, so a path that ends without a record must call this itself. Once the
    // constructor has succeeded it must not be called, because the record holds the same pointers
    // and would be left with freed objects.
    void release()
    {
        pe_hvdatum_free(hvdatum);
        hvdatum = nullptr;
        for (pe_parameter*& parameter : parameters) {
            pe_parameter_free(parameter);
            parameter = nullptr;
        }
        pe_linunit_free(linunit);
        linunit = nullptr;
    }
};

// Gives the datum reader the same signature as read_vdatum, so take_datum can be handed either
// one.
pe_object* read_datum(const pe_token_list* tokens, int index, int* after, pe_err* err)
{
    return pe_datum_from_tokens(tokens, nullptr, index, after, err);
}

pe_object* read_vdatum(const pe_token_list* tokens, int index, int* after, pe_err* err)
{
    return pe_vdatum_from_tokens(tokens, index, after, err);
}

bool slots_agree(const pe_parameter* a, const pe_parameter* b)
{
    // Two empty slots agree; an empty and a filled one do not.
    if (a == nullptr || b == nullptr)
        return a == b;
    return pe_parameter_equal(a, b) == 1;
}

} // namespace

pe_vertcs* pe_vertcs_new_errext(
    const char* name, pe_object* hvdatum, pe_parameter* const* parameters, pe_unit* linunit, pe_err* err)
{
    // Reports already in err are cleared here, so a warning that must outlast construction has to
    // be raised afterwards, as pe_vertcs_from_tokens does with 447 and 432.
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    // The result of the check is not used: it can leave a report in err but does not stop the
    // construction.
    pe_name_check(name, constructor, err);
    const auto refuse = [&](int code) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, code, constructor, 's', name);
        return nullptr;
    };
    if (!pe_object_is(hvdatum, PE_TYPE_HVDATUM))
        return refuse(337);
    if (parameters == nullptr)
        return refuse(330);
    if (!pe_object_is(linunit, PE_TYPE_LINUNIT))
        return refuse(323);
    auto* vertcs = pe_record_allocate<pe_vertcs>();
    if (vertcs == nullptr) {
        pe_report_no_memory(name, constructor, err);
        return nullptr;
    }
    pe_header_init(vertcs, PE_TYPE_VERTCS, name);
    vertcs->hvdatum = hvdatum;
    // Only the pointers are taken; the array stays the caller's. Empty slots are accepted here,
    // unlike a missing datum or unit.
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        vertcs->parameters[slot] = parameters[slot];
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
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "vertcs" }, "vertcs", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    // The name must be a plain token one level below the keyword. In VERTCS[VDATUM["x"]] the token
    // after the keyword opens an object itself, so 465 is reported.
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    pe_reader_extras extras;
    extras.with_metadata = true;
    Parts parts;
    // Without an error record the scan reads to the end and the object is
    // refused afterwards; with one the first failure stops it.
    bool refused = false;
    const auto stop = [&]() {
        refused = true;
        return err != nullptr ? -1 : 0;
    };
    const auto fail = [&](int code) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, reader, 's', name);
        return stop();
    };
    const auto parameter_fail = [&](int code, const char* parameter_name) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, reader, "%s: %s", name, parameter_name);
        return stop();
    };
    // Both datum keywords fill the same place, so a text with one of each is refused with 408. The
    // test comes before the read, so there is no second object to free.
    const auto take_datum = [&](pe_object* (*read)(const pe_token_list*, int, int*, pe_err*), int index, int* after) {
        if (parts.hvdatum != nullptr)
            return fail(408);
        parts.hvdatum = read(tokens, index, after, err);
        return parts.hvdatum != nullptr ? 1 : stop();
    };
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char* keyword, int index, int* after) {
        // The extras get the first try at every sub-object: a negative result is a failure, a
        // positive one means taken, and 0 leaves the keyword to the branches below.
        const int taken = extras.take(tokens, index, after, reader, name, err);
        if (taken < 0)
            return stop();
        if (taken > 0)
            return taken;
        if (pe_name_compare_loose(keyword, "datum", -1) == 0)
            return take_datum(read_datum, index, after);
        if (pe_name_compare_loose(keyword, "vdatum", -1) == 0 || pe_name_compare_loose(keyword, "VERT_DATUM", -1) == 0)
            return take_datum(read_vdatum, index, after);
        if (pe_name_compare_loose(keyword, "linunit", -1) == 0 || pe_name_compare_loose(keyword, "unit", -1) == 0) {
            if (parts.linunit != nullptr)
                return fail(409);
            parts.linunit = pe_linunit_from_tokens(tokens, nullptr, index, after, err);
            return parts.linunit != nullptr ? 1 : stop();
        }
        if (pe_name_compare_loose(keyword, "parameter", -1) == 0) {
            pe_parameter* parameter = pe_parameter_from_tokens(tokens, nullptr, index, after, err);
            if (parameter == nullptr)
                return stop();
            const pe_parameter_def* entry = pe_parmlist_entry_by_name(parameter->name);
            // Code 423 is a name the list does not have, 424 a parameter not meant for this kind
            // of system, 411 a slot already filled. The slot is known only once the parameter has
            // been read, so a duplicate, unlike a second datum or unit, already exists and has to
            // be freed.
            int code = 0;
            if (entry == nullptr)
                code = 423;
            else if ((entry->kinds & PE_TYPE_VERTCS) == 0)
                code = 424;
            else if (parts.parameters[entry->slot] != nullptr)
                code = 411;
            if (code != 0) {
                // The name is copied out first, because the report is made after the parameter
                // that holds it is freed.
                char parameter_name[PE_NAME_LEN];
                pe_str_copy_n(parameter_name, parameter->name, PE_NAME_LEN);
                pe_parameter_free(parameter);
                return parameter_fail(code, parameter_name);
            }
            // The slot and not the order in the text fixes the place, which lets pe_vertcs_equal
            // compare slot by slot.
            parts.parameters[entry->slot] = parameter;
            return 1;
        }
        return 0;
    });
    pe_vertcs* vertcs = nullptr;
    if (scanned && !refused) {
        // Here fail is called only for its report; vertcs stays null and the clean-up below runs.
        if (parts.hvdatum == nullptr)
            fail(437);
        else if (parts.linunit == nullptr)
            fail(438);
        else {
            char out[PE_NAME_LEN];
            // Starts empty, so alias_name is blank when the lookup writes no alias.
            char alias[PE_NAME_LEN] = "";
            const char* canonical = pe_synonym_to_canonical(PE_TYPE_VERTCS, name, nullptr, out, alias);
            vertcs = pe_vertcs_new_errext(canonical, parts.hvdatum, parts.parameters, parts.linunit, err);
            if (vertcs != nullptr)
                pe_str_copy_n(vertcs->alias_name, alias, PE_NAME_LEN);
        }
    }
    if (vertcs == nullptr) {
        parts.release();
        extras.release();
        return nullptr;
    }
    // The record keeps the most severe report, so 447 stays when 432 follows.
    if (vertcs->parameters[0] == nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_TEXT, 447, reader, 's', name);
    if (vertcs->parameters[1] == nullptr)
        pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_TEXT, 432, reader, 's', name);
    // No step from here on can fail, so the extras now pass to the record and must not be released
    // any more.
    vertcs->status = PE_STATUS_STRING;
    vertcs->authority = extras.authority;
    vertcs->dispname = extras.dispname;
    vertcs->metadata = extras.metadata;
    return vertcs;
}

pe_vertcs* pe_vertcs_clone(const pe_vertcs* vertcs)
{
    if (!pe_object_is(vertcs, PE_TYPE_VERTCS))
        return nullptr;
    Parts parts;
    parts.hvdatum = pe_hvdatum_clone(vertcs->hvdatum);
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        parts.parameters[slot] = pe_parameter_clone(vertcs->parameters[slot]);
    parts.linunit = pe_linunit_clone(vertcs->linunit);
    // The constructor checks the types of the copied datum and unit. If it refuses, the copies are
    // still held by parts and are freed there; the authority, display name and metadata are cloned
    // only afterwards, so this path has nothing else to free.
    pe_vertcs* copy = pe_vertcs_new_errext(vertcs->name, parts.hvdatum, parts.parameters, parts.linunit, nullptr);
    if (copy == nullptr) {
        parts.release();
        return nullptr;
    }
    copy->authority = pe_authority_clone(vertcs->authority);
    copy->dispname = pe_dispname_clone(vertcs->dispname);
    copy->metadata = pe_metadata_clone(vertcs->metadata);
    pe_header_copy(copy, vertcs);
    return copy;
}

void pe_vertcs_free(pe_vertcs* vertcs)
{
    if (!pe_object_is(vertcs, PE_TYPE_VERTCS))
        return;
    pe_authority_free(vertcs->authority);
    pe_dispname_free(vertcs->dispname);
    pe_metadata_free(vertcs->metadata);
    pe_hvdatum_free(vertcs->hvdatum);
    for (pe_parameter* parameter : vertcs->parameters)
        pe_parameter_free(parameter);
    pe_linunit_free(vertcs->linunit);
    // The record goes last, since the calls above read its fields.
    pe_record_release(vertcs);
}

int pe_vertcs_equal(const pe_vertcs* a, const pe_vertcs* b)
{
    if (!pe_object_is(a, PE_TYPE_VERTCS) || !pe_object_is(b, PE_TYPE_VERTCS))
        return 0;
    // Names are compared loosely below, and authority, display name and metadata take no part, so
    // two systems that differ only in those are equal.
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        if (!slots_agree(a->parameters[slot], b->parameters[slot]))
            return 0;
    return pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_hvdatum_equal(a->hvdatum, b->hvdatum) == 1
            && pe_linunit_equal(a->linunit, b->linunit) == 1
        ? 1
        : 0;
}

int pe_vertcs_to_string(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out)
{
    // A negative size becomes PE_BUFFER_MAX for XML only; the other writer gets it as it came.
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(vertcs, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_vertcs_to_wkt(vertcs, dialect, options, size, out);
}

int pe_vertcs_to_wkt(const pe_vertcs* vertcs, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(vertcs, PE_TYPE_VERTCS, size, out))
        return -1;
    const int nested = pe_writer_nested_flags(options);
    // The order of writing is fixed: datum, filled parameter slots, unit, then metadata, display
    // name and authority as the options allow. The reader goes by keyword, so it does not depend
    // on this order.
    std::vector<std::string> parts { pe_writer_nested(vertcs->hvdatum, dialect, nested) };
    for (const pe_parameter* parameter : vertcs->parameters)
        if (parameter != nullptr)
            parts.push_back(pe_writer_nested(parameter, dialect, nested));
    parts.push_back(pe_writer_nested(vertcs->linunit, dialect, nested));
    if ((options & PE_STR_NO_METADATA) == 0)
        parts.push_back(pe_writer_nested(vertcs->metadata, dialect, nested));
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(vertcs->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_vertcs = const_cast<pe_vertcs*>(vertcs);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_vertcs, mutable_vertcs->authority), nested));
    }
    return pe_writer_compose(
        "VERTCS", pe_writer_name(vertcs, PE_TYPE_VERTCS, dialect, options), parts, options, size, out);
}
