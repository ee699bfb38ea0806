/*
 * Removes what the metadata tables hold about a spatial table, along with its index, and leaves
 * the table itself alone. The body first finds the registration, since that names the column and
 * index to drop, then deletes the registration row and, for a GeoPackage, the rows of the related
 * tables. Each numbered step passes its number to the failure report, which shows how far the work
 * got. The order matters, both for a subquery between two deletes and for the count answered at
 * the end.
 */
#include "geodatabase/sql/geometry_metadata_functions.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The optional GeoPackage tables the table's rows are deleted from, with
// their step numbers; a file without one of them has nothing to delete.
struct Optional_delete
{
    const char* format;
    // Passed to sqlite_failure when the statement fails; the value 7 also selects the longer
    // argument list in the loop.
    int step;
};

// Run in this order: the constraints must go before gpkg_data_columns, because their subquery
// finds the constraint names through that table's rows.
constexpr Optional_delete optional_deletes[] = {
    { "DELETE FROM %I.gpkg_extensions WHERE table_name = '%U' COLLATE nocase", 6 },
    { "DELETE FROM %I.gpkg_data_column_constraints WHERE  constraint_name IN (SELECT constraint_name  FROM   "
      "%I.gpkg_data_columns  WHERE  table_name = '%U' COLLATE nocase)",
        7 },
    { "DELETE FROM %I.gpkg_data_columns WHERE table_name = '%U' COLLATE nocase", 8 },
    { "DELETE FROM %I.gpkg_metadata_reference WHERE table_name = '%U' COLLATE nocase", 9 },
};

int drop_geometry_metadata_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* function = "DropGeometryMetadata";
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, function, names, false))
        return rc;
    const auto& schema = names.schema;
    const auto& table = names.table;
    sqlite3* db = sqlite3_context_db_handle(context);
    const auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    const bool geopackage = extension.is_geopackage;
    bool table_found = false;
    bool columns_found = false;
    // One call looks for both the table and the layout's registration table. A missing user table
    // does not stop the work: table_found is only handed on to drop_index_tables, so leftover
    // metadata can still be removed.
    if (const int rc = tables_exist(db, schema, table, table_found, geometry_columns_table(extension), &columns_found))
        return sqlite_failure(context, function, rc, 1);
    if (!columns_found) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    std::u16string column;
    Geometry_column_info info;
    bool found = false;
    // Returns on failure and also when no registration was found, in which case rc is zero and
    // nothing has been deleted.
    if (const int rc = find_table_registration(context, function, schema, table, column, info, found); rc || !found)
        return rc;
    // Must precede the deletes, while column and info still describe an existing registration;
    // steps 3 and 4 are reported from inside.
    if (const int dropped
        = drop_index_tables(context, function, schema, table, column, info, table_found, geopackage, 3, 4))
        return dropped;
    std::u16string sql;
    if (format_statement(sql,
            geopackage ? "DELETE FROM %I.gpkg_geometry_columns WHERE table_name = '%U' COLLATE nocase"
                       : "DELETE FROM %I.st_geometry_columns WHERE f_table_name = '%U' COLLATE nocase",
            { schema, table }))
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 5);
    if (!geopackage) {
        // In this layout the registration delete is the last statement, so its row count is the
        // answer.
        sqlite3_result_int(context, sqlite3_changes(db));
        return body_success;
    }
    for (const Optional_delete& optional : optional_deletes) {
        // Step 7 names the schema twice, once for each table in its statement, and so needs three
        // arguments instead of two.
        const int formatted = optional.step == 7 ? format_statement(sql, optional.format, { schema, schema, table })
                                                 : format_statement(sql, optional.format, { schema, table });
        if (formatted)
            return body_out_of_memory;
        const int rc = run_statement(db, sql);
        // Only a missing table is forgiven; any other error ends the body with the step's number.
        if (rc != SQLITE_OK && !message_begins_with(db, "no such table:"))
            return sqlite_failure(context, function, rc, optional.step);
    }
    // Runs last because sqlite3_changes below reports only the latest delete: a table listed as
    // 'features' gives 1, one listed under another data type gives 0. The geometry column rows,
    // which refer to gpkg_contents by foreign key in a GeoPackage, are already gone here.
    if (format_statement(sql,
            "DELETE FROM %I.gpkg_contents WHERE table_name = '%U' COLLATE nocase AND data_type = 'features' COLLATE "
            "nocase",
            { schema, table }))
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 10);
    sqlite3_result_int(context, sqlite3_changes(db));
    return body_success;
}

} // namespace

void drop_geometry_metadata(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, drop_geometry_metadata_body, "DropGeometryMetadata");
}

} // namespace Vexa_runtimecore::Geodatabase
