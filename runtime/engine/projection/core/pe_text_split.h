#pragma once

#include <cstdio>

// Fields of a configuration or data line.
struct pe_text_fields
{
    char text[3072];
    char* fields[256];
    int count;
};

// Splits at the first character of separators (white space when empty);
// double quotes protect separators, quotes around a whole field are removed.
// The field count, or -1 for a text of 3072 bytes or more.
int pe_text_split(pe_text_fields* record, const char* text, const char* separators);

// One logical line into a 3072-byte buffer: trimmed, and a trailing "\"
// continues it on the next physical line. The number of physical lines read,
// or -1 when the file ends first.
int pe_file_read_line(std::FILE* file, char* buffer);
