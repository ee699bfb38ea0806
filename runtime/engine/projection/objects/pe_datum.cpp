#include "projection/objects/pe_datum.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_copy.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_extras.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"

#include <cstring>

namespace {

constexpr const char* constructor = "pe_datum_new_errext";
constexpr const char* reader = "pe_datum_from_tokens";

pe_datum* read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_datum_from_tokens(tokens, nullptr, start, next, err);
}

const char* without_prefix(const char* name)
{
    return std::strncmp(name, "D_", 2) == 0 ? name + 2 : name;
}

} // namespace

pe_datum* pe_datum_new_errext(const char* name, pe_spheroid* spheroid, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, constructor, err);
    if (!pe_object_is(spheroid, PE_TYPE_SPHEROID)) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 327, constructor, 's', name);
        return nullptr;
    }
    auto* datum = pe_record_allocate<pe_datum>();
    if (datum == nullptr) {
        pe_report_no_memory(name, constructor, err);
        return nullptr;
    }
    pe_header_init(datum, PE_TYPE_DATUM, name);
    datum->spheroid = spheroid;
    return datum;
}

pe_datum* pe_datum_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_datum>(text, { "datum" }, read_without_dialect, "pe_datum_from_wkt_errext", err);
}

pe_datum* pe_datum_from_string_errext(const char* text, pe_err* err)
{
    pe_datum* datum = pe_reader_from_string<pe_datum>(text, PE_TYPE_DATUM, pe_datum_from_wkt_errext,
        "pe_datum_from_string_errext", err);
    pe_datum_fix_hong_kong(datum);
    return datum;
}

pe_datum* pe_datum_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 2, { "datum" }, "datum", reader, err, end))
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, reader);
        return nullptr;
    }
    pe_reader_extras extras;
    pe_spheroid* spheroid = nullptr;
    const bool scanned = pe_reader_scan(tokens, start + 2, end, [&](const char* keyword, int index, int* after) {
        if (pe_name_compare_loose(keyword, "spheroid", -1) != 0 && pe_name_compare_loose(keyword, "ELLIPSOID", -1) != 0)
            return extras.take(tokens, index, after, reader, name, err);
        if (spheroid != nullptr) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 415, reader, 's', name);
            return -1;
        }
        spheroid = pe_spheroid_from_tokens(tokens, dialect, index, after, err);
        return spheroid != nullptr ? 1 : -1;
    });
    pe_datum* datum = nullptr;
    if (scanned && spheroid == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 442, reader, 's', name);
    } else if (scanned) {
        char out[PE_NAME_LEN];
        char alias[PE_NAME_LEN] = "";
        const char* canonical = pe_synonym_to_canonical(PE_TYPE_DATUM, name, dialect, out, alias);
        datum = pe_datum_new_errext(canonical, spheroid, err);
        if (datum != nullptr)
            pe_str_copy_n(datum->alias_name, alias, PE_NAME_LEN);
    }
    if (datum == nullptr) {
        pe_spheroid_free(spheroid);
        extras.release();
        return nullptr;
    }
    datum->status = PE_STATUS_STRING;
    datum->authority = extras.authority;
    datum->dispname = extras.dispname;
    return datum;
}

pe_datum* pe_datum_clone(const pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM))
        return nullptr;
    pe_spheroid* spheroid = pe_spheroid_clone(datum->spheroid);
    pe_datum* copy = pe_datum_new_errext(datum->name, spheroid, nullptr);
    if (copy == nullptr) {
        pe_spheroid_free(spheroid);
        return nullptr;
    }
    copy->authority = pe_authority_clone(datum->authority);
    copy->dispname = pe_dispname_clone(datum->dispname);
    pe_header_copy(copy, datum);
    return copy;
}

void pe_datum_free(pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM))
        return;
    pe_authority_free(datum->authority);
    pe_dispname_free(datum->dispname);
    pe_spheroid_free(datum->spheroid);
    pe_record_release(datum);
}

int pe_datum_equal(const pe_datum* a, const pe_datum* b)
{
    return pe_object_is(a, PE_TYPE_DATUM) && pe_object_is(b, PE_TYPE_DATUM)
            && pe_name_compare_loose(without_prefix(a->name), without_prefix(b->name), -1) == 0
            && pe_spheroid_equal(a->spheroid, b->spheroid)
        ? 1
        : 0;
}

int pe_datum_to_string(const pe_datum* datum, const char* dialect, int options, int size, char* out)
{
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(datum, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return pe_datum_to_wkt(datum, dialect, options, size, out);
}

int pe_datum_to_wkt(const pe_datum* datum, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(datum, PE_TYPE_DATUM, size, out))
        return -1;
    const int nested = pe_writer_nested_flags(options);
    std::vector<std::string> parts { pe_writer_nested(datum->spheroid, dialect, nested) };
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(datum->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        auto* mutable_datum = const_cast<pe_datum*>(datum);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_datum, mutable_datum->authority), nested));
    }
    return pe_writer_compose("DATUM", pe_writer_name(datum, PE_TYPE_DATUM, dialect, options), parts, options, size, out);
}

char* pe_datum_name(const pe_datum* datum, char* out)
{
    if (out == nullptr)
        return nullptr;
    pe_str_copy_n(out, pe_object_is(datum, PE_TYPE_DATUM) ? datum->name : "", PE_NAME_LEN);
    return out;
}

pe_spheroid* pe_datum_spheroid(const pe_datum* datum)
{
    return pe_object_is(datum, PE_TYPE_DATUM) ? datum->spheroid : nullptr;
}

void pe_datum_fix_hong_kong(pe_datum* datum)
{
    if (!pe_object_is(datum, PE_TYPE_DATUM) || pe_name_compare_loose(datum->name, "D_Hong_Kong_1963", -1) != 0)
        return;
    const pe_spheroid* spheroid = datum->spheroid;
    if (pe_name_compare_loose(spheroid->name, "International_1924", -1) == 0 && pe_near_equal(spheroid->axis, 6378388.0)
        && pe_near_equal(spheroid->flattening, 0.003367003367003367))
        pe_str_copy_n(datum->name, "D_Hong_Kong_1963_67", PE_NAME_LEN);
}
