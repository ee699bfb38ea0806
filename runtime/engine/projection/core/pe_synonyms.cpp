#include "projection/core/pe_synonyms.h"

#include "projection/core/pe_object.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"

#include <atomic>

namespace {

// Sorted by alias, then dialect (loosely). The full tables come with the
// databases.
constexpr pe_synonym_row geogcs_rows[] = {
    { "Abidjan 1987", "GCS_Abidjan_1987", "Oracle", 0 },
};
constexpr pe_synonym_row primem_rows[] = {
    { "Greenwich (degree)", "Greenwich", "Oracle", 0 },
};
constexpr pe_synonym_row projection_rows[] = {
    { "Albers_Conical_Equal_Area", "Albers", nullptr, 0 },
};
constexpr pe_synonym_row parameter_rows[] = {
    { "Angle from Rectified to Skew Grid", "XY_Plane_Rotation", "EPSG", 0 },
};
constexpr pe_synonym_row areaunit_rows[] = {
    { "Acres", "Acre", nullptr, 0 },
};

template <int N>
constexpr pe_synonym_table table_of(const pe_synonym_row (&rows)[N])
{
    return { rows, N };
}

struct Kind_table
{
    int kind;
    pe_synonym_table table;
};

constexpr Kind_table tables[] = {
    { PE_TYPE_GEOGCS, table_of(geogcs_rows) },
    { PE_TYPE_PRIMEM, table_of(primem_rows) },
    { PE_TYPE_PROJECTION, table_of(projection_rows) },
    { PE_TYPE_PARAMETER, table_of(parameter_rows) },
    { PE_TYPE_AREAUNIT, table_of(areaunit_rows) },
};

const char* row_dialect(const pe_synonym_row& row)
{
    return row.dialect != nullptr ? row.dialect : "";
}

bool dialect_matches(const char* key, const pe_synonym_row& row)
{
    const char* wanted = key != nullptr ? key : "";
    if (wanted[0] == '*' && wanted[1] == '\0')
        return true;
    if (wanted[0] == '!' && wanted[1] == '\0')
        return row.dialect == nullptr || row.dialect[0] == '\0';
    return pe_name_compare_loose(wanted, row_dialect(row), -1) == 0;
}

// Order of a key against a row: alias first, then dialect.
int compare_key(const char* name, const char* dialect, const pe_synonym_row& row)
{
    const int by_name = pe_name_compare_loose(name, row.alias, -1);
    if (by_name != 0)
        return by_name;
    return dialect_matches(dialect, row) ? 0 : pe_name_compare_loose(dialect, row_dialect(row), -1);
}

void give_other(char* alias_out, const char* text, const pe_synonym_row& row)
{
    if (alias_out != nullptr && row.flag == 0)
        pe_str_copy_n(alias_out, text, PE_NAME_LEN);
}

} // namespace

const pe_synonym_table* pe_synonym_table_of(int kind)
{
    for (const Kind_table& entry : tables)
        if (entry.kind == kind)
            return &entry.table;
    return nullptr;
}

const pe_synonym_row* pe_synonym_find_alias(const pe_synonym_table& table, const char* name, const char* dialect)
{
    int low = 0;
    int high = table.count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int order = compare_key(name, dialect, table.rows[middle]);
        if (order == 0)
            return &table.rows[middle];
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

const pe_synonym_row* pe_synonym_find_canonical(const pe_synonym_table& table, const char* name, const char* dialect)
{
    for (int i = 0; i < table.count; ++i) {
        const pe_synonym_row& row = table.rows[i];
        if (pe_name_compare_loose(name, row.canonical, -1) == 0 && dialect_matches(dialect, row))
            return &row;
    }
    return nullptr;
}

namespace {

// Installed once by the first opening of the databases while engine threads
// may already read names, hence atomic.
std::atomic<pe_synonym_hook> canonical_hook { nullptr };
std::atomic<pe_synonym_hook> alias_hook { nullptr };

// Both directions of the translation: the name looked up in one column of
// the kind's table, the row's other column handed back.
const char* translate(int kind, const char* name, const char* dialect, char* out, char* alias_out, bool to_canonical)
{
    if (alias_out != nullptr)
        alias_out[0] = '\0';
    if (name == nullptr || *name == '\0') {
        if (out == nullptr)
            return "";
        out[0] = '\0';
        return out;
    }
    const pe_synonym_table* table = pe_synonym_table_of(kind);
    if (table == nullptr)
        return name;
    const pe_synonym_row* row = to_canonical ? pe_synonym_find_alias(*table, name, dialect)
                                             : pe_synonym_find_canonical(*table, name, dialect);
    if (row == nullptr)
        return name;
    give_other(alias_out, to_canonical ? row->alias : row->canonical, *row);
    return to_canonical ? row->canonical : row->alias;
}

} // namespace

void pe_synonym_set_hooks(pe_synonym_hook to_canonical, pe_synonym_hook to_alias)
{
    canonical_hook.store(to_canonical, std::memory_order_release);
    alias_hook.store(to_alias, std::memory_order_release);
}

const char* pe_synonym_to_canonical(int kind, const char* name, const char* dialect, char* out, char* alias_out)
{
    if (pe_synonym_hook hook = canonical_hook.load(std::memory_order_acquire))
        return hook(kind, name, dialect, out, alias_out);
    return translate(kind, name, dialect, out, alias_out, true);
}

const char* pe_synonym_to_alias(int kind, const char* name, const char* dialect, char* out, char* alias_out)
{
    if (pe_synonym_hook hook = alias_hook.load(std::memory_order_acquire))
        return hook(kind, name, dialect, out, alias_out);
    return translate(kind, name, dialect, out, alias_out, false);
}
