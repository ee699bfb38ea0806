#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

enum class Gpkg_object { table, trigger };

// One statement of the GeoPackage 1.0 metadata tables: a table or one of the
// triggers of the table before it, with the step number its failure reports.
// The format names the schema with %I and the tables with %U: a table's own
// name, then its references in order; a trigger's table for every %U. The
// %s of gpkg_geometry_columns is its geometry-type column.
struct Gpkg_table_statement
{
    int step;
    Gpkg_object kind;
    const char* name;
    const char16_t* table;
    std::array<const char16_t*, 2> references;
    const char* format;
};

// In the order they run when every table is missing; a table's triggers
// follow it.
const Gpkg_table_statement* gpkg_table_statements(std::size_t& count);

// The statement's text for a schema: 0, or -1 when the format and its names
// disagree.
int format_gpkg_table_statement(const Gpkg_table_statement& statement, std::u16string_view schema, std::u16string& sql);

} // namespace Vexa_runtimecore::Geodatabase
