#include "projection/database/pe_dump_line.h"

#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_dump.h"
#include "projection/database/pe_factory.h"

#include <cctype>

pe_dump_line::pe_dump_line(int kind, int options)
    : options_(options)
{
    if ((options & PE_DUMP_NONAME) == 0)
        for (const char* name = pe_kind_name(kind); *name != '\0'; ++name)
            keyword_ += static_cast<char>(std::toupper(static_cast<unsigned char>(*name)));
}

void pe_dump_line::add(const std::string& field)
{
    items_.push_back(field);
}

void pe_dump_line::add_quoted(const char* text)
{
    items_.push_back("\"" + std::string(text != nullptr ? text : "") + "\"");
}

void pe_dump_line::add_quoted(const char16_t* text)
{
    char utf8[4 * 256 + 1];
    pe_utf16_to_utf8(utf8, text, static_cast<int>(sizeof utf8));
    add_quoted(utf8);
}

void pe_dump_line::add_pair(const std::string& first, const std::string& second)
{
    items_.push_back(first + ", " + second);
}

std::string pe_dump_line::code(int kind, int value) const
{
    char text[PE_NAME_LEN];
    if ((options_ & PE_DUMP_MACRO) != 0 && value != 0)
        pe_factory_code_to_text(kind, value, text);
    else
        std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string pe_dump_line::number(double value) const
{
    char text[PE_NUMBER_TEXT_SIZE];
    return pe_number_to_text(text, value);
}

void pe_dump_line::write(std::FILE* file) const
{
    std::size_t next = 0;
    std::string first = keyword_;
    if (first.empty() && !items_.empty())
        first = items_[next++];
    else if (!items_.empty())
        first += ", " + items_[next++];
    if ((options_ & PE_DUMP_MULTILINE) == 0) {
        for (; next < items_.size(); ++next)
            first += ", " + items_[next];
        std::fprintf(file, "%s\n", first.c_str());
        return;
    }
    std::fputs(first.c_str(), file);
    for (; next < items_.size(); ++next)
        std::fprintf(file, ", \\\n   %s", items_[next].c_str());
    std::fputs("\n\n", file);
}
