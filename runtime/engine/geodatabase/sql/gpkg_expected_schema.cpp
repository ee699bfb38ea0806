/*
 * Holds the ten GeoPackage metadata tables as constant data, so a check can compare a database
 * with them without parsing SQL. Column, foreign key and unique-set arrays come first, and the
 * table array at the end ties them together by pointer and count. A caller gets that array from
 * the one exported function and walks it by index. The data is built at compile time and has no
 * state that changes, so it can be read at any moment and from several threads.
 */
#include "geodatabase/sql/gpkg_expected_schema.h"

#include <iterator>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// This is the expression's own text, so the single quotes inside it belong to the value. Defaults
// are compared exactly, so even one added space would make a matching table fail.
constexpr const char* expected_now_default = "strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)";

// The fifth value gives the key position: table_name is 1 and column_name 2, which makes one
// composite primary key rather than two keys.
constexpr Expected_column expected_geometry_columns[] = {
    { "table_name", "TEXT", true, nullptr, 1, false },
    { "column_name", "TEXT", true, nullptr, 2, false },
    { "geometry_type_name", "TEXT", true, nullptr, 0, false },
    { "srs_id", "INTEGER", true, nullptr, 0, false },
    { "z", "TINYINT", true, nullptr, 0, false },
    { "m", "TINYINT", true, nullptr, 0, false },
};
constexpr Expected_foreign_key expected_geometry_columns_keys[] = {
    { "table_name", "gpkg_contents", "table_name" },
    { "srs_id", "gpkg_spatial_ref_sys", "srs_id" },
};
// Stricter than the primary key: ("roads", "shape") and ("roads", "centre") differ as key pairs
// but clash here, so a table can have one geometry column.
constexpr const char* expected_geometry_columns_unique[] = { "table_name" };

// The key is srs_id although it stands second; key position and place in the list are independent.
// The srs_id foreign keys of three other tables here point at it.
constexpr Expected_column expected_spatial_ref_sys[] = {
    { "srs_name", "TEXT", true, nullptr, 0, false },
    { "srs_id", "INTEGER", true, nullptr, 1, false },
    { "organization", "TEXT", true, nullptr, 0, false },
    { "organization_coordsys_id", "INTEGER", true, nullptr, 0, false },
    { "definition", "TEXT", true, nullptr, 0, false },
    { "description", "TEXT", false, nullptr, 0, false },
};

// The extent and srs_id may be null here, while gpkg_tile_matrix_set requires its own.
constexpr Expected_column expected_contents[] = {
    { "table_name", "TEXT", true, nullptr, 1, false },
    { "data_type", "TEXT", true, nullptr, 0, false },
    { "identifier", "TEXT", false, nullptr, 0, false },
    { "description", "TEXT", false, "", 0, false },
    { "last_change", "DATETIME", true, expected_now_default, 0, false },
    { "min_x", "DOUBLE", false, nullptr, 0, false },
    { "min_y", "DOUBLE", false, nullptr, 0, false },
    { "max_x", "DOUBLE", false, nullptr, 0, false },
    { "max_y", "DOUBLE", false, nullptr, 0, false },
    { "srs_id", "INTEGER", false, nullptr, 0, false },
};
// SQLite does not enforce a foreign key on a null value, so a contents row without an srs_id is
// still accepted.
constexpr Expected_foreign_key expected_contents_keys[] = { { "srs_id", "gpkg_spatial_ref_sys", "srs_id" } };

// No column has a key position, so the table is expected without a primary key; the unique set
// below identifies its rows instead.
constexpr Expected_column expected_extensions[] = {
    { "table_name", "TEXT", false, nullptr, 0, false },
    { "column_name", "TEXT", false, nullptr, 0, false },
    { "extension_name", "TEXT", true, nullptr, 0, false },
    { "definition", "TEXT", true, nullptr, 0, false },
    { "scope", "TEXT", true, nullptr, 0, false },
};
// SQLite treats nulls as distinct in a UNIQUE constraint, so rows whose table_name or column_name
// is null do not collide.
constexpr const char* expected_extensions_unique[] = { "table_name", "column_name", "extension_name" };

constexpr Expected_column expected_data_columns[] = {
    { "table_name", "TEXT", true, nullptr, 1, false },
    { "column_name", "TEXT", true, nullptr, 2, false },
    { "name", "TEXT", false, nullptr, 0, false },
    { "title", "TEXT", false, nullptr, 0, false },
    { "description", "TEXT", false, nullptr, 0, false },
    { "mime_type", "TEXT", false, nullptr, 0, false },
    { "constraint_name", "TEXT", false, nullptr, 0, false },
};
constexpr Expected_foreign_key expected_data_columns_keys[] = { { "table_name", "gpkg_contents", "table_name" } };

// Several rows may share a constraint_name, so it is neither a primary key nor unique by itself.
constexpr Expected_column expected_data_column_constraints[] = {
    { "constraint_name", "TEXT", true, nullptr, 0, false },
    { "constraint_type", "TEXT", true, nullptr, 0, false },
    { "value", "TEXT", false, nullptr, 0, false },
    { "min", "NUMERIC", false, nullptr, 0, false },
    { "minisinclusive", "BOOLEAN", false, nullptr, 0, false },
    { "max", "NUMERIC", false, nullptr, 0, false },
    { "maxisinclusive", "BOOLEAN", false, nullptr, 0, false },
    { "description", "TEXT", false, nullptr, 0, false },
};
// All three columns are needed: ("side", "enum", "left") and ("side", "enum", "right") are two
// valid rows of one constraint.
constexpr const char* expected_data_column_constraints_unique[] = { "constraint_name", "constraint_type", "value" };

