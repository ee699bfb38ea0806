#pragma once

#include "projection/database/pe_builtin_rows.h"
#include "projection/database/pe_factory_record.h"

// The generated tables, and a view of each kind's object table that the
// searches share.

struct pe_builtin_object_table
{
    int kind;
    int count;
    int (*code_at)(int index);
    const char* (*name_at)(int index);
    // Name, code and body of row index into the record.
    void (*fill)(int index, pe_factory_record* record);
};

// The object table of a kind bit, or null.
const pe_builtin_object_table* pe_builtin_object_table_of(int kind);

template <class Row>
struct pe_builtin_span
{
    const Row* rows;
    int count;
};

struct pe_builtin_name_tables
{
    int kind;
    const char* prefix;
    pe_builtin_span<pe_builtin_pair_row> changes;
    pe_builtin_span<pe_builtin_pair_row> deprecations;
    pe_builtin_span<pe_builtin_defstring_row> defstrings;
    pe_builtin_span<pe_builtin_defstring_row> alternatives;
    pe_builtin_span<pe_builtin_synonym_row> synonyms;
};

// In the order the code names are searched; ended by a row of kind 0.
const pe_builtin_name_tables* pe_builtin_names();
const pe_builtin_name_tables* pe_builtin_names_of(int kind);

pe_builtin_span<pe_builtin_area_row> pe_builtin_areas();
// The area index of a kind, or an empty span; kinds in the order geogcs,
// projcs, vertcs, geoxyzcs, hvcoordsys, geogtran, verttran.
pe_builtin_span<pe_builtin_area_index_row> pe_builtin_area_index(int kind);
extern const int pe_builtin_area_index_kinds[7];
pe_builtin_span<pe_builtin_description_row> pe_builtin_descriptions();
pe_builtin_span<pe_builtin_catalog_row> pe_builtin_catalog();

inline const char* pe_builtin_string(pe_text_offset offset)
{
    return pe_builtin_text + offset;
}
