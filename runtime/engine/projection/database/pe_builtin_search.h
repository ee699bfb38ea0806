#pragma once

#include "projection/database/pe_builtin_tables.h"

// Searches over the built-in tables; each fills a factory record and gives 0
// when found, -1 when not (the record is left as the caller cleared it).

// Key form 1 (a code, binary search) or 2 (a name, loose comparison from the
// first row); other forms and empty tables give -1.
int pe_builtin_object_search(
    const pe_builtin_object_table* table, int kind, const void* key, int key_form, pe_factory_record* record);
// Kind 0x1000000: the area of an area code; other kinds: the area of use of
// the object of that code.
int pe_builtin_area_record(pe_factory_record* record, int kind, int value);
// The index-th entry of the area indexes, counted in their kind order.
int pe_builtin_area_record_at(pe_factory_record* record, int index);
int pe_builtin_area_count();
int pe_builtin_description(int kind, int code, pe_factory_record* record);
const pe_builtin_pair_row* pe_builtin_pair_by_first(pe_builtin_span<pe_builtin_pair_row> table, int code);
const pe_builtin_pair_row* pe_builtin_pair_by_second(pe_builtin_span<pe_builtin_pair_row> table, int code);

// Code names ("PE_GCS_ABIDJAN_1987"): the code of a name (kind out), the
// name of a code, and the record fillers.
int pe_builtin_defstring_code(const char* text, int* kind);
const char* pe_builtin_defstring_name(int kind, int code, char* buffer);
int pe_builtin_defstring_by_code(pe_factory_record* record, int kind, int code);
int pe_builtin_defstring_by_text(pe_factory_record* record, const char* text);
int pe_builtin_defstring_at(pe_factory_record* record, int index);
int pe_builtin_defstring_count();

// Synonym rows of a kind: the generated rows, then the engine's own table.
int pe_builtin_synonym_count(int kind);
int pe_builtin_synonym_at(int kind, int index, pe_factory_record* record);
// Key form 4 (alias and dialect) or 5 (canonical name and dialect).
int pe_builtin_synonym_search(int kind, const pe_synonym_key* key, int key_form, pe_factory_record* record);
