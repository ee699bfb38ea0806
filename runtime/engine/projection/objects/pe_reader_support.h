#pragma once

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_xml_format.h"

#include <initializer_list>

// The steps every kind's readers share. Keyword lists may hold nulls, which
// are passed over.

// The text after leading white space, or null after error 456 for a null or
// empty text (the record cleared first).
const char* pe_reader_string_start(const char* text, const char* function, pe_err* err);

// Tokenizes for the first keyword that finds an object; a tokenizer failure
// is reported under the function and gives false. A warning of the list is
// reported after the read by pe_reader_wkt_finish.
bool pe_reader_tokenize(pe_token_list* list, const char* text, std::initializer_list<const char*> keywords,
    const char* function, pe_err* err);
void pe_reader_wkt_finish(const pe_token_list* list, const char* function, pe_err* err);

// The start of from_tokens: clears the record; 462 for a start out of range;
// sets end (and *next) to the index after the object; 459 with the keyword
// for fewer tokens than min_tokens; 466 with keyword_arg when the keyword is
// none of the accepted ones.
bool pe_reader_begin(const pe_token_list* list, int start, int* next, int min_tokens,
    std::initializer_list<const char*> keywords, const char* keyword_arg, const char* function, pe_err* err, int& end);

// The name token after an object's keyword (at the object's level and not
// a keyword), or null after error 465.
const char* pe_reader_name(const pe_token_list* list, int start, const char* function, pe_err* err);

// The start of from_tokens for a kind with one keyword: pe_reader_begin,
// then pe_reader_name; null after the error of either.
const char* pe_reader_open(const pe_token_list* list, int start, int* next, int min_tokens, const char* keyword,
    const char* function, pe_err* err, int& end);

// Numbers read from text must be finite; "nan" and "inf" would pass every
// "<= 0" test and stall the geodetic loops later.
bool pe_reader_positive(double value);

// A kind's well-known text reader: the text tokenized for the kind's
// keywords, read from its first token by read(list), then a missing "]"
// reported.
template <typename Kind, typename Read>
Kind* pe_reader_wkt_with(
    const char* text, std::initializer_list<const char*> keywords, Read read, const char* function, pe_err* err)
{
    pe_token_list list;
    if (!pe_reader_tokenize(&list, text, keywords, function, err))
        return nullptr;
    Kind* object = read(&list);
    pe_reader_wkt_finish(&list, function, err);
    return object;
}

template <typename Kind>
Kind* pe_reader_from_wkt(const char* text, std::initializer_list<const char*> keywords,
    Kind* (*from_tokens)(const pe_token_list*, int, int*, pe_err*), const char* function, pe_err* err)
{
    return pe_reader_wkt_with<Kind>(
        text, keywords, [&](const pe_token_list* list) { return from_tokens(list, 0, nullptr, err); }, function, err);
}

// The same for a kind whose names are read under a dialect.
template <typename Kind>
Kind* pe_reader_from_wkt(const char* text, const char* dialect, std::initializer_list<const char*> keywords,
    Kind* (*from_tokens)(const pe_token_list*, const char*, int, int*, pe_err*), const char* function, pe_err* err)
{
    return pe_reader_wkt_with<Kind>(
        text, keywords, [&](const pe_token_list* list) { return from_tokens(list, dialect, 0, nullptr, err); },
        function, err);
}

// A kind's string reader: the XML form when the text starts with "<", else
// its well-known text.
template <typename Kind>
Kind* pe_reader_from_string(
    const char* text, int kind, Kind* (*from_wkt)(const char*, pe_err*), const char* function, pe_err* err)
{
    const char* start = pe_reader_string_start(text, function, err);
    if (start == nullptr)
        return nullptr;
    if (*start == '<')
        return static_cast<Kind*>(pe_xml_str_to_object(kind, start, err));
    return from_wkt(start, err);
}

// The same under a dialect, with the kind's repair of known faults in
// published definitions applied to whatever was read.
template <typename Kind>
Kind* pe_reader_from_string(const char* text, const char* dialect, int kind,
    Kind* (*from_wkt)(const char*, const char*, pe_err*), void (*repair)(Kind*), const char* function, pe_err* err)
{
    const char* start = pe_reader_string_start(text, function, err);
    if (start == nullptr)
        return nullptr;
    Kind* object
        = *start == '<' ? static_cast<Kind*>(pe_xml_str_to_object(kind, start, err)) : from_wkt(start, dialect, err);
    repair(object);
    return object;
}

// Reads the tokens after an object's values, at its level from `index` to
// `end`: its one sub-object named `keyword` goes to `from_tokens`, other
// sub-objects are passed over. A token off the level is error 460; a second
// such sub-object is reported by `repeated(err)`. On an error the sub-object
// read so far is freed, *child left null, and false returned.
template <typename Kind, typename Repeated>
bool pe_reader_trailing_child(const pe_token_list* tokens, int index, int end, int level, const char* keyword,
    Kind* (*from_tokens)(const pe_token_list*, int, int*, pe_err*), void (*free_child)(Kind*), Repeated repeated,
    const char* function, const char* name, pe_err* err, Kind** child)
{
    *child = nullptr;
    while (index < end) {
        const bool off_level = tokens->tokens[index].level != level;
        if (!off_level
            && (!pe_token_is_keyword(tokens, index)
                || pe_name_compare_loose(tokens->tokens[index].text, keyword, -1) != 0)) {
            index = pe_token_span_end(tokens, index);
            continue;
        }
        if (off_level || *child != nullptr) {
            if (off_level)
                pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 460, function, 's', name);
            else
                repeated(err);
            free_child(*child);
            *child = nullptr;
            return false;
        }
        *child = from_tokens(tokens, index, &index, err);
        if (*child == nullptr)
            return false;
    }
    return true;
}

// The end of a reader whose one sub-object trails its values (an array's
// display name, a metadata's authority): that child read as
// pe_reader_trailing_child reads it, then the record built by build() takes
// it into `slot` and is marked as read from text. The child is freed when
// nothing is built.
template <typename Record, typename Kind, typename Repeated, typename Build>
Record* pe_reader_with_trailing_child(const pe_token_list* tokens, int index, int end, int level, const char* keyword,
    Kind* (*from_tokens)(const pe_token_list*, int, int*, pe_err*), void (*free_child)(Kind*), Repeated repeated,
    const char* function, const char* name, pe_err* err, Kind* Record::*slot, Build build)
{
    Kind* child = nullptr;
    if (!pe_reader_trailing_child(
            tokens, index, end, level, keyword, from_tokens, free_child, repeated, function, name, err, &child))
        return nullptr;
    Record* record = build();
    if (record == nullptr) {
        free_child(child);
        return nullptr;
    }
    record->status = PE_STATUS_STRING;
    record->*slot = child;
    return record;
}