// The id is the one autoincrement column in these tables. The text defaults are written without
// SQL quotes because the comparison is made after unquoting.
constexpr Expected_column expected_metadata[] = {
    { "id", "INTEGER", true, nullptr, 1, true },
    { "md_scope", "TEXT", true, "dataset", 0, false },
    { "md_standard_uri", "TEXT", true, nullptr, 0, false },
    { "mime_type", "TEXT", true, "text/xml", 0, false },
    { "metadata", "TEXT", true, nullptr, 0, false },
};
// Listed although id is already the primary key: the unique set is a separate requirement from the
// key position.
constexpr const char* expected_metadata_unique[] = { "id" };

constexpr Expected_column expected_metadata_reference[] = {
    { "reference_scope", "TEXT", true, nullptr, 0, false },
    { "table_name", "TEXT", false, nullptr, 0, false },
    { "column_name", "TEXT", false, nullptr, 0, false },
    { "row_id_value", "INTEGER", false, nullptr, 0, false },
    { "timestamp", "DATETIME", true, expected_now_default, 0, false },
    { "md_file_id", "INTEGER", true, nullptr, 0, false },
    { "md_parent_id", "INTEGER", false, nullptr, 0, false },
};
// Both keys lead to the same table and column, so only the from column tells them apart. The
// parent is nullable, the file id is not.
constexpr Expected_foreign_key expected_metadata_reference_keys[] = {
    { "md_file_id", "gpkg_metadata", "id" },
    { "md_parent_id", "gpkg_metadata", "id" },
};

constexpr Expected_column expected_tile_matrix_set[] = {
    { "table_name", "TEXT", true, nullptr, 1, false },
    { "srs_id", "INTEGER", true, nullptr, 0, false },
    { "min_x", "DOUBLE", true, nullptr, 0, false },
    { "min_y", "DOUBLE", true, nullptr, 0, false },
    { "max_x", "DOUBLE", true, nullptr, 0, false },
    { "max_y", "DOUBLE", true, nullptr, 0, false },
};
constexpr Expected_foreign_key expected_tile_matrix_set_keys[] = {
    { "table_name", "gpkg_contents", "table_name" },
    { "srs_id", "gpkg_spatial_ref_sys", "srs_id" },
};

// The key pairs table_name with zoom_level, giving one row per level: ("base", 0) and ("base", 1)
// can both exist.
constexpr Expected_column expected_tile_matrix[] = {
    { "table_name", "TEXT", true, nullptr, 1, false },
    { "zoom_level", "INTEGER", true, nullptr, 2, false },
    { "matrix_width", "INTEGER", true, nullptr, 0, false },
    { "matrix_height", "INTEGER", true, nullptr, 0, false },
    { "tile_width", "INTEGER", true, nullptr, 0, false },
    { "tile_height", "INTEGER", true, nullptr, 0, false },
    { "pixel_x_size", "DOUBLE", true, nullptr, 0, false },
    { "pixel_y_size", "DOUBLE", true, nullptr, 0, false },
};
// The reference goes to gpkg_contents, not to gpkg_tile_matrix_set.
constexpr Expected_foreign_key expected_tile_matrix_keys[] = { { "table_name", "gpkg_contents", "table_name" } };

// Position matters, since callers may rely on the index order given in the header; a new table
// also needs a larger gpkg_expected_table_count. Counts come from std::size, so they follow their
// arrays, and a null pointer is always paired with a count of 0.
constexpr Expected_table expected_tables[gpkg_expected_table_count] = {
    { "gpkg_geometry_columns", expected_geometry_columns, std::size(expected_geometry_columns),
        expected_geometry_columns_keys, std::size(expected_geometry_columns_keys), expected_geometry_columns_unique,
        std::size(expected_geometry_columns_unique) },
    { "gpkg_spatial_ref_sys", expected_spatial_ref_sys, std::size(expected_spatial_ref_sys), nullptr, 0, nullptr, 0 },
    { "gpkg_contents", expected_contents, std::size(expected_contents), expected_contents_keys,
        std::size(expected_contents_keys), nullptr, 0 },
    { "gpkg_extensions", expected_extensions, std::size(expected_extensions), nullptr, 0, expected_extensions_unique,
        std::size(expected_extensions_unique) },
    { "gpkg_data_columns", expected_data_columns, std::size(expected_data_columns), expected_data_columns_keys,
        std::size(expected_data_columns_keys), nullptr, 0 },
    { "gpkg_data_column_constraints", expected_data_column_constraints, std::size(expected_data_column_constraints),
        nullptr, 0, expected_data_column_constraints_unique, std::size(expected_data_column_constraints_unique) },
    { "gpkg_metadata", expected_metadata, std::size(expected_metadata), nullptr, 0, expected_metadata_unique,
        std::size(expected_metadata_unique) },
    { "gpkg_metadata_reference", expected_metadata_reference, std::size(expected_metadata_reference),
        expected_metadata_reference_keys, std::size(expected_metadata_reference_keys), nullptr, 0 },
    { "gpkg_tile_matrix_set", expected_tile_matrix_set, std::size(expected_tile_matrix_set),
        expected_tile_matrix_set_keys, std::size(expected_tile_matrix_set_keys), nullptr, 0 },
    { "gpkg_tile_matrix", expected_tile_matrix, std::size(expected_tile_matrix), expected_tile_matrix_keys,
        std::size(expected_tile_matrix_keys), nullptr, 0 },
};

} // namespace

// Points to the first of gpkg_expected_table_count entries in static storage; the caller must not
// free it and has to bound the walk by that count, as no end marker follows.
const Expected_table* gpkg_expected_tables()
{
    return expected_tables;
}

} // namespace Vexa_runtimecore::Geodatabase
