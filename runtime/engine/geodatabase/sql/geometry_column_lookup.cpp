/*
 * Answers questions about registered geometry columns by querying the metadata tables of a schema,
 * for both the GeoPackage and the spatial-type layout. GeoPackage lookups go through
 * find_registration, which reads the registration and then asks gpkg_extensions about an index;
 * the other layout holds both facts in one row. A query that ends without a row becomes
 * engine_geometry_not_found, while other failures keep their SQLite code. Schema names are
 * formatted into the SQL because a bound parameter can only stand for a value, not an identifier.
 */
#include "geodatabase/sql/geometry_column_lookup.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <optional>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::size_t max_key_length = 32;

// A text shorter than the prefix compares unequal, since substr stops at the end of the text.
bool begins_with(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Whether gpkg_extensions of the schema lists an R-tree index of the column;
// a file without gpkg_extensions has none.
int gpkg_rtree_indexed(
    sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string_view column, bool& indexed)
{
    // Cleared first, so that the tolerated missing table below reports success with no index.
    indexed = false;
    std::u16string sql;
    if (format_statement(sql,
            "SELECT extension_name FROM %I.gpkg_extensions WHERE table_name = '%U' COLLATE nocase AND "
            "column_name = '%U' COLLATE nocase AND extension_name = 'gpkg_rtree_index' COLLATE nocase",
            { schema, table, column }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement.get());
        // One row is enough: its presence is the answer, and the selected value is not read.
        indexed = rc == SQLITE_ROW;
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            return SQLITE_OK;
    }
    // SQLite reports a missing table when the statement is prepared, and its general error code
    // does not tell this case from others, so the message decides.
    return begins_with(sqlite3_errmsg(db), "no such table:") ? SQLITE_OK : rc;
}

// The index kind and R-tree of a registered column.
int read_index_kind(sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string_view column,
    Geometry_column_info& info)
{
    bool indexed = false;
    if (const int rc = gpkg_rtree_indexed(db, schema, table, column, indexed); rc != SQLITE_OK)
        return rc;
    if (indexed) {
        info.index_kind = 2;
        // Table "roads" with column "geom" gives rtree_roads_geom. The table is spelled as the
        // caller gave it, the column as its registration has it.
        info.index_table = u"rtree_" + std::u16string(table) + u"_" + std::u16string(column);
    }
    return SQLITE_OK;
}

// The registration of the table's column, or of its first column without
// one, with the registered column's name and index kind.
int find_registration(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::optional<std::u16string_view> column, std::u16string& registered,
    Geometry_column_info& info)
{
    // Both outputs are reset before the query, so a failed lookup does not leave values of an
    // earlier one.
    info = {};
    registered.clear();
    const std::u16string type_column = Common::utf8_to_utf16(context.geometry_type_column);
    std::u16string sql;
    if (format_statement(sql, "SELECT %I,column_name FROM %I.gpkg_geometry_columns WHERE table_name = ? COLLATE nocase",
            { type_column, schema }))
        return SQLITE_NOMEM;
    // The added condition brings the second parameter, which is bound only when a column was
    // given; the number of placeholders and bindings must change together.
    if (column)
        sql += u" AND column_name = ? COLLATE nocase";
    Statement statement;
    int rc = statement.prepare(db, sql, table);
    if (rc == SQLITE_OK && column)
        rc = bind_text16(statement.get(), 2, *column);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    // A finished query without a row means the column is not registered, which callers must be
    // able to tell from an SQLite failure.
    if (rc == SQLITE_DONE)
        return engine_geometry_not_found;
    if (rc != SQLITE_ROW)
        return rc;
    registered = column_text16(statement.get(), 1);
    return read_index_kind(db, schema, table, registered, info);
}

} // namespace

// The registered spelling goes into a local string and is dropped; only the info reaches the
// caller.
int find_gpkg_column(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, Geometry_column_info& info)
{
    std::u16string registered;
    return find_registration(db, context, schema, table, column, registered, info);
}

int find_gpkg_column_of_table(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string& column, Geometry_column_info& info)
{
    return find_registration(db, context, schema, table, std::nullopt, column, info);
}

int find_column_by_table(sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string& column,
    Geometry_column_info& info)
{
    info = {};
    column.clear();
    std::u16string sql;
    if (format_statement(sql,
            "SELECT gcid,geometry_type,spatial_index_type,f_geometry_column FROM %I.st_geometry_columns WHERE "
            "f_table_name = ? COLLATE nocase",
            { schema }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql, table);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return engine_geometry_not_found;
    if (rc != SQLITE_ROW)
        return rc;
    info.gcid = sqlite3_column_int64(statement.get(), 0);
    column = column_text16(statement.get(), 3);
    // The index name is built from the column just read, so the column has to be assigned first.
    // Any other index type leaves index_kind at 0 and index_table empty.
    if (equal_without_case(column_text16(statement.get(), 2), u"RTREEXY")) {
        info.index_kind = 2;
        info.index_table = u"st_spindex__" + std::u16string(table) + u"_" + column;
    }
    return SQLITE_OK;
}

// The column argument counts only for GeoPackages, where registered keeps the caller's spelling.
// In the other layout it is ignored and registered receives the column found for the table.
int find_layout_column(sqlite3* db, const Extension_context& context, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, std::u16string& registered, Geometry_column_info& info)
{
    if (!context.is_geopackage)
        return find_column_by_table(db, schema, table, registered, info);
    registered = column;
    return find_gpkg_column(db, context, schema, table, column, info);
}

std::u16string_view geometry_columns_table(const Extension_context& context)
{
    return context.is_geopackage ? u"gpkg_geometry_columns" : u"st_geometry_columns";
}

int find_integer_primary_key(
    sqlite3* db, std::u16string_view schema, std::u16string_view table, std::u16string& key, bool& single)
{
    // The rowid alias stands unless a usable INTEGER key column turns up, so a table without one,
    // or a name that matches no table, still yields a key.
    key = u"_ROWID_";
    single = false;
    std::u16string sql;
    if (format_statement(sql, "pragma %I.table_info(%I)", { schema, table }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc != SQLITE_OK)
        return rc;
    int key_columns = 0;
    bool integer_key = false;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Field 5 of table_info is the column's position in the primary key, and 0 for a column
        // outside it.
        if (sqlite3_column_int(statement.get(), 5) == 0)
            continue;
        ++key_columns;
        const std::u16string_view name = column_text16(statement.get(), 1);
        if (equal_without_case(column_text16(statement.get(), 2), u"INTEGER")) {
            integer_key = true;
            // A name of 32 or more characters leaves _ROWID_ in key, yet still counts for single.
            if (name.size() < max_key_length)
                key = name;
        }
    }
    // For a key of (a INTEGER, b TEXT) key becomes "a" but two columns were counted, so single is
    // false and tells the caller that "a" alone is not the whole key.
    single = key_columns == 1 && integer_key;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int declared_table_name(sqlite3* db, std::u16string_view schema, std::u16string& table)
{
    std::u16string sql;
    if (format_statement(sql, "SELECT name FROM %I.sqlite_master WHERE name = '%U' COLLATE nocase", { schema, table }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql);
    // The table is both input and output: its name is already in the SQL text when the row
    // overwrites it, and without a row it stays as given.
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        table = column_text16(statement.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace Vexa_runtimecore::Geodatabase
