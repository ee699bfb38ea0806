/*
 * Renames a geometry table and everything that refers to it by name, as one unit of work inside a
 * savepoint. The body checks its arguments, renames the table, finds its registration under the
 * old name, then moves the registration, the index and, for a GeoPackage, the dependent rows.
 * Helpers hand back body results: zero goes on, anything else is returned at once so that the
 * savepoint rolls back. Out of memory is passed up unreported, because the rollback needs a
 * connection that still runs statements.
 */
#include "geodatabase/sql/rename_geometry_table.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/rtree_triggers.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/st_index_triggers.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Also serves as the savepoint's name, which is written into SQL unquoted, so it has to stay a
// plain ASCII word.
constexpr const char* rename_geometry_table_function = "RenameGeometryTable";

// Counts UTF-16 code units, two bytes each, so a character outside the basic plane counts as two.
// A value that is not text is never too long here; its type is judged separately.
bool too_long(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_TEXT
        && static_cast<std::size_t>(sqlite3_value_bytes16(value)) / 2 > max_table_name_units;
}

// A failed rename, with the names and SQLite's message.
int rename_failure(
    sqlite3_context* context, int code, std::u16string_view schema, std::u16string_view from, std::u16string_view to)
{
    if (code == SQLITE_NOMEM)
        return body_out_of_memory;
    // Copied at once, since the connection owns the text and its next call may overwrite it.
    const std::string message = sqlite3_errmsg(sqlite3_context_db_handle(context));
    set_error16(context, "RenameGeometryTable: Unable to rename table %U.%U to %U:%d:'%s'",
        { schema, from, to, code, message.c_str() });
    return body_failure;
}

// Runs one statement and turns a failure into an error that carries the step, which tells apart
// statements of the same function: 4 is the registration update, 11 the final delete. A missing
// table can only be recognised by its message, as SQLite gives it no result code of its own.
int run(sqlite3_context* context, const std::u16string& sql, int step, bool missing_table_ignored = false)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    const int rc = run_statement(db, sql);
    if (rc == SQLITE_OK || (missing_table_ignored && message_begins_with(db, "no such table:")))
        return body_success;
    return sqlite_failure(context, rename_geometry_table_function, rc, step);
}

// The index table, its triggers and (GeoPackage) its extension row under
// the new name. A body result.
int move_index(sqlite3_context* context, bool geopackage, std::u16string_view schema, std::u16string_view from,
    std::u16string_view to, std::u16string_view column)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    // Renaming roads to streets with the column geom turns rtree_roads_geom into
    // rtree_streets_geom in a GeoPackage.
    const std::u16string old_index
        = geopackage ? u"rtree_" + std::u16string(from) + u"_" + std::u16string(column) : st_index_table(from, column);
    const std::u16string new_index
        = geopackage ? u"rtree_" + std::u16string(to) + u"_" + std::u16string(column) : st_index_table(to, column);
    std::u16string sql;
    if (format_statement(sql, "ALTER TABLE %I.%I RENAME TO %I", { schema, old_index, new_index }))
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
        return rename_failure(context, rc, schema, old_index, new_index);
    std::u16string key;
    bool single = false;
    // Looked up under the new name, which the table already bears by now. Only the R-tree triggers
    // need the key.
    if (geopackage)
        if (const int rc = find_integer_primary_key(db, schema, to, key, single); rc != SQLITE_OK)
            return sqlite_failure(context, rename_geometry_table_function, rc, 5);
    // SQLite keeps triggers attached to a renamed table, but their own names still contain the old
    // one. Each kind is therefore dropped by its old name and made again for the new table and
    // index.
    for (int kind = 0; kind < (geopackage ? 6 : 4); ++kind) {
        const std::u16string old_trigger
            = geopackage ? rtree_trigger_name(schema, from, column, kind) : st_trigger_name(schema, from, column, kind);
        if (format_statement(sql, "DROP TRIGGER IF EXISTS %U", { old_trigger }))
            return body_out_of_memory;
        if (const int rc = run(context, sql, 6))
            return rc;
        const std::u16string create
            = geopackage ? rtree_trigger_statement(kind, to, column, key) : st_trigger_statement(kind, to, column);
        // An empty statement means that formatting failed; it must not run as a successful no-op
        // and leave the index without this trigger.
        if (create.empty())
            return body_out_of_memory;
        if (const int rc = run(context, create, 7))
            return rc;
    }
    if (!geopackage)
        return body_success;
    if (format_statement(sql,
            "UPDATE %I.gpkg_extensions SET table_name = '%U' WHERE table_name = '%U' COLLATE nocase AND column_name "
            "= '%U' COLLATE nocase",
            { schema, to, from, column }))
        return body_out_of_memory;
    return run(context, sql, 8);
}

