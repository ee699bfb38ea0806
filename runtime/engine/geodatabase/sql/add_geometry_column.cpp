/*
 * Carries out the SQL function AddGeometryColumn for two metadata layouts, GeoPackage and
 * st_geometry_columns. The body reads the arguments, checks the request, adds the column with
 * ALTER TABLE and inserts its registration row; for a GeoPackage it also makes sure of a
 * gpkg_contents row. Each stage returns a body result, and one other than success ends the call
 * and is passed up unchanged. The checks come before the first change, and the table name as
 * declared, which they find out, is what the later stages store.
 */
#include "geodatabase/sql/add_geometry_column.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_arguments.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Goes to sqlite_failure along with a step number that differs for each place that can fail: 1 to
// 8 in the checks, 9 for the contents row, 10 to 12 for the registration and 13 for the srs_id
// update. A new step needs a number of its own.
constexpr const char* add_geometry_column_function = "AddGeometryColumn";

// What the two metadata layouts name differently.
struct Layout
{
    // Both tables must exist in the schema; if either is absent, the call ends with
    // missing_metadata.
    const char16_t* columns_table;
    const char16_t* references_table;
    const char* missing_metadata;
    // The schema, the columns table's name column, the declared table.
    const char* registered_statement;
    // The schema, the srid.
    const char* srid_statement;
};

constexpr Layout gpkg_layout = {
    u"gpkg_geometry_columns",
    u"gpkg_spatial_ref_sys",
    "OGC metadata tables not found, invalid or damaged GeoPackage database",
    "SELECT 1 FROM %I.gpkg_geometry_columns WHERE table_name = '%U' COLLATE nocase LIMIT 1",
    "SELECT organization_coordsys_id,description FROM %I.gpkg_spatial_ref_sys WHERE srs_id = %d",
};

constexpr Layout st_layout = {
    u"st_geometry_columns",
    u"st_spatial_reference_systems",
    "OGC metadata tables not found, run CreateOGCTables before AddGeometryColumn",
    "SELECT 1 FROM %I.st_geometry_columns WHERE f_table_name = '%U' COLLATE nocase LIMIT 1",
    "SELECT auth_srid,srtext FROM %I.st_spatial_reference_systems WHERE srid = %d",
};

// A row of a query: 0 with found, or the body result of the failed step.
int query_has_row(sqlite3_context* context, const std::u16string& sql, int step, bool& found)
{
    bool empty = true;
    if (const int rc = probe_rows(sqlite3_context_db_handle(context), sql, &empty); rc != SQLITE_OK)
        return sqlite_failure(context, add_geometry_column_function, rc, step);
    // Written only when the probe succeeds; on a failure the caller's value stays as it was.
    found = !empty;
    return body_success;
}

// WITHOUT ROWID tables have no rowid for the index to key on. A body result.
int refuse_without_rowid(sqlite3_context* context, std::u16string_view schema, std::u16string_view table)
{
    std::u16string sql;
    if (format_statement(
            sql, "SELECT LOWER(sql) FROM %I.sqlite_master WHERE name = '%U' COLLATE nocase", { schema, table }))
        return body_out_of_memory;
    Statement statement;
    int rc = statement.prepare(sqlite3_context_db_handle(context), sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, add_geometry_column_function, rc, 3);
    rc = sqlite3_step(statement.get());
    // No row means that the schema has no entry of this name, which is reported apart from a step
    // that failed.
    if (rc == SQLITE_DONE) {
        set_error(context, "AddGeometryColumn: table not found.");
        return body_failure;
    }
    if (rc != SQLITE_ROW)
        return sqlite_failure(context, add_geometry_column_function, rc, 4);
    const std::u16string_view text = column_text16(statement.get(), 0);
    if (text.find(u"without rowid") != std::u16string_view::npos
        || text.find(u"without  rowid") != std::u16string_view::npos) {
        set_error(context, "WITHOUT ROWID tables may not have geometry columns.");
        return body_failure;
    }
    return body_success;
}

