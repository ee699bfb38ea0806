/*
 * Gives the text readers their common first steps: skipping blanks, tokenizing under one of
 * several keywords, checking the opening token and fetching the name after it. pe_reader_open
 * joins the last two in that order, since the name is fetched without a bounds check of its own.
 */
#include "projection/objects/pe_reader_support.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_compare.h"

#include <cmath>

namespace {

// A fixed set of characters, so the result does not vary with the locale as isspace can.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

const char* pe_reader_string_start(const char* text, const char* function, pe_err* err)
{
    pe_err_clear(err);
    while (text != nullptr && is_blank(*text))
        ++text;
    // Null, empty and all-blank text end alike in error 456.
    if (text == nullptr || *text == '\0') {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 456, function);
        return nullptr;
    }
    return text;
}

bool pe_reader_tokenize(pe_token_list* list, const char* text, std::initializer_list<const char*> keywords,
    const char* function, pe_err* err)
{
    pe_err_clear(err);
    for (const char* keyword : keywords) {
        if (keyword != nullptr && pe_tokenize(list, text, keyword) == 0)
            return true;
    }
    // When several keywords were tried, the message is the one the last attempt left in the list.
    pe_err_set(err, list->severity, PE_ERR_CATEGORY_TEXT, list->code, function, list->message);
    return false;
}

void pe_reader_wkt_finish(const pe_token_list* list, const char* function, pe_err* err)
{
    // Severity 0 means the list holds no message, and err is then left untouched.
    if (list->severity != 0)
        pe_err_set(err, list->severity, PE_ERR_CATEGORY_TEXT, list->code, function, list->message);
}

bool pe_reader_begin(const pe_token_list* list, int start, int* next, int min_tokens,
    std::initializer_list<const char*> keywords, const char* keyword_arg, const char* function, pe_err* err, int& end)
{
    pe_err_clear(err);
    if (list == nullptr || start < 0 || start >= list->count) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 462, function, 'd', start);
        return false;
    }
    end = pe_token_span_end(list, start);
    // Set before the checks below, so the caller can step over the object even when it is refused.
    if (next != nullptr)
        *next = end;
    const char* keyword = list->tokens[start].text;
    // The count includes the keyword: start 3 and end 4 give 1, which is below a minimum of 2 and
    // ends in 459.
    if (end - start < min_tokens) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 459, function, 's', keyword);
        return false;
    }
    for (const char* accepted : keywords) {
        if (accepted != nullptr && pe_name_compare_loose(keyword, accepted, -1) == 0)
            return true;
    }
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 466, function, 's', keyword_arg);
    return false;
}

bool pe_reader_positive(double value)
{
    // Infinity would pass the comparison, so the finite test is what rejects it; NaN fails both.
    return std::isfinite(value) && value > 0.0;
}

const char* pe_reader_name(const pe_token_list* list, int start, const char* function, pe_err* err)
{
    const pe_token& token = list->tokens[start + 1];
    // Needs a token at start + 1, which a minimum of 2 in pe_reader_begin ensures. The name must
    // sit exactly one level below the keyword, and a nested keyword in its place gives 465.
    if (token.level != list->tokens[start].level + 1 || pe_token_is_keyword(list, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, function);
        return nullptr;
    }
    return token.text;
}

const char* pe_reader_open(const pe_token_list* list, int start, int* next, int min_tokens, const char* keyword,
    const char* function, pe_err* err, int& end)
{
    if (!pe_reader_begin(list, start, next, min_tokens, { keyword }, keyword, function, err, end))
        return nullptr;
    return pe_reader_name(list, start, function, err);
}
