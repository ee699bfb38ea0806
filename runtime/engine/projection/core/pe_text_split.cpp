/*
 * Cuts a line into trimmed, unquoted fields and reads logical lines from a file. The splitter
 * copies the text into the record and works there: separators become terminators and the field
 * pointers point into that copy, so they hold only while the record stays in place and is not
 * split into again. The line reader uses a buffer of the same size, so a line it returns fits the
 * splitter.
 */
#include "projection/core/pe_text_split.h"

#include "projection/core/pe_text_copy.h"

#include <cstring>

namespace {

bool text_split_is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr int max_fields = 256;
constexpr int text_room = 3072;

void unquote(char*& field)
{
    const std::size_t length = std::strlen(field);
    if (length >= 2 && (field[0] == '"' || field[0] == '\'') && field[length - 1] == field[0]) {
        field[length - 1] = '\0';
        field = pe_trim(field + 1);
    }
}

} // namespace

int pe_text_split(pe_text_fields* record, const char* text, const char* separators)
{
    if (record == nullptr)
        return -1;
    record->count = 0;
    record->text[0] = '\0';
    if (text == nullptr)
        return 0;
    if (std::strlen(text) >= static_cast<std::size_t>(text_room))
        return -1;
    std::strcpy(record->text, text);
    char* cursor = pe_trim(record->text);
    if (*cursor == '\0')
        return 0;
    const char separator = separators != nullptr ? separators[0] : '\0';
    record->fields[record->count++] = cursor;
    bool quoted = false;
    for (; *cursor != '\0'; ++cursor) {
        if (*cursor == '"') {
            quoted = !quoted;
            continue;
        }
        const bool at_separator = separator != '\0' ? *cursor == separator : text_split_is_blank(*cursor);
        if (quoted || !at_separator)
            continue;
        *cursor = '\0';
        pe_trim_right(record->fields[record->count - 1]);
        char* next = cursor + 1;
        while (text_split_is_blank(*next))
            ++next;
        if (record->count == max_fields)
            break;
        record->fields[record->count++] = next;
        // The loop's increment lands on next, so an empty field is seen: "a,,b" split at "," gives
        // "a", "" and "b". Blanks were skipped above, so "a  b" split at white space gives two
        // fields.
        cursor = next - 1;
    }
    for (int i = 0; i < record->count; ++i)
        unquote(record->fields[i]);
    return record->count;
}

int pe_file_read_line(std::FILE* file, char* buffer)
{
    if (file == nullptr || buffer == nullptr)
        return -1;
    buffer[0] = '\0';
    int used = 0;
    int lines = 0;
    for (;;) {
        char* place = buffer + used;
        if (std::fgets(place, text_room - used, file) == nullptr)
            return -1;
        ++lines;
        pe_trim_in_place(place);
        const std::size_t length = std::strlen(place);
        if (length == 0 || place[length - 1] != '\\' || used + static_cast<int>(length) + 1 >= text_room - 1)
            return lines;
        // The backslash goes with the blanks before it and one blank is put back: "a \" followed
        // by "b" reads "a b" and returns 2.
        place[length - 1] = ' ';
        pe_trim_right(place);
        used = static_cast<int>(std::strlen(buffer));
        buffer[used++] = ' ';
        buffer[used] = '\0';
    }
}
