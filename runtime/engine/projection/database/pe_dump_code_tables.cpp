#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_dump.h"
#include "projection/database/pe_dump_line.h"
#include "projection/database/pe_factory.h"

#include <cctype>
#include <cstring>
#include <string>

// The three code tables every kind has: code changes, deprecations and
// synonyms, with the same optional keyword as the data rows.

namespace {

// Index of the first field after an optional keyword of the table's kind.
int first_field(int kind, const pe_text_fields* fields)
{
    if (fields->count == 0)
        return 0;
    const int named = pe_kind_from_name(fields->fields[0]);
    return named != 0 && (named & kind) != 0 ? 1 : 0;
}

void report(pe_err* err, int code, const char* label, const char* text)
{
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, code, label, 's', text);
}

bool count_at_least(const pe_text_fields* fields, int first, int needed, const char* label, pe_err* err)
{
    if (fields->count - first >= needed)
        return true;
    pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_OBJEDIT, 103, label, 'd', fields->count + first - 1);
    return false;
}

int valid_code(int kind, const char* text)
{
    int kinds = 0;
    const int code = pe_factory_code_from_text(text, &kinds);
    return code > 0 && (kinds & kind) != 0 ? code : 0;
}

std::string upper_keyword(int kind)
{
    std::string keyword = pe_kind_name(kind);
    for (char& c : keyword)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return keyword;
}

} // namespace

int pe_dump_read_change(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err)
{
    if (entry == nullptr || fields == nullptr)
        return -1;
    const int first = first_field(kind, fields);
    if (!count_at_least(fields, first, 2, label, err))
        return -1;
    const int old_code = valid_code(kind, fields->fields[first]);
    const int new_code = valid_code(kind, fields->fields[first + 1]);
    if (old_code == 0)
        report(err, 101, label, fields->fields[first]);
    if (new_code == 0)
        report(err, 101, label, fields->fields[first + 1]);
    if (old_code == 0 || new_code == 0)
        return -1;
    pe_factory_record_clear(&entry->row);
    entry->name[0] = '\0';
    entry->row.code = old_code;
    entry->row.body.codes[0] = new_code;
    return 0;
}

int pe_dump_read_deprecated(
    pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err)
{
    if (entry == nullptr || fields == nullptr)
        return -1;
    const int first = first_field(kind, fields);
    if (!count_at_least(fields, first, 2, label, err))
        return -1;
    const int code = valid_code(kind, fields->fields[first]);
    const int status = pe_status_from_text(fields->fields[first + 1]);
    if (code == 0)
        report(err, 101, label, fields->fields[first]);
    if (status <= 0)
        report(err, 134, label, fields->fields[first + 1]);
    if (code == 0 || status <= 0)
        return -1;
    pe_factory_record_clear(&entry->row);
    entry->name[0] = '\0';
    entry->row.code = code;
    entry->row.body.codes[0] = status;
    return 0;
}

int pe_dump_read_synonym(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err)
{
    if (entry == nullptr || fields == nullptr)
        return -1;
    const int first = first_field(kind, fields);
    if (!count_at_least(fields, first, 3, label, err))
        return -1;
    const char* alias = fields->fields[first];
    const char* canonical = fields->fields[first + 1];
    const char* flag = fields->fields[first + 2];
    const char* dialect = fields->count - first > 3 ? fields->fields[first + 3] : "";
    bool passed = true;
    for (const char* text : { alias, canonical })
        if (std::strlen(text) >= static_cast<std::size_t>(PE_NAME_LEN)) {
            report(err, 133, label, text);
            passed = false;
        }
    if (std::strlen(dialect) >= static_cast<std::size_t>(PE_VERSION_LEN)) {
        report(err, 133, label, dialect);
        passed = false;
    }
    if (!passed)
        return -1;
    pe_factory_record_clear(&entry->row);
    entry->name[0] = '\0';
    pe_str_copy_n(entry->row.body.alias, alias, PE_NAME_LEN);
    pe_str_copy_n(entry->row.body.canonical, canonical, PE_NAME_LEN);
    pe_str_copy_n(entry->row.body.dialect, dialect, PE_VERSION_LEN);
    entry->row.body.flag = flag[0] == 't' || flag[0] == 'T' ? 1 : 0;
    return 0;
}

void pe_dump_write_change(std::FILE* file, const pe_dump_entry* entry, int kind, int options)
{
    if (file == nullptr || entry == nullptr)
        return;
    const pe_dump_line line(kind, options);
    const std::string new_code = line.code(kind, entry->row.body.codes[0]);
    if ((options & PE_DUMP_NONAME) != 0)
        std::fprintf(file, "%6d, %s\n", entry->row.code, new_code.c_str());
    else
        std::fprintf(file, "%s, %6d, %s\n", upper_keyword(kind).c_str(), entry->row.code, new_code.c_str());
}

void pe_dump_write_deprecated(std::FILE* file, const pe_dump_entry* entry, int kind, int options)
{
    if (file == nullptr || entry == nullptr)
        return;
    const pe_dump_line line(kind, options);
    const std::string code = line.code(kind, entry->row.code);
    // A status with no single word (several bits, or none known) is kept
    // as its number, so every status read back is the one written.
    char status[16];
    const char* word = pe_status_word(entry->row.body.codes[0]);
    if (word == nullptr) {
        std::snprintf(status, sizeof status, "%d", entry->row.body.codes[0]);
        word = status;
    }
    if ((options & PE_DUMP_NONAME) != 0)
        std::fprintf(file, "%s, %s\n", code.c_str(), word);
    else
        std::fprintf(file, "%s, %s, %s\n", upper_keyword(kind).c_str(), code.c_str(), word);
}

void pe_dump_write_synonym(std::FILE* file, const pe_dump_entry* entry, int kind, int options)
{
    if (file == nullptr || entry == nullptr)
        return;
    pe_dump_line line(kind, options);
    const pe_factory_body& body = entry->row.body;
    line.add_quoted(body.alias);
    line.add_quoted(body.canonical);
    line.add(body.flag != 0 ? "TRUE" : "FALSE");
    line.add_quoted(body.dialect);
    line.write(file);
}
