/*
 * Handles a record that pairs a horizontal system, geographic or projected, with a vertical one;
 * either may be absent, but not both. Text holding one of the two compound keywords goes through
 * the token reader, while other text is searched for loose pieces. Writing mirrors this: a record
 * with no name or extras becomes its bare pieces, any other the named form. The constructor takes
 * the halves over only on success, so each caller frees them when it returns null. It also clears
 * the error record, which is why the readers take care to preserve earlier warnings.
 */
#include "projection/objects/pe_hvcoordsys.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"

#include <cstring>

namespace {

constexpr const char* hvcoordsys_constructor = "pe_hvcoordsys_new_extended_errext";
constexpr const char* hvcoordsys_reader = "pe_hvcoordsys_from_tokens";
constexpr const char* wkt_reader = "pe_hvcoordsys_from_wkt_errext";

// The unnamed pair: a PROJCS (else a GEOGCS) text and a VERTCS text found
// anywhere in the text. A piece that is there but does not read refuses the
// whole, so no half is dropped without a word.
pe_hvcoordsys* read_loose_pieces(const char* text, pe_err* err)
{
    pe_object* coordsys = nullptr;
    pe_vertcs* vertcs = nullptr;
    // The projected keyword must be tried first. A PROJCS text holds a GEOGCS inside it, so
    // looking for that first would find the base system and lose the projection.
    const char* horizontal = pe_text_find_loose(text, "projcs");
    const bool projected = horizontal != nullptr;
    if (!projected)
        horizontal = pe_text_find_loose(text, "geogcs");
    const char* vertical = pe_text_find_loose(text, "vertcs");
    if (horizontal == nullptr && vertical == nullptr) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 430, wkt_reader);
        return nullptr;
    }
    if (horizontal != nullptr) {
        // The cast gives both branches the common base type; the second converts by itself.
        coordsys = projected ? static_cast<pe_object*>(pe_projcs_from_string_errext(horizontal, nullptr, err))
                             : pe_geogcs_from_string_errext(horizontal, nullptr, err);
        if (coordsys == nullptr)
            return nullptr;
    }
    // Each reader clears the record: a warning of the horizontal half is kept
    // unless the vertical half reports something more severe.
    pe_err horizontal_report {};
    if (err != nullptr)
        horizontal_report = *err;
    if (vertical != nullptr) {
        vertcs = pe_vertcs_from_string_errext(vertical, err);
        if (vertcs == nullptr) {
            // The horizontal half was read already and belongs to no record yet, so it is freed
            // here.
            pe_coordsys_free(coordsys);
            return nullptr;
        }
    }
    // Only a strictly more severe report is put back; at equal severity the vertical half's stays.
    // Without a vertical half the record has not changed since it was saved, and nothing is
    // copied.
    if (err != nullptr && horizontal_report.severity > err->severity)
        *err = horizontal_report;
    // No error record is passed, as the constructor would clear the warnings just kept. The halves
    // are of the right kinds and at least one exists, so only memory can fail, and that is
    // reported by hand below.
    pe_hvcoordsys* hvcoordsys = pe_hvcoordsys_new_extended_errext("", coordsys, vertcs, nullptr);
    if (hvcoordsys == nullptr) {
        pe_coordsys_free(coordsys);
        pe_vertcs_free(vertcs);
        pe_report_no_memory("", wkt_reader, err);
        return nullptr;
    }
    hvcoordsys->status = PE_STATUS_STRING;
    return hvcoordsys;
}

bool named_form(const pe_hvcoordsys* hvcoordsys, int options)
{
    // Any name, display name, metadata or authority calls for the named form, because the bare
    // pieces have no place for it. The authority lookup runs only when the options ask for
    // authorities, but one already stored counts regardless. The lookup takes a mutable record,
    // hence the casts.
    return hvcoordsys->name[0] != '\0' || hvcoordsys->dispname != nullptr || hvcoordsys->metadata != nullptr
        || (pe_writer_wants_authority(options)
            && pe_slot_authority(
                   const_cast<pe_hvcoordsys*>(hvcoordsys), const_cast<pe_hvcoordsys*>(hvcoordsys)->authority)
                != nullptr)
        || hvcoordsys->authority != nullptr;
}

