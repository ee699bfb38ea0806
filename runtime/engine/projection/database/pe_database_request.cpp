#include "projection/database/pe_database.h"

#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_text_split.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int default_kinds_when_removing = 0x7e80fff;
constexpr int longest_word = 22;

// Reads "+word-word..." up to "," or the end; each word goes through
// word_value (0: unknown, skipped).
template <class Word_value>
int mask_from_text(const char* text, int all, int start_when_removing, Word_value word_value)
{
    const char* p = text != nullptr ? text : "";
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    int mask = (*p == '\0' || *p == '-') ? start_when_removing : 0;
    while (*p != '\0' && *p != ',') {
        bool remove = false;
        if (*p == '+' || *p == '-') {
            remove = *p == '-';
            ++p;
        }
        char word[64];
        int length = 0;
        while (std::isalpha(static_cast<unsigned char>(*p))) {
            if (length < static_cast<int>(sizeof word) - 1)
                word[length] = *p;
            ++length;
            ++p;
        }
        word[length < static_cast<int>(sizeof word) ? length : static_cast<int>(sizeof word) - 1] = '\0';
        if (length == 0) {
            if (*p != '\0' && *p != ',' && *p != '+' && *p != '-')
                ++p;
            continue;
        }
        if (length > longest_word)
            continue;
        const int value = pe_name_compare_loose(word, "all", -1) == 0 ? all : word_value(word);
        if (remove)
            mask &= ~value;
        else
            mask |= value;
    }
    return mask;
}

// The value after "keyword=" when the field starts with it, else null.
const char* value_of(const char* field, const char* keyword)
{
    if (pe_keyword_match(field, keyword) != 0)
        return nullptr;
    const char* equals = std::strchr(field, '=');
    return equals != nullptr ? equals + 1 : nullptr;
}

bool is_word(const char* field, const char* word)
{
    return pe_name_compare_loose(field, word, -1) == 0;
}

void parse_option(pe_database_request* request, const char* field)
{
    const char* value = nullptr;
    if (is_word(field, "loaddata"))
        request->options |= PE_DB_LOADDATA;
    else if (is_word(field, "loadlazy"))
        request->options |= PE_DB_LOADLAZY;
    else if (is_word(field, "restrict"))
        request->options |= PE_DB_RESTRICT;
    else if (is_word(field, "useronly"))
        request->options |= PE_DB_USERONLY;
    else if (is_word(field, "nounload"))
        request->options |= PE_DB_NOUNLOAD;
    else if ((value = value_of(field, "language=")) != nullptr)
        pe_str_copy_n(request->language, value, sizeof request->language);
    else if ((value = value_of(field, "useropts=")) != nullptr)
        pe_str_copy_n(request->user_options, value, sizeof request->user_options);
    else if ((value = value_of(field, "objtypes=")) != nullptr)
        request->object_kinds = pe_database_kinds_from_text(value);
    else if ((value = value_of(field, "rectypes=")) != nullptr)
        request->record_kinds = pe_database_record_kinds_from_text(value);
    else if ((value = value_of(field, "status=")) != nullptr)
        request->status = pe_status_from_text(value);
    else if ((value = value_of(field, "authname=")) != nullptr)
        pe_str_copy_n(request->authority_name, value, sizeof request->authority_name);
    else if ((value = value_of(field, "authver=")) != nullptr)
        pe_str_copy_n(request->authority_version, value, sizeof request->authority_version);
}

// Trims in place within the field's own buffer.
void trim_field(char* field, int room)
{
    char copy[256];
    pe_str_copy_n(copy, field, sizeof copy);
    pe_str_copy_n(field, pe_trim(copy), room);
}

} // namespace

int pe_database_kinds_from_text(const char* text)
{
    return mask_from_text(text, PE_ALL_KINDS, default_kinds_when_removing, pe_kind_from_name_or_short);
}

int pe_database_record_kinds_from_text(const char* text)
{
    return mask_from_text(text, PE_RECORD_ALL, PE_RECORD_ALL, [](const char* word) {
        if (pe_name_compare_loose(word, "obj", -1) == 0)
            return PE_RECORD_OBJECT;
        if (pe_name_compare_loose(word, "chg", -1) == 0)
            return PE_RECORD_CHANGE;
        if (pe_name_compare_loose(word, "dep", -1) == 0)
            return PE_RECORD_DEPRECATION;
        if (pe_name_compare_loose(word, "syn", -1) == 0)
            return PE_RECORD_SYNONYM;
        return 0;
    });
}

int pe_database_request_parse(pe_database_request* request, const char* text, int kinds)
{
    if (request == nullptr)
        return -1;
    *request = pe_database_request {};
    request->status = PE_STATUS_USER;
    if (text == nullptr)
        return -1;
    char entry[1024];
    if (std::strlen(text) >= sizeof entry)
        return -1;
    pe_str_copy_n(entry, text, sizeof entry);

    char options[1024] = "";
    if (char* open = std::strchr(entry, '(')) {
        *open = '\0';
        if (char* close = std::strchr(open + 1, ')'))
            *close = '\0';
        pe_str_copy_n(options, open + 1, sizeof options);
    }
    if (pe_trim(entry)[0] == '\0')
        return -1;
    const char* name = entry;
    const char* location = "";
    if (char* at = std::strchr(entry, '@')) {
        *at = '\0';
        location = at + 1;
    }
    if (std::strlen(name) >= sizeof request->name || std::strlen(location) >= sizeof request->location)
        return -1;
    pe_str_copy_n(request->name, name, sizeof request->name);
    pe_str_copy_n(request->location, location, sizeof request->location);

    if (options[0] != '\0') {
        static thread_local pe_text_fields fields;
        const int count = pe_text_split(&fields, options, ",");
        for (int i = 0; i < count; ++i)
            parse_option(request, pe_trim(fields.fields[i]));
    }

    trim_field(request->name, sizeof request->name);
    if (std::strncmp(request->name, "pe_db_", 6) == 0 || std::strncmp(request->name, "PE_DB_", 6) == 0) {
        char rest[256];
        pe_str_copy_n(rest, request->name + 6, sizeof rest);
        pe_str_copy_n(request->name, rest, sizeof request->name);
    }
    trim_field(request->location, sizeof request->location);
    trim_field(request->user_options, sizeof request->user_options);
    trim_field(request->language, sizeof request->language);
    trim_field(request->authority_name, sizeof request->authority_name);
    trim_field(request->authority_version, sizeof request->authority_version);
    if (request->object_kinds == 0)
        request->object_kinds = kinds != 0 ? kinds : PE_ALL_KINDS;
    if (request->record_kinds == 0)
        request->record_kinds = PE_RECORD_ALL;
    return 0;
}
