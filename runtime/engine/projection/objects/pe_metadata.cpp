#include "projection/objects/pe_metadata.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_unit_tables.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

#include "common/text/c_locale.h"

#include <cmath>
#include <cstdlib>

namespace {

bool degenerate(const double* extent)
{
    return pe_near(extent[0], extent[2]) || pe_near(extent[1], extent[3]);
}

bool value_token(const pe_token_list* tokens, int index, int end, int level)
{
    return index < end && tokens->tokens[index].level == level && !pe_token_is_keyword(tokens, index);
}

} // namespace

pe_metadata* pe_metadata_new_errext(const char* name, const double* extent, int areacode, double accuracy, pe_err* err)
{
    constexpr const char* function = "pe_metadata_new_errext";
    pe_err_clear(err);
    if (name == nullptr)
        name = "";
    pe_name_check(name, function, err);
    if (extent == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 353, function, 's', name);
        return nullptr;
    }
    if (!(accuracy >= 0.0) || !std::isfinite(accuracy)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 352, function, "%s: %f", name, accuracy);
        return nullptr;
    }
    auto* metadata = pe_record_allocate<pe_metadata>();
    if (metadata == nullptr) {
        pe_report_no_memory(name, function, err);
        return nullptr;
    }
    pe_header_init(metadata, PE_TYPE_METADATA, name);
    metadata->llon = extent[0];
    metadata->slat = extent[1];
    metadata->rlon = extent[2];
    metadata->nlat = extent[3];
    metadata->primem = extent[4];
    metadata->factor = extent[5];
    metadata->accuracy = accuracy;
    metadata->areacode = areacode;
    return metadata;
}

pe_metadata* pe_metadata_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    constexpr const char* function = "pe_metadata_from_tokens";
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 10, "metadata", function, err, end);
    if (name == nullptr)
        return nullptr;
    const int level = tokens->tokens[start].level + 1;
    double extent[6];
    int index = start + 2;
    for (double& value : extent) {
        if (!value_token(tokens, index, end, level)) {
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 460, function, 's', name);
            return nullptr;
        }
        value = pe_number_from_text(tokens->tokens[index++].text);
    }
    extent[5] = pe_angunit_snap(nullptr, extent[5]);
    // Accuracy and area code come only from value tokens: a sub-object's
    // keyword at this level is not a number, and its authority must survive.
    double accuracy = 999.0;
    int areacode = 0;
    if (value_token(tokens, index, end, level)) {
        accuracy = pe_number_from_text(tokens->tokens[index++].text);
        if (value_token(tokens, index, end, level))
            areacode = static_cast<int>(
                strtol_l(tokens->tokens[index++].text, nullptr, 10, Vexa_runtimecore::Common::c_locale()));
    }
    const auto repeated = [name](pe_err* e) {
        pe_err_arg(e, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 403, function, 's', name);
    };
    return pe_reader_with_trailing_child(tokens, index, end, level, "authority", pe_authority_from_tokens,
        pe_authority_free, repeated, function, name, err, &pe_metadata::authority,
        [&] { return pe_metadata_new_errext(name, extent, areacode, accuracy, err); });
}

pe_metadata* pe_metadata_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt(text, { "metadata" }, pe_metadata_from_tokens, "pe_metadata_from_wkt_errext", err);
}

pe_metadata* pe_metadata_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string(
        text, PE_TYPE_METADATA, pe_metadata_from_wkt_errext, "pe_metadata_from_string_errext", err);
}

pe_metadata* pe_metadata_clone(const pe_metadata* metadata)
{
    if (!pe_object_is(metadata, PE_TYPE_METADATA))
        return nullptr;
    pe_authority* authority = pe_authority_clone(metadata->authority);
    double extent[6];
    pe_metadata_extent(metadata, extent);
    pe_metadata* copy = pe_metadata_new_errext(metadata->name, extent, metadata->areacode, metadata->accuracy, nullptr);
    if (copy == nullptr) {
        pe_authority_free(authority);
        return nullptr;
    }
    pe_header_copy(copy, metadata);
    copy->authority = authority;
    return copy;
}

void pe_metadata_free(pe_metadata* metadata)
{
    if (!pe_object_is(metadata, PE_TYPE_METADATA))
        return;
    pe_authority_free(metadata->authority);
    pe_record_release(metadata);
}

int pe_metadata_equal(const pe_metadata* a, const pe_metadata* b)
{
    if (!pe_object_is(a, PE_TYPE_METADATA) || !pe_object_is(b, PE_TYPE_METADATA))
        return 0;
    double ea[6];
    double eb[6];
    pe_metadata_extent(a, ea);
    pe_metadata_extent(b, eb);
    bool extents_equal = degenerate(ea) && degenerate(eb);
    if (!degenerate(ea) && !degenerate(eb)) {
        extents_equal = true;
        for (int i = 0; i < 6; ++i)
            extents_equal = extents_equal && pe_near(ea[i], eb[i]);
    }
    return pe_name_compare_loose(a->name, b->name, -1) == 0 && extents_equal && pe_near(a->accuracy, b->accuracy)
            && a->areacode == b->areacode
        ? 1
        : 0;
}

int pe_metadata_to_wkt(const pe_metadata* metadata, int options, int size, char* out)
{
    if (!pe_writer_begin(metadata, PE_TYPE_METADATA, size, out))
        return -1;
    std::vector<std::string> parts;
    char number[PE_NUMBER_TEXT_SIZE];
    for (double value : { metadata->llon, metadata->slat, metadata->rlon, metadata->nlat, metadata->primem,
             metadata->factor, metadata->accuracy })
        parts.emplace_back(pe_number_to_text(number, value));
    parts.push_back(std::to_string(metadata->areacode));
    if (pe_writer_wants_authority(options))
        parts.push_back(pe_authority_write(
            pe_metadata_authority(const_cast<pe_metadata*>(metadata)), pe_writer_nested_flags(options)));
    return pe_writer_compose("METADATA", metadata->name, parts, options, size, out);
}

int pe_metadata_to_string(const pe_metadata* metadata, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string<pe_metadata>(metadata, dialect, options, size, out,
        [](const pe_metadata* record, const char*, int flags, int length, char* text) {
            return pe_metadata_to_wkt(record, flags, length, text);
        });
}

pe_authority* pe_metadata_authority(pe_metadata* metadata)
{
    return pe_object_is(metadata, PE_TYPE_METADATA) ? pe_slot_authority(metadata, metadata->authority) : nullptr;
}

pe_authority* pe_metadata_set_authority(pe_metadata* metadata, pe_authority* authority)
{
    return pe_object_is(metadata, PE_TYPE_METADATA) ? pe_slot_set_authority(metadata->authority, authority) : nullptr;
}

void pe_metadata_extent(const pe_metadata* metadata, double* out)
{
    if (out == nullptr)
        return;
    const bool valid = pe_object_is(metadata, PE_TYPE_METADATA);
    out[0] = valid ? metadata->llon : 0.0;
    out[1] = valid ? metadata->slat : 0.0;
    out[2] = valid ? metadata->rlon : 0.0;
    out[3] = valid ? metadata->nlat : 0.0;
    out[4] = valid ? metadata->primem : 0.0;
    out[5] = valid ? metadata->factor : 0.0;
}