int write_anonymous(const pe_hvcoordsys* hvcoordsys, const char* dialect, int options, int size, char* out)
{
    // Returns 0 when the text was written. When it does not fit, the output is emptied and the
    // text's length is returned, without its terminator.
    std::string text = pe_writer_nested(hvcoordsys->coordsys, dialect, options);
    const std::string vertical = pe_writer_nested(hvcoordsys->vertcs, dialect, options);
    // A comma goes only between two pieces, so a record with one half starts or ends with none.
    if (!text.empty() && !vertical.empty())
        text += ',';
    text += vertical;
    const int length = static_cast<int>(text.size());
    if (length + 1 >= size) {
        out[0] = '\0';
        return length;
    }
    // The extra byte is the terminating null.
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

} // namespace

pe_hvcoordsys* pe_hvcoordsys_new_extended_errext(const char* name, pe_object* coordsys, pe_vertcs* vertcs, pe_err* err)
{
    // Wipes whatever the caller's record held. A caller with warnings to keep must save them first
    // or pass null.
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, hvcoordsys_constructor, err);
    // An absent half is allowed, a half of the wrong kind is not. All three refusals share code
    // 339 and come before the allocation.
    if ((coordsys != nullptr && !pe_object_is(coordsys, PE_TYPE_COORDSYS))
        || (vertcs != nullptr && !pe_object_is(vertcs, PE_TYPE_VERTCS)) || (coordsys == nullptr && vertcs == nullptr)) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 339, hvcoordsys_constructor, 's', name);
        return nullptr;
    }
    auto* hvcoordsys = pe_record_allocate<pe_hvcoordsys>();
    if (hvcoordsys == nullptr) {
        pe_report_no_memory(name, hvcoordsys_constructor, err);
        return nullptr;
    }
    pe_header_init(hvcoordsys, PE_TYPE_HVCOORDSYS, name);
    // Ownership passes here, after the last point of failure.
    hvcoordsys->coordsys = coordsys;
    hvcoordsys->vertcs = vertcs;
    return hvcoordsys;
}

pe_hvcoordsys* pe_hvcoordsys_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_hvcoordsys>(
        text, PE_TYPE_HVCOORDSYS, pe_hvcoordsys_from_wkt_errext, "pe_hvcoordsys_from_string_errext", err);
}

pe_hvcoordsys* pe_hvcoordsys_from_wkt_errext(const char* text, pe_err* err)
{
    pe_err_clear(err);
    if (text == nullptr) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 456, wkt_reader);
        return nullptr;
    }
    // Text such as GEOGCS[...],VERTCS[...] has neither keyword and is read as loose pieces. With
    // either keyword present, the text must read as a whole compound.
    if (pe_text_find_loose(text, "hvcoordsys") == nullptr && pe_text_find_loose(text, "COMPD_CS") == nullptr)
        return read_loose_pieces(text, err);
    // The lambda adapts the token reader, which takes only the list and the error record and
    // always starts at the first token.
    return pe_reader_wkt_with<pe_hvcoordsys>(
        text, { "hvcoordsys", "COMPD_CS" },
        [&](const pe_token_list* list) { return pe_hvcoordsys_from_tokens(list, err); }, wkt_reader, err);
}

