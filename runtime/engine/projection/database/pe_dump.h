#pragma once

#include "projection/core/pe_text_split.h"
#include "projection/database/pe_factory_record.h"

#include <cstdio>

// The one-line text form of database rows: the object-edit folder keeps its
// tables as these lines, and a row is written in this form for a person to
// edit. A row is the code and body of a factory record; each table entry is
// preceded by the line number it came from and the object's name.

struct pe_dump_entry
{
    int line;
    char name[240]; // at most 79 characters are used
    pe_factory_record row;
};

// Writer options (the object-edit database's user options).
constexpr int PE_DUMP_MACRO = 1; // codes written as code names
constexpr int PE_DUMP_MULTILINE = 2; // one field per line, continued by "\"
constexpr int PE_DUMP_NONAME = 4; // no leading keyword

// The kinds with a row, in the order the object-edit database walks them,
// ended by a kind of 0. row_size is the size of the kind's fixed binary row
// (0 for kinds without a text form).
struct pe_dump_kind
{
    int kind;
    int row_size;
    bool has_text_form;
};
const pe_dump_kind* pe_dump_kinds();
// The row size of a kind, -1 for a kind not in the table.
int pe_dump_row_size(int kind);

// Readers: the fields of one logical line into the entry; 0 when every
// check passed and the entry was filled, -1 with the reports in err
// otherwise. label names the place ("file: line") in every report.
int pe_dump_read_row(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err);
// Code changes: old code in row.code, new code in row.body.codes[0].
int pe_dump_read_change(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err);
// Deprecations: code in row.code, status in row.body.codes[0].
int pe_dump_read_deprecated(
    pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err);
// Synonyms: alias, canonical name, flag, optional dialect.
int pe_dump_read_synonym(pe_dump_entry* entry, int kind, const pe_text_fields* fields, const char* label, pe_err* err);

// Writers: one logical line of the entry; they report nothing, the caller
// checks the file's state after writing.
void pe_dump_write_row(std::FILE* file, const pe_dump_entry* entry, int kind, int options);
void pe_dump_write_change(std::FILE* file, const pe_dump_entry* entry, int kind, int options);
void pe_dump_write_deprecated(std::FILE* file, const pe_dump_entry* entry, int kind, int options);
void pe_dump_write_synonym(std::FILE* file, const pe_dump_entry* entry, int kind, int options);
