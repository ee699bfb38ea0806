#pragma once

#include <cstddef>

namespace Vexa_runtimecore::Geodatabase {

// The GeoPackage 1.0 metadata tables as CreateGpkgTables makes them, as
// CheckGpkgMetadata expects them: names and types compared without case,
// defaults exactly (after unquoting).
struct Expected_column
{
    const char* name;
    const char* type;
    bool not_null;
    // Null when the column has none.
    const char* default_value;
    // The position in the primary key, 0 outside it.
    int primary_key;
    bool autoincrement;
};

struct Expected_foreign_key
{
    const char* from;
    const char* table;
    const char* to;
};

struct Expected_table
{
    const char* name;
    const Expected_column* columns;
    std::size_t column_count;
    const Expected_foreign_key* foreign_keys;
    std::size_t foreign_key_count;
    // The column set a UNIQUE constraint or index must cover; none when the
    // count is 0.
    const char* const* unique_columns;
    std::size_t unique_count;
};

inline constexpr std::size_t gpkg_expected_table_count = 10;

// In the order the check walks them: 0 gpkg_geometry_columns,
// 1 gpkg_spatial_ref_sys, 2 gpkg_contents, 3 gpkg_extensions,
// 4 gpkg_data_columns, 5 gpkg_data_column_constraints, 6 gpkg_metadata,
// 7 gpkg_metadata_reference, 8 gpkg_tile_matrix_set, 9 gpkg_tile_matrix.
const Expected_table* gpkg_expected_tables();

} // namespace Vexa_runtimecore::Geodatabase
