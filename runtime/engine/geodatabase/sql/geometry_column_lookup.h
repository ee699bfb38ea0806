#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

struct Extension_context;

// What the index functions need of a registered geometry column.
struct Geometry_column_info
{
    // The registration's row of st_geometry_columns; 0 for GeoPackages.
    std::int64_t gcid = 0;
    // 0 none, 2 an R*Tree on x and y.
    int index_kind = 0;
    // rtree_<table>_<column> or st_spindex__<table>_<column>, unqualified;
    // empty without an index.
    std::u16string index_table;
};

// The registration of a GeoPackage table's column in gpkg_geometry_columns
// of the schema, with its index kind from gpkg_extensions: 0 (found),
// -268 (not registered) or an SQLite code.
int find_gpkg_column(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, Geometry_column_info& info);

// The first registered geometry column of a GeoPackage table, with its
// index kind: 0 (found), -268 (none) or an SQLite code.
int find_gpkg_column_of_table(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string& column, Geometry_column_info& info);

// The first registration of a table in st_geometry_columns of the schema,
// with its column and index kind (2 for "RTREEXY", its index table
// st_spindex__<table>_<column>): 0 (found), -268 (none) or an SQLite code.
int find_column_by_table(sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string& column,
    Geometry_column_info& info);

// The registration by the connection's layout: a GeoPackage's of the table
// and column (registered is the column), a spatial-type file's first of the
// table (registered is its column). 0, -268 (none) or an SQLite code.
int find_layout_column(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, std::u16string& registered, Geometry_column_info& info);

// gpkg_geometry_columns or st_geometry_columns, by the connection's layout.
std::u16string_view geometry_columns_table(const Extension_context& context);

// The integer primary key of a table, the key of its R-tree triggers:
// the name of its INTEGER primary-key column, else _ROWID_; single is set
// when the primary key is exactly one INTEGER column. 0 or an SQLite code.
int find_integer_primary_key(
    sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string& key, bool& single);

// The table's name as the schema's catalogue spells it (unchanged when the
// schema has no such table): what metadata rows store, so that a peer
// comparing names exactly finds the table. 0 or an SQLite code.
int declared_table_name(sqlite3* db, std::u16string_view schema, std::u16string& table);

} // namespace Vexa_runtimecore::Geodatabase
