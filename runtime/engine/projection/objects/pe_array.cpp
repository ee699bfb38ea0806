/*
 * Handles a named list of up to 16 numbers stored inside the record itself, with an optional
 * display name that the record owns. In text the list states its own length before the values, and
 * the reader accepts it only when that length matches the values found. Reader and clone both
 * build through the constructor, which enforces the size limits and copies the numbers. The
 * display name is added to the finished record, so each of them must also free it when
 * construction fails.
 */
#include "projection/objects/pe_array.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_compare.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

#include "common/text/c_locale.h"

#include <cstdlib>

pe_array* pe_array_new_errext(const char* name, int num_values, const double* values, pe_err* err)
{
    constexpr const char* function = "pe_array_new_errext";
    pe_err_clear(err);
    if (name == nullptr)
        name = "";
    pe_name_check(name, function, err);
    // The upper limit is the size of the record's fixed storage, which the copy loop below fills
    // without a further check. An empty list is refused too.
    if (num_values < 1 || num_values > 16) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 310, function, "%s: %d", name, num_values);
        return nullptr;
    }
    if (values == nullptr) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 326, function, 's', name);
        return nullptr;
    }
    auto* array = pe_record_allocate<pe_array>();
    if (array == nullptr) {
        pe_report_no_memory(name, function, err);
        return nullptr;
    }
    pe_header_init(array, PE_TYPE_ARRAY, name);
    array->num_values = num_values;
    for (int i = 0; i < num_values; ++i)
        array->values[i] = values[i];
    return array;
}

// The tokens run keyword, name, count, values, then an optional DISPNAME; the count therefore sits
// at start + 2 and the first value at start + 3.
pe_array* pe_array_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    constexpr const char* function = "pe_array_from_tokens";
    int end = 0;
    const char* name = pe_reader_open(tokens, start, next, 3, "array", function, err, end);
    if (name == nullptr)
        return nullptr;
    // The array's own contents lie one level below its keyword. Comparing levels keeps the tokens
    // of a nested object from being taken for values.
    const int level = tokens->tokens[start].level + 1;
    if (tokens->tokens[start + 2].level != level || pe_token_is_keyword(tokens, start + 2)) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 448, function, 's', name);
        return nullptr;
    }
    // The fixed C locale makes the result independent of the process's locale. Text that is not a
    // number gives 0.
    const long count = strtol_l(tokens->tokens[start + 2].text, nullptr, 10, Vexa_runtimecore::Common::c_locale());
    // Only value tokens count against num_values: a display name after the
    // values is the array's own, and its writer writes one.
    int values_end = start + 3;
    while (values_end < end && tokens->tokens[values_end].level == level && !pe_token_is_keyword(tokens, values_end))
        ++values_end;
    // For ARRAY["a",2,0.5,1.5] values_end is start + 5, and 5 - 3 gives 2, equal to the count. A
    // negative count cannot match. A count of 0 without values passes here and is refused by the
    // constructor with 310. The test against 16 must precede the loop below, which writes into a
    // buffer of that size.
    if (count > 16 || count != values_end - start - 3) {
        pe_err_fmt(
            err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 425, function, "%s: %d", name, static_cast<int>(count));
        return nullptr;
    }
    double values[16] = {};
    for (int i = 0; i < count; ++i)
        values[i] = pe_number_from_text(tokens->tokens[start + 3 + i].text);
    const auto repeated
        = [](pe_err* e) { pe_err_code(e, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 470, function); };
    // The constructor call is passed as a callback because the display name, read from the tokens
    // after the values, has to go into the record through its dispname member.
    return pe_reader_with_trailing_child(tokens, values_end, end, level, "dispname", pe_dispname_from_tokens,
        pe_dispname_free, repeated, function, name, err, &pe_array::dispname,
        [&] { return pe_array_new_errext(name, static_cast<int>(count), values, err); });
}

pe_array* pe_array_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt(text, { "array" }, pe_array_from_tokens, "pe_array_from_wkt_errext", err);
}

pe_array* pe_array_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string(text, PE_TYPE_ARRAY, pe_array_from_wkt_errext, "pe_array_from_string_errext", err);
}

pe_array* pe_array_clone(const pe_array* array)
{
    if (!pe_object_is(array, PE_TYPE_ARRAY))
        return nullptr;
    pe_dispname* dispname = pe_dispname_clone(array->dispname);
    // The constructor copies the numbers and the display name was cloned above, so the two arrays
    // share no storage.
    pe_array* copy = pe_array_new_errext(array->name, array->num_values, array->values, nullptr);
    if (copy == nullptr) {
        pe_dispname_free(dispname);
        return nullptr;
    }
    pe_header_copy(copy, array);
    copy->dispname = dispname;
    return copy;
}

void pe_array_free(pe_array* array)
{
    if (!pe_object_is(array, PE_TYPE_ARRAY))
        return;
    pe_dispname_free(array->dispname);
    pe_record_release(array);
}

int pe_array_equal(const pe_array* a, const pe_array* b)
{
    // Equal counts are required before the loop, which uses a's count to index both lists. Display
    // names play no part.
    if (!pe_object_is(a, PE_TYPE_ARRAY) || !pe_object_is(b, PE_TYPE_ARRAY)
        || pe_name_compare_loose(a->name, b->name, -1) != 0 || a->num_values != b->num_values)
        return 0;
    for (int i = 0; i < a->num_values; ++i)
        if (!pe_near(a->values[i], b->values[i]))
            return 0;
    return 1;
}

int pe_array_to_wkt(const pe_array* array, int options, int size, char* out)
{
    if (!pe_writer_begin(array, PE_TYPE_ARRAY, size, out))
        return -1;
    // The count goes first because the reader expects it ahead of the values and checks it against
    // them.
    std::vector<std::string> parts { std::to_string(array->num_values) };
    // One buffer serves all the numbers: each text becomes a string of its own in parts before the
    // next overwrites it.
    char number[PE_NUMBER_TEXT_SIZE];
    for (int i = 0; i < array->num_values; ++i)
        parts.emplace_back(pe_number_to_text(number, array->values[i]));
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(array->dispname, pe_writer_nested_flags(options)));
    return pe_writer_compose("ARRAY", array->name, parts, options, size, out);
}

int pe_array_to_string(const pe_array* array, const char* dialect, int options, int size, char* out)
{
    // The array's WKT writer has no dialect parameter, so this adapter drops the dialect to fit
    // the signature the shared writer calls.
    return pe_writer_to_string<pe_array>(
        array, dialect, options, size, out, [](const pe_array* record, const char*, int flags, int length, char* text) {
            return pe_array_to_wkt(record, flags, length, text);
        });
}
