/*
 * Builds, reads, copies, compares and writes named numbers, and gives each one the code and
 * authority of its parameter-list entry where there is one. Text passes through the generic string
 * and WKT readers into the token reader, which hands the name and value to the ordinary
 * constructor. That constructor looks the name up in the list, while building from a list entry or
 * cloning sets the code directly. Apart from the constructors and readers, the functions test the
 * record's kind first, so the header has to be filled in before a setter is called on a new
 * record.
 */
#include "projection/objects/pe_parameter.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_build.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

#include <cstring>

namespace {

constexpr const char* constructor = "pe_parameter_new_errext";
constexpr const char* reader = "pe_parameter_from_tokens";

// Adapts the token reader to the callback shape the WKT reader calls, which has no dialect
// argument; the dialect is passed on as null.
pe_parameter* read_without_dialect(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    return pe_parameter_from_tokens(tokens, nullptr, start, next, err);
}

// The grid file of a "Dataset_" name: after the prefix, then after the last
// "/" (only "/" separates folders).
const char* dataset_file(const char* name)
{
    // 8 is the length of "Dataset_", so the name must be at least that long; pe_parameter_equal
    // checks this before calling. "Dataset_conus/east" gives "east", and "Dataset_east", with no
    // slash, gives "east" too.
    const char* tail = name + 8;
    const char* slash = std::strrchr(tail, '/');
    return slash != nullptr ? slash + 1 : tail;
}

pe_parameter* allocate(const char* name, const char* function, pe_err* err)
{
    auto* parameter = pe_record_allocate<pe_parameter>();
    if (parameter == nullptr)
        pe_report_no_memory(name, function, err);
    return parameter;
}

// Shared by the two by-code functions. The status is set after construction because it depends on
// where the value came from, which pe_parameter_new_parmlist cannot tell.
pe_parameter* from_entry(int code, const char* function, pe_err* err, bool with_value, double value)
{
    // Cleared here because pe_parameter_new_parmlist does not clear err itself.
    pe_err_clear(err);
    const pe_parameter_def* entry = pe_parmlist_entry_by_code(code);
    if (entry == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_FACTORY, 218, function, 'd', code);
        return nullptr;
    }
    // Without with_value the value argument is ignored and the entry's default is stored.
    pe_parameter* parameter = pe_parameter_new_parmlist(entry, with_value ? value : entry->default_value, err);
    if (parameter != nullptr)
        parameter->status = with_value ? PE_STATUS_STRING : PE_STATUS_CODE;
    return parameter;
}

} // namespace

pe_parameter* pe_parameter_new_errext(const char* name, double value, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    // Nothing is tested after the name check, so construction goes on whatever it reports into
    // err.
    pe_name_check(name, constructor, err);
    pe_parameter* parameter = allocate(name, constructor, err);
    if (parameter == nullptr)
        return nullptr;
    // The header comes before the list lookup: the lookup returns at once for a record that is not
    // yet a parameter, and it compares the name stored here.
    pe_header_init(parameter, PE_TYPE_PARAMETER, name);
    parameter->value = value;
    pe_parameter_set_code_from_list(parameter);
    return parameter;
}

// A null entry gives null with nothing written to err. The name and code both come from the entry,
// so no list search is needed.
pe_parameter* pe_parameter_new_parmlist(const pe_parameter_def* entry, double value, pe_err* err)
{
    if (entry == nullptr)
        return nullptr;
    pe_parameter* parameter = allocate(entry->name, "pe_parameter_new_parmlist", err);
    if (parameter == nullptr)
        return nullptr;
    pe_header_init(parameter, PE_TYPE_PARAMETER, entry->name);
    pe_parameter_set_code_authority(parameter, entry->code, entry->authority, entry->version);
    parameter->value = value;
    return parameter;
}

pe_parameter* pe_parameter_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_parameter>(
        text, { "parameter" }, read_without_dialect, "pe_parameter_from_wkt_errext", err);
}

pe_parameter* pe_parameter_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_parameter>(
        text, PE_TYPE_PARAMETER, pe_parameter_from_wkt_errext, "pe_parameter_from_string_errext", err);
}

pe_parameter* pe_parameter_from_tokens(
    const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    // Relative to start, the value is token 2 and the optional parts run from token 3 up to end,
    // which pe_reader_open fills in.
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 3, "parameter", reader, err, end);
    if (name == nullptr)
        return nullptr;
    // The value must sit at most one level below the keyword. With the keyword at level 1, a value
    // at level 2 is read and one at level 3 is refused with 450.
    if (tokens->tokens[start + 2].level > tokens->tokens[start].level + 1) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 450, reader, 's', name);
        return nullptr;
    }
    const double value = pe_number_from_text(tokens->tokens[start + 2].text);
    pe_reader_extras extras;
    const bool scanned = pe_reader_scan(tokens, start + 3, end,
        [&](const char*, int index, int* after) { return extras.take(tokens, index, after, reader, name, err); });
    // The callback builds from the name it is handed, not from the one read above, so the code
    // lookup in the constructor works on that name.
    return pe_reader_build<pe_parameter>(scanned, PE_TYPE_PARAMETER, name, dialect, extras,
        [&](const char* canonical) { return pe_parameter_new_errext(canonical, value, err); });
}