pe_hvcoordsys* pe_hvcoordsys_from_tokens(const pe_token_list* tokens, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(
            tokens, 0, nullptr, 2, { "hvcoordsys", "COMPD_CS" }, "hvcoordsys", hvcoordsys_reader, err, end))
        return nullptr;
    // The name must be the second token, one level below the keyword and no keyword itself: with
    // the keyword at level 0 it stands at level 1. Without this test a text lacking a name would
    // have its first part taken for one.
    const int level = tokens->tokens[0].level + 1;
    const char* name = tokens->tokens[1].text;
    if (tokens->tokens[1].level != level || pe_token_is_keyword(tokens, 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, hvcoordsys_reader);
        return nullptr;
    }
    // Returns -1 so that the scan callback below can report and stop in one statement.
    const auto fail = [&](int code) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, hvcoordsys_reader, 's', name);
        return -1;
    };
    // Tokens 0 and 1 are the keyword and the name, so an end of 2 means that no half follows.
    if (end <= 2) {
        fail(430);
        return nullptr;
    }
    pe_reader_extras extras;
    extras.with_metadata = true;
    pe_object* coordsys = nullptr;
    pe_vertcs* vertcs = nullptr;
    // The callback answers 1 for a part it took, 0 for a keyword it does not know and -1 to stop.
    // The halves and extras may come in any order.
    const bool scanned = pe_reader_scan(tokens, 2, end, [&](const char* keyword, int index, int* after) {
        const int taken = extras.take(tokens, index, after, hvcoordsys_reader, name, err);
        if (taken != 0)
            return taken;
        const bool is_projcs = pe_name_compare_loose(keyword, "projcs", -1) == 0;
        if (is_projcs || pe_name_compare_loose(keyword, "geogcs", -1) == 0) {
            // Tested before reading, since a second result would overwrite the pointer and leak
            // the first. Both horizontal kinds share the slot, so a PROJCS followed by a GEOGCS is
            // refused as well.
            if (coordsys != nullptr)
                return fail(404);
            coordsys = is_projcs ? static_cast<pe_object*>(pe_projcs_from_tokens(tokens, nullptr, index, after, err))
                                 : pe_geogcs_from_tokens(tokens, nullptr, index, after, err);
            // The part's reader was given the error record, so nothing more is reported here.
            return coordsys != nullptr ? 1 : -1;
        }
        if (pe_name_compare_loose(keyword, "vertcs", -1) == 0) {
            if (vertcs != nullptr)
                return fail(418);
            vertcs = pe_vertcs_from_tokens(tokens, index, after, err);
            return vertcs != nullptr ? 1 : -1;
        }
        return 0;
    });
    pe_hvcoordsys* hvcoordsys = nullptr;
    // The scan itself succeeded but met only extras or unknown keywords.
    if (scanned && coordsys == nullptr && vertcs == nullptr) {
        fail(430);
    } else if (scanned) {
        char out[PE_NAME_LEN];
        // Starts empty so that it is a valid string to copy whether or not the lookup fills it.
        char alias[PE_NAME_LEN] = "";
        const char* canonical = pe_synonym_to_canonical(PE_TYPE_HVCOORDSYS, name, nullptr, out, alias);
        // The halves' warnings (a missing vertical shift) stay in the record.
        pe_err kept {};
        if (err != nullptr)
            kept = *err;
        // The record is built under the canonical name; the alias is stored separately once it
        // exists.
        hvcoordsys = pe_hvcoordsys_new_extended_errext(canonical, coordsys, vertcs, err);
        if (hvcoordsys != nullptr) {
            pe_str_copy_n(hvcoordsys->alias_name, alias, PE_NAME_LEN);
            // Earlier warnings return only after success, so a failed constructor's own report
            // stays in place.
            if (err != nullptr && kept.severity > err->severity)
                *err = kept;
        }
    }
    // Shared exit for a failed scan, a text without halves and a failed constructor. In each case
    // the halves and extras still belong to this function.
    if (hvcoordsys == nullptr) {
        pe_coordsys_free(coordsys);
        pe_vertcs_free(vertcs);
        extras.release();
        return nullptr;
    }
    hvcoordsys->status = PE_STATUS_STRING;
    // The record takes the extras over, so they must not be released after this.
    hvcoordsys->authority = extras.authority;
    hvcoordsys->dispname = extras.dispname;
    hvcoordsys->metadata = extras.metadata;
    return hvcoordsys;
}

pe_hvcoordsys* pe_hvcoordsys_clone(const pe_hvcoordsys* hvcoordsys)
{
    if (!pe_object_is(hvcoordsys, PE_TYPE_HVCOORDSYS))
        return nullptr;
    pe_object* coordsys = pe_coordsys_clone(hvcoordsys->coordsys);
    pe_vertcs* vertcs = pe_vertcs_clone(hvcoordsys->vertcs);
    pe_hvcoordsys* copy = pe_hvcoordsys_new_extended_errext(hvcoordsys->name, coordsys, vertcs, nullptr);
    if (copy == nullptr) {
        pe_coordsys_free(coordsys);
        pe_vertcs_free(vertcs);
        return nullptr;
    }
    // The extras are attached after construction, so the failure path above has only the halves to
    // free.
    copy->authority = pe_authority_clone(hvcoordsys->authority);
    copy->dispname = pe_dispname_clone(hvcoordsys->dispname);
    copy->metadata = pe_metadata_clone(hvcoordsys->metadata);
    // Must follow the constructor, which initialises the header of the new record.
    pe_header_copy(copy, hvcoordsys);
    return copy;
}