int rename_geometry_table_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (too_long(argv[1])) {
        set_error(context, "Old Table name too long for RenameGeometryTable");
        return body_failure;
    }
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, rename_geometry_table_function, names, false))
        return rc;
    const std::u16string& schema = names.schema;
    const std::u16string& from = names.table;
    if (sqlite3_value_type(argv[2]) != SQLITE_TEXT) {
        set_error(context, "Invalid type for argument 3 for RenameGeometryTable");
        return body_failure;
    }
    if (too_long(argv[2])) {
        set_error(context, "New Table name too long for RenameGeometryTable");
        return body_failure;
    }
    std::u16string to;
    if (!value_text16(argv[2], to))
        return body_out_of_memory;
    sqlite3* db = sqlite3_context_db_handle(context);
    const auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    const bool geopackage = extension.is_geopackage;
    bool columns_found = false;
    bool old_found = false;
    bool new_found = false;
    // One probe answers for the registration table, the old name and the new name.
    if (const int rc
        = tables_exist(db, schema, geometry_columns_table(extension), columns_found, from, &old_found, to, &new_found))
        return sqlite_failure(context, rename_geometry_table_function, rc, 1);
    std::u16string sql;
    // Both flags keep the state from before the ALTER, so a rename done here still passes the test
    // below, just as a table renamed earlier does.
    if (old_found && !new_found) {
        if (format_statement(sql, "ALTER TABLE %I.\"%U\" RENAME TO \"%U\"", { schema, from, to }))
            return body_out_of_memory;
        if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
            return rename_failure(context, rc, schema, from, to);
    }
    // Both names or neither: nothing to move (a table renamed before the
    // call has only the new one).
    if (!columns_found || old_found == new_found) {
        // Without a registration table, a rename made above still stands: the body succeeds and
        // its savepoint is released, though the answer is 0.
        sqlite3_result_int(context, 0);
        return body_success;
    }
    std::u16string column;
    Geometry_column_info info;
    bool found = false;
    // Uses the old name, which the registration still holds. When nothing is found, rc is
    // body_success and the result is already 0, so returning rc is enough.
    if (const int rc
        = find_table_registration(context, rename_geometry_table_function, schema, from, column, info, found);
        rc || !found)
        return rc;
    if (geopackage) {
        // The contents row is copied, not updated: gpkg_geometry_columns refers to it by foreign
        // key, so the new parent must exist before the registration moves and the old one must
        // stay until then. The identifier is unique in that table, hence the new name in its
        // place. Each %% becomes a single % for strftime.
        if (format_statement(sql,
                "INSERT INTO %I.gpkg_contents SELECT '%U',data_type,'%U',description, "
                "strftime('%%Y-%%m-%%dT%%H:%%M:%%fZ',CURRENT_TIMESTAMP), min_x,min_y,max_x,max_y,srs_id FROM "
                "%I.gpkg_contents WHERE table_name = '%U' COLLATE nocase",
                { schema, to, to, schema, from }))
            return body_out_of_memory;
        if (const int rc = run(context, sql, 3))
            return rc;
    }
    if (format_statement(sql,
            geopackage ? "UPDATE %I.gpkg_geometry_columns SET table_name = '%U' WHERE table_name = '%U' COLLATE nocase"
                       : "UPDATE %I.st_geometry_columns SET f_table_name = '%U' WHERE f_table_name = '%U' COLLATE "
                         "nocase",
            { schema, to, from }))
        return body_out_of_memory;
    if (const int rc = run(context, sql, 4))
        return rc;
    // Read right away, because the updates and deletes that follow replace the connection's count.
    const int renamed = sqlite3_changes(db);
    if (info.index_kind != 0)
        if (const int rc = move_index(context, geopackage, schema, from, to, column))
            return rc;
    if (geopackage) {
        // Both tables are optional in a GeoPackage, so their absence is passed over; other errors
        // still fail the rename.
        constexpr std::pair<const char*, int> followers[] = {
            { "UPDATE %I.gpkg_data_columns SET table_name = '%U' WHERE table_name = '%U' COLLATE nocase ", 9 },
            { "UPDATE %I.gpkg_metadata_reference SET table_name = '%U' WHERE table_name = '%U' COLLATE nocase ", 10 },
        };
        for (const auto& [format, step] : followers) {
            if (format_statement(sql, format, { schema, to, from }))
                return body_out_of_memory;
            if (const int rc = run(context, sql, step, true))
                return rc;
        }
        // Comes last, once the rows moved above no longer refer to the old contents row.
        if (format_statement(
                sql, "DELETE FROM %I.gpkg_contents WHERE table_name = '%U' COLLATE nocase", { schema, from }))
            return body_out_of_memory;
        if (const int rc = run(context, sql, 11))
            return rc;
    }
    sqlite3_result_int(context, renamed);
    return body_success;
}

} // namespace

void rename_geometry_table(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, rename_geometry_table_body, rename_geometry_table_function);
}

} // namespace Vexa_runtimecore::Geodatabase
