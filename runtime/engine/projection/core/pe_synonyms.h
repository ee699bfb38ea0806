#pragma once

// Names as other systems spell them: each row maps an alias, read in a
// dialect ("EPSG", "Oracle", "PostGIS", "SpatiaLite", "SQLserver",
// "Teradata", or none for every dialect), to the canonical name. Key
// dialects: "*" matches every row, "!" only rows without a dialect.

struct pe_synonym_row
{
    const char* alias;
    const char* canonical;
    const char* dialect; // null: every dialect
    int flag; // non-zero: the alias is not kept as the alias name
};

// Rows sorted by alias, then dialect, under the loose name comparison.
struct pe_synonym_table
{
    const pe_synonym_row* rows;
    int count;
};

// The table of a kind bit; null for a kind without one.
const pe_synonym_table* pe_synonym_table_of(int kind);

// The canonical name of an alias (out: 80 bytes for a hook's result;
// alias_out, 80 bytes or null, gets the matching alias); the name itself when
// no row has it, empty for an empty name.
const char* pe_synonym_to_canonical(int kind, const char* name, const char* dialect, char* out, char* alias_out);
// The dialect's alias of a canonical name, or the name; alias_out gets the
// row's canonical name.
const char* pe_synonym_to_alias(int kind, const char* name, const char* dialect, char* out, char* alias_out);

// Replaceable lookups, one per direction, with the signature of the two
// functions above. Empty until the databases are first opened, which installs
// lookups that search the databases' synonym records; from then on they are
// used instead of the tables. Null hooks restore the tables.
using pe_synonym_hook = const char* (*)(int kind, const char* name, const char* dialect, char* out, char* alias_out);
void pe_synonym_set_hooks(pe_synonym_hook to_canonical, pe_synonym_hook to_alias);

// The searches over one table (also used by the built-in database's own
// synonym rows): the row found, or null.
const pe_synonym_row* pe_synonym_find_alias(const pe_synonym_table& table, const char* name, const char* dialect);
const pe_synonym_row* pe_synonym_find_canonical(const pe_synonym_table& table, const char* name, const char* dialect);