void pe_hvcoordsys_free(pe_hvcoordsys* hvcoordsys)
{
    if (!pe_object_is(hvcoordsys, PE_TYPE_HVCOORDSYS))
        return;
    pe_authority_free(hvcoordsys->authority);
    pe_dispname_free(hvcoordsys->dispname);
    pe_metadata_free(hvcoordsys->metadata);
    // The halves are owned too, so they go with the record; the record itself is released last, as
    // the pointers are read from it.
    pe_coordsys_free(hvcoordsys->coordsys);
    pe_vertcs_free(hvcoordsys->vertcs);
    pe_record_release(hvcoordsys);
}

int pe_hvcoordsys_equal(const pe_hvcoordsys* a, const pe_hvcoordsys* b)
{
    if (!pe_object_is(a, PE_TYPE_HVCOORDSYS) || !pe_object_is(b, PE_TYPE_HVCOORDSYS))
        return 0;
    // Two absent halves match without a call. Names, authorities, display names and metadata play
    // no part in this comparison.
    const bool horizontal
        = (a->coordsys == nullptr && b->coordsys == nullptr) || pe_coordsys_equal(a->coordsys, b->coordsys) == 1;
    const bool vertical = (a->vertcs == nullptr && b->vertcs == nullptr) || pe_vertcs_equal(a->vertcs, b->vertcs) == 1;
    return horizontal && vertical ? 1 : 0;
}

int pe_hvcoordsys_to_string(const pe_hvcoordsys* hvcoordsys, const char* dialect, int options, int size, char* out)
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(hvcoordsys, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_hvcoordsys_to_wkt(hvcoordsys, dialect, options, size, out);
}

int pe_hvcoordsys_to_wkt(const pe_hvcoordsys* hvcoordsys, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(hvcoordsys, PE_TYPE_HVCOORDSYS, size, out))
        return -1;
    // The bare form gets the caller's own options, while the named form below writes its parts
    // with the nested flags.
    if (!named_form(hvcoordsys, options))
        return write_anonymous(hvcoordsys, dialect, options, size, out);
    const int nested = pe_writer_nested_flags(options);
    // The order of this list is the order of the parts: horizontal, vertical, metadata, display
    // name, authority. The last three depend on the options.
    std::vector<std::string> parts { pe_writer_nested(hvcoordsys->coordsys, dialect, nested),
        pe_writer_nested(hvcoordsys->vertcs, dialect, nested) };
    if ((options & PE_STR_NO_METADATA) == 0)
        parts.push_back(pe_writer_nested(hvcoordsys->metadata, dialect, nested));
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(hvcoordsys->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_hvcoordsys = const_cast<pe_hvcoordsys*>(hvcoordsys);
        parts.push_back(
            pe_authority_write(pe_slot_authority(mutable_hvcoordsys, mutable_hvcoordsys->authority), nested));
    }
    return pe_writer_compose(
        "HVCOORDSYS", pe_writer_name(hvcoordsys, PE_TYPE_HVCOORDSYS, dialect, options), parts, options, size, out);
}

int pe_coordsys_equal(const pe_object* a, const pe_object* b)
{
    // Compares only systems of the same kind, and the kind tests are what make the downcasts
    // valid. A geographic system never equals a projected one, even the one it is based on: that
    // pair reaches the final 0.
    if (pe_object_is(a, PE_TYPE_GEOGCS) && pe_object_is(b, PE_TYPE_GEOGCS))
        return pe_geogcs_equal(static_cast<const pe_geogcs*>(a), static_cast<const pe_geogcs*>(b));
    if (pe_object_is(a, PE_TYPE_PROJCS) && pe_object_is(b, PE_TYPE_PROJCS))
        return pe_projcs_equal(static_cast<const pe_projcs*>(a), static_cast<const pe_projcs*>(b));
    return 0;
}
