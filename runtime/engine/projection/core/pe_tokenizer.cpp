#include "projection/core/pe_tokenizer.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_compare.h"

#include <cstring>

namespace {

bool tokenizer_is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int fail(pe_token_list* list, int severity, int code)
{
    list->severity = severity;
    list->code = code;
    pe_err_message_text(list->message, code);
    return -1;
}

template <class Value>
int fail_with(pe_token_list* list, int severity, int code, char selector, Value value)
{
    list->severity = severity;
    list->code = code;
    pe_err_format_arg(list->message, code, selector, value);
    return -1;
}

// The place where the object named by the keyword starts: a loose hit at the
// start of a word that a bracket follows (UNIT inside ANGUNIT is no hit).
const char* find_object(const char* text, const char* keyword)
{
    const char* from = text;
    for (;;) {
        const char* found = pe_text_find_loose(from, keyword);
        if (found == nullptr)
            return nullptr;
        const bool inside_word = found > text && (is_letter(found[-1]) || found[-1] == '_');
        const char* after = found;
        while (is_letter(*after) || tokenizer_is_blank(*after) || *after == '_' || *after == '-')
            ++after;
        if (!inside_word && (*after == '[' || *after == '('))
            return found;
        from = after > found ? after : found + 1;
    }
}

// Copies the first object of the text, normalised: brackets made square,
// white space outside quotes dropped, white space inside quotes made one blank
// and trimmed at both ends of the quoted text. A doubled quote inside a
// double-quoted name is one quote of the name, copied doubled for split.
int normalise(pe_token_list* list, const char* p)
{
    char* out = list->text;
    int length = 0;
    int depth = 0;
    // The quote that opened the string being copied, or 0 outside strings.
    char quote = '\0';
    bool after_bracket = false;
    const auto append = [&](char c) {
        if (length >= PE_TOKEN_TEXT_MAX)
            return false;
        out[length++] = c;
        return true;
    };
    // Texts written by hand quote names with apostrophes too; an apostrophe
    // opens a string only where a value begins, so one inside a bare word
    // or a double-quoted name stays a letter. Both forms are copied with
    // double quotes.
    const auto opens_string = [&](char c) {
        return c == '"' || (c == '\'' && length > 0 && (out[length - 1] == '[' || out[length - 1] == ','));
    };
    for (; *p != '\0'; ++p) {
        char c = *p;
        if (c == '\\')
            continue;
        if (quote == '"' && c == '"' && p[1] == '"') {
            if (!append('"') || !append('"'))
                return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
            ++p;
            continue;
        }
        if (quote == '\0' ? opens_string(c) : c == quote) {
            if (quote == '\0') {
                quote = c;
                if (!append('"'))
                    return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
                while (tokenizer_is_blank(p[1]))
                    ++p;
                continue;
            }
            quote = '\0';
            while (length > 0 && out[length - 1] == ' ')
                --length;
            if (!append('"'))
                return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
            while (tokenizer_is_blank(p[1]))
                ++p;
            if (p[1] != '\0' && p[1] != ')' && p[1] != ',' && p[1] != ']')
                return fail(list, PE_ERR_SEVERITY_ERROR, 458);
            continue;
        }
        if (quote != '\0') {
            // The copy's strings end at a double quote, so one inside an
            // apostrophe-quoted name is kept as an apostrophe.
            if (c == '"')
                c = '\'';
            if (!append(tokenizer_is_blank(c) ? ' ' : c))
                return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
            continue;
        }
        if (tokenizer_is_blank(c))
            continue;
        if (c == '(')
            c = '[';
        else if (c == ')')
            c = ']';
        if (after_bracket && c != ']' && c != ',')
            return fail(list, PE_ERR_SEVERITY_ERROR, 458);
        after_bracket = false;
        if (c == ']') {
            if (depth == 0)
                break;
            if (!append(c))
                return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
            if (--depth == 0)
                break; // the first object is complete
            after_bracket = true;
            continue;
        }
        if (c == '[')
            ++depth;
        if (!append(c))
            return fail_with(list, PE_ERR_SEVERITY_ERROR, 467, 'd', PE_TOKEN_TEXT_MAX);
    }
    out[length] = '\0';
    if (quote != '\0')
        return fail(list, PE_ERR_SEVERITY_ERROR, 469);
    if (depth > 0) {
        // Reading goes on with what is there; the warning stays in the list.
        list->severity = PE_ERR_SEVERITY_WARNING;
        list->code = 464;
        pe_err_format_arg(list->message, 464, 'd', depth);
    }
    return 0;
}

// The closing quote of the quoted text at token (null for none), a doubled
// quote being part of the text.
char* closing_quote(char* token)
{
    for (char* close = std::strchr(token, '"'); close != nullptr; close = std::strchr(close + 2, '"')) {
        if (close[1] != '"')
            return close;
    }
    return nullptr;
}

// The quoted text from token to its closing quote, each doubled quote made
// one, ended there.
void undouble_quotes(char* token, char* close)
{
    char* out = token;
    for (const char* in = token; in < close; ++in) {
        *out++ = *in;
        if (*in == '"')
            ++in;
    }
    *out = '\0';
}

// An empty quoted name is a value like any other: VDATUM[""] written for a
// vertical datum without a name reads back as one.
int split(pe_token_list* list)
{
    char* cursor = list->text;
    int level = 0;
    char previous = '\0';
    for (;;) {
        char* token = cursor;
        char delimiter = '\0';
        const bool quoted = *cursor == '"';
        if (quoted) {
            token = cursor + 1;
            char* close = closing_quote(token);
            if (close == nullptr) {
                // A quote the normalised copy left inside a bare token.
                cursor = token + std::strlen(token);
            } else {
                delimiter = close[1];
                cursor = delimiter != '\0' ? close + 2 : close + 1;
                undouble_quotes(token, close);
            }
        } else {
            char* end = cursor + std::strcspn(cursor, ",[]");
            delimiter = *end;
            *end = '\0';
            cursor = delimiter != '\0' ? end + 1 : end;
            // Blanks in a bare token come from a quoted part of the copy that
            // a comma or a bracket cuts: at either end of the token they would
            // not survive the quotes it is written in, whose ends the reader
            // trims.
            while (*token == ' ')
                ++token;
            while (end > token && end[-1] == ' ')
                *--end = '\0';
        }
        const bool record = delimiter == '[' || (delimiter == ',' && !(*token == '\0' && previous == ']'))
            || ((delimiter == ']' || delimiter == '\0') && (*token != '\0' || quoted));
        if (record) {
            if (list->count == PE_TOKEN_MAX)
                return fail_with(list, PE_ERR_SEVERITY_ERROR, 468, 'd', PE_TOKEN_MAX);
            list->tokens[list->count++] = { token, level };
        }
        if (delimiter == '[')
            ++level;
        else if (delimiter == ']' || delimiter == '\0')
            --level;
        previous = delimiter;
        if (level <= 0 || delimiter == '\0' || *cursor == '\0')
            return 0;
    }
}

} // namespace