// The checks before the column is added: the tables, the declared name,
// the rowid, the not-null option on an empty table, no second column, a
// known srid. A body result.
int check_request(
    sqlite3_context* context, const Layout& layout, const Geometry_column_request& request, std::u16string& declared)
{
    const auto& [schema, table, column] = request.names;
    sqlite3* db = sqlite3_context_db_handle(context);
    bool columns_found = false;
    bool references_found = false;
    bool table_found = false;
    if (const int rc = tables_exist(db, schema, layout.columns_table, columns_found, layout.references_table,
            &references_found, table, &table_found))
        return sqlite_failure(context, add_geometry_column_function, rc, 1);
    // One tables_exist call looks for all three tables, but a missing target table is reported
    // first, even when the metadata is missing too.
    if (!table_found) {
        set_error16(context, "AddGeometryColumn: Table %U.%U not found.", { schema, table });
        return body_failure;
    }
    if (!columns_found || !references_found) {
        set_error(context, layout.missing_metadata);
        return body_failure;
    }
    // Starts as the caller's spelling, which declared_table_name then replaces in place. The body
    // gets it back for the registration and the contents row.
    declared = table;
    if (const int rc = declared_table_name(db, schema, declared))
        return sqlite_failure(context, add_geometry_column_function, rc, 2);
    if (const int rc = refuse_without_rowid(context, schema, declared))
        return rc;
    std::u16string sql;
    bool found = false;
    // Existing rows would have to take the new column's default as their geometry, so a single row
    // is enough to refuse; a nullable column skips this query.
    if (request.not_null) {
        if (format_statement(sql, "SELECT 1 FROM %I.%I LIMIT 1", { schema, table }))
            return body_out_of_memory;
        if (const int rc = query_has_row(context, sql, 5, found))
            return rc;
        if (found) {
            set_error(context, "AddGeometryColumn: NOT NULL can only be specified for empty tables");
            return body_failure;
        }
    }
    // Asks for a registration of the table and not of the column, so a second geometry column is
    // refused whatever its name is.
    if (format_statement(sql, layout.registered_statement, { schema, declared }))
        return body_out_of_memory;
    if (const int rc = query_has_row(context, sql, 6, found))
        return rc;
    if (found) {
        set_error(context, "AddGeometryColumn: Only 1 geometry column is currently allowed per table");
        return body_failure;
    }
    // Only the presence of the row counts: the selected columns are not read, and one step decides
    // between a known and an unknown srid.
    if (format_statement(sql, layout.srid_statement, { schema, request.srid }))
        return body_out_of_memory;
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, add_geometry_column_function, rc, 7);
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) {
        set_error(context, "AddGeometryColumn: srid not found.");
        return body_failure;
    }
    return rc == SQLITE_ROW ? body_success : sqlite_failure(context, add_geometry_column_function, rc, 8);
}

// The column's ALTER TABLE statement. A spatial-type column's CHECK admits
// only spatial-type blobs (and NULL unless it is NOT NULL). A nullable
// GeoPackage column has no default: rows without a geometry hold NULL, never
// the empty text, which is no GeoPackage geometry. A NOT NULL column needs a
// default to be added at all; only an empty table gets one.
int column_statement(bool geopackage, const Geometry_column_request& request, std::u16string& sql)
{
    const auto& [schema, table, column] = request.names;
    // The GeoPackage form has no CHECK, so the table itself does not test what is stored in the
    // column.
    if (geopackage)
        return format_statement(sql,
            request.not_null ? "ALTER TABLE %I.%I ADD %I %s not null default ''" : "ALTER TABLE %I.%I ADD %I %s",
            { schema, table, column, request.type.gpkg_name() });
    // In the CHECK, hex turns the first byte into two digits and the cast reads them as a decimal
    // number. The byte 0x64 (decimal 100) gives '64' and passes, while a byte of decimal 64 gives
    // '40' and is refused. The 18 is the least length of the blob in bytes.
    if (request.not_null)
        return format_statement(sql,
            "ALTER TABLE %I.\"%U\" ADD %I geometryblob not null default '' check(typeof(%I) = 'blob' and "
            "length(%I) >= 18 and cast(hex(substr(%I,1,1)) as integer) = 64)",
            { schema, table, column, column, column, column });
    return format_statement(sql,
        "ALTER TABLE %I.\"%U\" ADD \"%U\" geometryblob check((typeof(\"%U\") = 'blob' and length(\"%U\") >= 18 "
        "and cast(hex(substr(\"%U\",1,1)) as integer) = 64) or typeof(\"%U\") = 'null')",
        { schema, table, column, column, column, column, column });
}

