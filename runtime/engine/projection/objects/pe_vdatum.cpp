#include "projection/objects/pe_vdatum.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* constructor = "pe_vdatum_new_errext";
constexpr const char* reader = "pe_vdatum_from_tokens";

} // namespace

pe_vdatum* pe_vdatum_new_errext(const char* name, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    // A warning, not an error: the datum is made all the same, and a failure
    // reported beside a result would mislead every caller that checks both.
    if (*name == '\0')
        pe_err_code(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_ARGUMENT, 321, constructor);
    pe_name_check(name, constructor, err);
    auto* vdatum = pe_record_allocate<pe_vdatum>();
    if (vdatum == nullptr) {
        pe_report_no_memory(name, constructor, err);
        return nullptr;
    }
    pe_header_init(vdatum, PE_TYPE_VDATUM, name);
    return vdatum;
}

pe_vdatum* pe_vdatum_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_vdatum>(
        text, PE_TYPE_VDATUM, pe_vdatum_from_wkt_errext, "pe_vdatum_from_string_errext", err);
}

pe_vdatum* pe_vdatum_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_vdatum>(
        text, { "vdatum", "VERT_DATUM" }, pe_vdatum_from_tokens, "pe_vdatum_from_wkt_errext", err);
}

pe_vdatum* pe_vdatum_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "vdatum", "VERT_DATUM" }, "vdatum", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 2, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    pe_vdatum* vdatum = nullptr;
    if (scanned) {
        char out[PE_NAME_LEN];
        char alias[PE_NAME_LEN] = "";
        const char* canonical = pe_synonym_to_canonical(PE_TYPE_VDATUM, name, nullptr, out, alias);
        vdatum = pe_vdatum_new_errext(canonical, err);
        if (vdatum != nullptr)
            pe_str_copy_n(vdatum->alias_name, alias, PE_NAME_LEN);
    }
    if (vdatum == nullptr) {
        extras.release();
        return nullptr;
    }
    vdatum->status = PE_STATUS_STRING;
    vdatum->authority = extras.authority;
    vdatum->dispname = extras.dispname;
    return vdatum;
}

pe_vdatum* pe_vdatum_clone(const pe_vdatum* vdatum)
{
    if (!pe_object_is(vdatum, PE_TYPE_VDATUM))
        return nullptr;
    pe_vdatum* copy = pe_vdatum_new_errext(vdatum->name, nullptr);
    if (copy == nullptr)
        return nullptr;
    copy->authority = pe_authority_clone(vdatum->authority);
    copy->dispname = pe_dispname_clone(vdatum->dispname);
    pe_header_copy(copy, vdatum);
    return copy;
}

void pe_vdatum_free(pe_vdatum* vdatum)
{
    if (!pe_object_is(vdatum, PE_TYPE_VDATUM))
        return;
    pe_authority_free(vdatum->authority);
    pe_dispname_free(vdatum->dispname);
    pe_record_release(vdatum);
}

int pe_vdatum_equal(const pe_vdatum* a, const pe_vdatum* b)
{
    return pe_object_is(a, PE_TYPE_VDATUM) && pe_object_is(b, PE_TYPE_VDATUM)
            && pe_name_compare_loose(a->name, b->name, -1) == 0
        ? 1
        : 0;
}

int pe_vdatum_to_string(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out)
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(vdatum, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_vdatum_to_wkt(vdatum, dialect, options, size, out);
}

int pe_vdatum_to_wkt(const pe_vdatum* vdatum, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(vdatum, PE_TYPE_VDATUM, size, out))
        return -1;
    const int nested = pe_writer_nested_flags(options);
    std::vector<std::string> parts;
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(vdatum->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_vdatum = const_cast<pe_vdatum*>(vdatum);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_vdatum, mutable_vdatum->authority), nested));
    }
    return pe_writer_compose(
        "VDATUM", pe_writer_name(vdatum, PE_TYPE_VDATUM, dialect, options), parts, options, size, out);
}