int pe_tokenize(pe_token_list* list, const char* text, const char* keyword)
{
    if (list == nullptr)
        return -1;
    list->count = 0;
    list->severity = 0;
    list->code = 0;
    list->message[0] = '\0';
    list->text[0] = '\0';
    if (text == nullptr)
        return fail(list, PE_ERR_SEVERITY_ERROR, 456);
    const char* p = text;
    if (keyword != nullptr && *keyword != '\0') {
        p = find_object(text, keyword);
        if (p == nullptr)
            return fail_with(list, PE_ERR_SEVERITY_ERROR, 466, 's', keyword);
    }
    while (tokenizer_is_blank(*p))
        ++p;
    if (*p == '\0')
        return fail(list, PE_ERR_SEVERITY_WARNING, 457);
    if (!is_letter(*p))
        return fail(list, PE_ERR_SEVERITY_ERROR, 463);
    if (normalise(list, p) != 0)
        return -1;
    const int severity = list->severity;
    const int code = list->code;
    char message[sizeof list->message];
    std::memcpy(message, list->message, sizeof message);
    if (split(list) != 0)
        return -1;
    list->severity = severity;
    list->code = code;
    std::memcpy(list->message, message, sizeof message);
    return 0;
}

int pe_token_span_end(const pe_token_list* list, int start)
{
    int end = start + 1;
    while (end < list->count && list->tokens[end].level > list->tokens[start].level)
        ++end;
    return end;
}

bool pe_token_is_keyword(const pe_token_list* list, int index)
{
    return index + 1 < list->count && list->tokens[index + 1].level > list->tokens[index].level;
}