// The registration's row. A GeoPackage's table name is stored as declared
// (as its gpkg_contents row), the column lower-cased. A body result.
int insert_registration(sqlite3_context* context, const Extension_context& extension,
    const Geometry_column_request& request, std::u16string_view declared)
{
    const auto& [schema, table, column] = request.names;
    sqlite3* db = sqlite3_context_db_handle(context);
    std::u16string sql;
    // The GeoPackage type column's name comes from the extension context and not from a fixed
    // text, so it is put in as an identifier. Both forms have six parameters, but with different
    // meanings from the third on.
    const int formatted = extension.is_geopackage
        ? format_statement(sql,
            "INSERT INTO %I.gpkg_geometry_columns (table_name,column_name,%I,z,m,srs_id) values "
            "(?,lower(?),?,?,?,?)",
            { schema, Common::utf8_to_utf16(extension.geometry_type_column) })
        : format_statement(sql,
            "INSERT INTO %I.st_geometry_columns (f_table_name,f_geometry_column,geometry_type,coord_dimension,srid,"
            "spatial_index_type) values (?,?,?,?,?,?)",
            { schema });
    if (formatted)
        return body_out_of_memory;
    Statement insert;
    int rc = insert.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, add_geometry_column_function, rc, 10);
    sqlite3_stmt* statement = insert.get();
    const Geometry_type& type = request.type;
    // Each bind runs only while rc is still SQLITE_OK, so the first failure is kept and the one
    // check after the last bind covers them all.
    rc = bind_text16(statement, 1, declared);
    if (rc == SQLITE_OK)
        rc = bind_text16(statement, 2, column);
    // A GeoPackage row takes the type's name and a flag each for z and m: a type with z but no m
    // binds 1 and 0. The other layout takes the numeric type code and a single dimension value, so
    // its srid is parameter 5 and not 6.
    if (extension.is_geopackage) {
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(statement, 3, type.gpkg_name(), -1, SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 4, type.has_z() ? 1 : 0);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 5, type.has_m() ? 1 : 0);
    } else {
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 3, type.code);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 4, type.stored_dimension());
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, extension.is_geopackage ? 6 : 5, request.srid);
    // Fills spatial_index_type, the sixth parameter of this layout only. The literal lives as long
    // as the program, so SQLITE_STATIC can spare the copy.
    if (rc == SQLITE_OK && !extension.is_geopackage)
        rc = sqlite3_bind_text(statement, 6, "NONE", -1, SQLITE_STATIC);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, add_geometry_column_function, rc, 11);
    if ((rc = sqlite3_step(statement)) != SQLITE_DONE)
        return sqlite_failure(context, add_geometry_column_function, rc, 12);
    return body_success;
}

int add_geometry_column_body(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Geometry_column_request request;
    if (const int rc = read_geometry_column_arguments(context, argc, argv, request))
        return rc;
    // The cast is unchecked: the function must be registered with an Extension_context as its user
    // data, and that object must outlive the registration.
    const auto& extension = *static_cast<const Extension_context*>(sqlite3_user_data(context));
    const bool geopackage = extension.is_geopackage;
    std::u16string declared;
    if (const int rc = check_request(context, geopackage ? gpkg_layout : st_layout, request, declared))
        return rc;
    const auto& [schema, table, column] = request.names;
    sqlite3* db = sqlite3_context_db_handle(context);
    std::u16string sql;
    if (column_statement(geopackage, request, sql))
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK) {
        if (rc == SQLITE_NOMEM)
            return body_out_of_memory;
        // Copied at once, because the pointer from sqlite3_errmsg is valid only until a later
        // SQLite call on the connection changes the message.
        const std::string message = sqlite3_errmsg(db);
        set_error16(context, "AddGeometryColumn: Unable to add column %U to %U.%U:%d:'%s'",
            { column, schema, table, rc, message.c_str() });
        return body_failure;
    }
    // Becomes true when the probe below returns no row. With a contents row present, the count is
    // 1, the WHERE drops the only row and EnterGpkgContents is not called; with a count of 0 it
    // runs and this turns false.
    bool contents_kept = true;
    if (geopackage) {
        // A table GDAL or an earlier call entered keeps its contents row.
        if (format_statement(sql,
                "SELECT EnterGpkgContents ('%U','%U','%U') WHERE  (SELECT COUNT(*) FROM %I.gpkg_contents WHERE "
                "table_name = '%U' COLLATE nocase) = 0",
                { schema, declared, declared, schema, declared }))
            return body_out_of_memory;
        // The probe does the work as well as reporting on it: stepping the SELECT is what calls
        // EnterGpkgContents.
        if (const int rc = probe_rows(db, sql, &contents_kept); rc != SQLITE_OK)
            return sqlite_failure(context, add_geometry_column_function, rc, 9);
    }
    // Comes after the contents row because a GeoPackage's geometry column entry refers to
    // gpkg_contents by table name.
    if (const int rc = insert_registration(context, extension, request, declared))
        return rc;
    // The contents row entered above took the srs_id of the registrations
    // before this one: none. GeoPackage readers require the column's.
    if (geopackage && !contents_kept) {
        // Reached only for a row entered by this call; a contents row that was there before keeps
        // its srs_id.
        if (format_statement(sql, "UPDATE %I.gpkg_contents SET srs_id = %d WHERE table_name = '%U'",
                { schema, request.srid, declared }))
            return body_out_of_memory;
        if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
            return sqlite_failure(context, add_geometry_column_function, rc, 13);
    }
    // An UPDATE does not change the last insert rowid, so this is still the one left by the
    // registration's insert, narrowed to int.
    sqlite3_result_int(context, static_cast<int>(sqlite3_last_insert_rowid(db)));
    return body_success;
}

} // namespace

void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The body changes the table and its metadata in separate statements, so it is run through
    // run_in_savepoint and not registered as the SQL function itself.
    run_in_savepoint(context, argc, argv, add_geometry_column_body, add_geometry_column_function);
}

} // namespace Vexa_runtimecore::Geodatabase
