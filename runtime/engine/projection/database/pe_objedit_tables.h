#pragma once

#include "projection/database/pe_item_array.h"

struct pe_err;

// The tables of one kind in an object-edit folder: data, code changes,
// deprecations and synonyms (record kinds 1, 2, 4, 8), each with the file
// it is read from and saved to and whether it changed since.
struct pe_objedit_table
{
    pe_item_array* entries; // of pe_dump_entry, or null
    char path[256];
    bool changed;
};

struct pe_objedit_node
{
    int kind;
    pe_objedit_table tables[4];
    pe_objedit_node* next;
};

// The table index of a record kind (1, 2, 4, 8), -1 for any other.
int pe_objedit_table_index(int record_kind);
// Finds each table's file in the folder and reads those that exist; the
// bits of the kinds read are added to *kinds. Reports go to err.
void pe_objedit_node_load(pe_objedit_node* node, const char* folder, const char* language, int* kinds, pe_err* err);
// Writes the changed tables asked (record kind 0: all) to their files, each
// replaced whole or not at all; a table without entries deletes its file.
// 0, or -1 with 501 when a file could not be written (its mark is kept).
int pe_objedit_node_save(pe_objedit_node* node, int record_kind, int writer_options, const char* folder, pe_err* err);
void pe_objedit_node_free(pe_objedit_node* node);

// The order of a table's entries, both arguments entries: data by code
// (metadata by kind and code, areainfo none: null), pairs by first code,
// synonyms by alias then dialect.
pe_item_compare pe_objedit_entry_order(int kind, int table);
// Synonym texts compare loosely (case, blanks, "-", "_" ignored).
int pe_objedit_compare_synonym_texts(
    const char* alias_a, const char* dialect_a, const char* alias_b, const char* dialect_b);