pe_parameter* pe_parameter_clone(const pe_parameter* parameter)
{
    if (!pe_object_is(parameter, PE_TYPE_PARAMETER))
        return nullptr;
    // The copy takes the source's code and authority below, so its name is
    // not looked up in the parameter list again (clones of transformations
    // are made by the hundred).
    pe_parameter* copy = allocate(parameter->name, constructor, nullptr);
    if (copy == nullptr)
        return nullptr;
    pe_header_init(copy, PE_TYPE_PARAMETER, parameter->name);
    // The fields are copied one by one, not through pe_parameter_set_code_authority, which would
    // set database_id back to 0.
    copy->value = parameter->value;
    copy->status = parameter->status;
    copy->database_id = parameter->database_id;
    copy->code = parameter->code;
    pe_str_copy_n(copy->authority_name, parameter->authority_name, PE_NAME_LEN);
    pe_str_copy_n(copy->authority_version, parameter->authority_version, PE_VERSION_LEN);
    pe_extras_copy(copy, parameter);
    return copy;
}

void pe_parameter_free(pe_parameter* parameter)
{
    if (!pe_object_is(parameter, PE_TYPE_PARAMETER))
        return;
    // The extras hang off the record, so they go before the record itself is released.
    pe_extras_free(parameter);
    pe_record_release(parameter);
}

int pe_parameter_equal(const pe_parameter* a, const pe_parameter* b)
{
    // Values are compared first, so two grid names with the same file are still unequal when their
    // values differ.
    if (!pe_object_is(a, PE_TYPE_PARAMETER) || !pe_object_is(b, PE_TYPE_PARAMETER)
        || !pe_near_equal(a->value, b->value))
        return 0;
    if (pe_name_compare_loose(a->name, b->name, -1) == 0)
        return 1;
    // pe_keyword_match returns 0 for a match, and the length tests keep dataset_file from stepping
    // past the end of a short name. The file part is compared exactly, including case:
    // "Dataset_a/x" equals "Dataset_b/x" but not "Dataset_b/X".
    if (pe_keyword_match(a->name, "Dataset_") == 0 && pe_keyword_match(b->name, "Dataset_") == 0
        && std::strlen(a->name) >= 8 && std::strlen(b->name) >= 8)
        return std::strcmp(dataset_file(a->name), dataset_file(b->name)) == 0 ? 1 : 0;
    return 0;
}

int pe_parameter_to_string(const pe_parameter* parameter, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(parameter, dialect, options, size, out, pe_parameter_to_wkt);
}

int pe_parameter_to_wkt(const pe_parameter* parameter, const char* dialect, int options, int size, char* out)
{
    // The shared writer produces the rest of the record; the callback adds just the value. parts
    // holds strings of its own, so the local buffer may go out of scope.
    return pe_writer_record(parameter, PE_TYPE_PARAMETER, "PARAMETER", dialect, options, size, out,
        [&](int, std::vector<std::string>& parts) {
            char value[PE_NUMBER_TEXT_SIZE];
            parts.push_back(pe_number_to_text(value, parameter->value));
        });
}

char* pe_parameter_name(const pe_parameter* parameter, char* out)
{
    return pe_header_name(parameter, PE_TYPE_PARAMETER, out);
}

double pe_parameter_value(const pe_parameter* parameter)
{
    return pe_object_is(parameter, PE_TYPE_PARAMETER) ? parameter->value : 0.0;
}

int pe_parameter_set_value(pe_parameter* parameter, double value)
{
    if (!pe_object_is(parameter, PE_TYPE_PARAMETER))
        return 0;
    parameter->value = value;
    return 1;
}

void pe_parameter_set_code_authority(
    pe_parameter* parameter, int code, const char* authority_name, const char* authority_version)
{
    if (!pe_object_is(parameter, PE_TYPE_PARAMETER))
        return;
    parameter->code = code;
    // A new code drops any database id the record had, since that id belonged to the earlier code.
    parameter->database_id = 0;
    pe_str_copy_n(parameter->authority_name, authority_name != nullptr ? authority_name : "", PE_NAME_LEN);
    pe_str_copy_n(parameter->authority_version, authority_version != nullptr ? authority_version : "", PE_VERSION_LEN);
}

void pe_parameter_set_code_from_list(pe_parameter* parameter)
{
    if (!pe_object_is(parameter, PE_TYPE_PARAMETER))
        return;
    // The whole name only: a grid's "Dataset_..." name keeps code -1 here.
    for (const pe_parameter_def* entry = pe_parmlist; entry->code != 0; ++entry) {
        // An entry with code 0 ends the list, and the first matching name wins. Without a match
        // the record's code and authority stay as they were.
        if (pe_name_compare_loose(entry->name, parameter->name, -1) == 0) {
            pe_parameter_set_code_authority(parameter, entry->code, entry->authority, entry->version);
            return;
        }
    }
}

pe_parameter* pe_parmlist_parameter_from_code(int code, pe_err* err)
{
    // The 0.0 is a filler; with false before it, from_entry uses the entry's default.
    return from_entry(code, "pe_parmlist_parameter_from_code", err, false, 0.0);
}

pe_parameter* pe_parmlist_parameter_from_code_value(int code, pe_err* err, double value)
{
    return from_entry(code, "pe_parmlist_parameter_from_code_value", err, true, value);
}
