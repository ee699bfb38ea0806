/*
 * Creates, refills and drops the R-tree indexes of geometry columns from SQL, for GeoPackage and
 * spatial-type files. Create, rebuild and drop each pass a body to run_in_savepoint; the body
 * reads the name arguments, finds the column's registration, then changes index table, triggers
 * and metadata, and stops at the first failure with a step number. Create and rebuild share
 * fill_index, which inserts one box per non-empty geometry. Layout flag and spatial reference
 * cache come from the Extension_context in the function's user data. Rebuilding all indexes picks
 * the candidates and runs RebuildSpatialIndex on them through SQL.
 */
#include "geodatabase/sql/spatial_index_functions.h"

#include "geodatabase/sql/Cache_size_scope.h"
#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/rtree_triggers.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/spatial_reference_lookup.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/st_blob.h"
#include "geodatabase/sql/st_index_triggers.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <charconv>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The cast is unchecked: a function registered without an Extension_context as its user data must
// not reach this code.
Extension_context& extension_of(sqlite3_context* context)
{
    return *static_cast<Extension_context*>(sqlite3_user_data(context));
}

std::string fixed(double value)
{
    // The longest finite double needs 309 digits before the point; with sign, point and six
    // decimals that is 317 characters, so 400 are enough. 12.5 becomes "12.500000".
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

// The messages and step numbers of one function's fill.
struct Fill_messages
{
    const char* function;
    // Three stages of reading a blob fail separately: too short or absent, a header without a
    // usable srid, and an envelope that cannot be computed.
    const char* short_blob;
    const char* invalid_header;
    const char* invalid_envelope;
    int query_step;
    int insert_prepare_step;
    // lookup_step marks an SQLite failure while the spatial reference is read, engine_step a
    // lookup that ran but gave no usable reference.
    int lookup_step;
    int engine_step;
    int insert_step;
    // CreateSpatialIndex tells the row and box of a failed insert.
    bool insert_failure_names_row;
};

// The srid of a blob's header; false when the header is not valid.
bool blob_srid(bool geopackage, const std::uint8_t* blob, std::size_t length, std::int32_t& srid)
{
    // srid is written only on success. The spatial-type reader below is given no length, so the
    // caller must have checked the blob against the minimum size first.
    if (geopackage) {
        Gpkg_header header;
        if (read_gpkg_header(blob, length, header) != 0)
            return false;
        srid = header.srs_id;
        return true;
    }
    St_header header;
    if (read_st_header(blob, header) != 0)
        return false;
    srid = header.srid;
    return true;
}

// The page cache a fill runs with at least. The R*Tree's inserts reach its
// nodes all over the index: in the connection's usual cache of 2 MiB most of
// them read back a page written out a moment before, which is most of the
// time a large fill takes.
constexpr std::int64_t fill_cache_kib = 32 * 1024;

// Fills the R-tree from the table's non-NULL geometries, with the spatial
// reference of the first row's srid looked up once (the grid of
// spatial-type blobs).
int fill_index(sqlite3_context* context, std::u16string_view schema, std::u16string_view table,
    std::u16string_view column, std::u16string_view rtree, const Fill_messages& messages)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    // Declared before the two statements, so on every return path it is destroyed after them.
    const Cache_size_scope cache(db, schema, fill_cache_kib);
    std::u16string sql;
    if (format_statement(sql, "SELECT _ROWID_,%I FROM %I.%I WHERE %I IS NOT NULL", { column, schema, table, column }))
        return body_out_of_memory;
    Statement rows;
    int rc = rows.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, messages.function, rc, messages.query_step);
    if (format_statement(sql, "INSERT INTO %I.%I VALUES (?,?,?,?,?) ", { schema, rtree }))
        return body_out_of_memory;
    Statement insert;
    rc = insert.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, messages.function, rc, messages.insert_prepare_step);
    const bool geopackage = extension_of(context).is_geopackage;
    // The smallest size depends on the layout; it is checked for each row before any header is
    // read.
    const std::size_t minimum_size = geopackage ? gpkg_blob_minimum_size : st_blob_minimum_size;
    // Points into a record owned by the connection's srs_cache, so nothing may drop that schema's
    // entries while the loop still uses it.
    const Spatial_reference_record* reference = nullptr;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 0);
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(rows.get(), 1));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 1));
        // SQLite gives a null pointer for a zero-length blob, so an empty but non-NULL value fails
        // here too. One bad row ends the whole fill instead of being skipped.
        if (blob == nullptr || length < minimum_size) {
            set_error(context, messages.short_blob);
            return body_failure;
        }
        // Only the first row gets here, even if its geometry turns out to be empty. Later rows
        // reuse the reference whatever srid their own header holds. The lookup runs for GeoPackage
        // blobs too, although their envelope is read without it, so an unknown srid stops the fill
        // in both layouts.
        if (reference == nullptr) {
            std::int32_t srid = 0;
            if (!blob_srid(geopackage, blob, length, srid)) {
                set_error(context, messages.invalid_header);
                return body_failure;
            }
            int status = 0;
            const int lookup = lookup_spatial_reference(db, extension_of(context), schema, srid, reference, status);
            if (lookup != SQLITE_OK)
                return sqlite_failure(context, messages.function, lookup, messages.lookup_step);
            // The lookup answers twice: its return value is an SQLite code, status an engine code.
            // Only the not-found code is passed on to the report; any other status goes in as 0.
            if (status != 0) {
                report_engine_error(context, messages.function,
                    status == engine_spatial_reference_not_found ? status : 0, messages.engine_step);
                return body_failure;
            }
        }
        Index_envelope envelope;
        const int read = geopackage ? gpkg_blob_envelope(blob, length, envelope)
                                    : st_blob_envelope(blob, length, *reference, envelope);
        if (read != 0) {
            set_error(context, messages.invalid_envelope);
            return body_failure;
        }
        // An empty geometry has no box, so its row gets no index entry and the index can hold
        // fewer rows than the table has non-NULL geometries.
        if (envelope.is_empty())
            continue;
        // Must follow the emptiness test and precede the binds, since the widened box is the one
        // to be stored.
        if (!geopackage)
            widen_envelope_for_grid(envelope, *reference);
        // The order follows the R-tree's columns: key, then minimum and maximum of x, then of y. A
        // point at (3, 7) in row 12 of a GeoPackage binds 12, 3, 3, 7, 7.
        sqlite3_bind_int64(insert.get(), 1, rowid);
        sqlite3_bind_double(insert.get(), 2, envelope.min_x);
        sqlite3_bind_double(insert.get(), 3, envelope.max_x);
        sqlite3_bind_double(insert.get(), 4, envelope.min_y);
        sqlite3_bind_double(insert.get(), 5, envelope.max_y);
        const int step = sqlite3_step(insert.get());
        if (step != SQLITE_DONE) {
            if (step == SQLITE_NOMEM)
                return body_out_of_memory;
            if (!messages.insert_failure_names_row)
                return report_sqlite_error(context, messages.function, step, messages.insert_step);
            // With step 10 and row 12 the text ends like
            // ":12,3.000000,3.000000,7.000000,7.000000:[10]". The SQLite message is read before
            // any other statement can replace it.
            set_error(context,
                std::string(messages.function) + " failed with SQLite error " + std::to_string(step) + ":'"
                    + sqlite3_errmsg(db) + "':" + std::to_string(rowid) + "," + fixed(envelope.min_x) + ","
                    + fixed(envelope.max_x) + "," + fixed(envelope.min_y) + "," + fixed(envelope.max_y) + ":["
                    + std::to_string(messages.insert_step) + "]");
            return body_failure;
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row depends on this.
        sqlite3_reset(insert.get());
    }
    // The loop also ends when reading a row fails; that is reported under the query's step, not
    // taken for the end of the table.
    return rc == SQLITE_DONE ? body_success : sqlite_failure(context, messages.function, rc, messages.query_step);
}

// The table and geometry-columns table of the schema: 0 with both found
// flags, or the failure of step 1.
int find_tables(sqlite3_context* context, const char* function, std::u16string_view schema, std::u16string_view table,
    bool& table_found, bool& columns_found)
{
    // One call probes both tables, and the name of the geometry columns table depends on the
    // layout.
    const int rc = tables_exist(sqlite3_context_db_handle(context), schema, table, table_found,
        geometry_columns_table(extension_of(context)), &columns_found);
    return rc == SQLITE_OK ? body_success : sqlite_failure(context, function, rc, 1);
}

// The registration of the column named by the arguments (of a spatial-type
// file: the table's first), in a table that exists: a body result, with
// found cleared (and the result 0 set) when the schema has no geometry
// columns table; registered is the registered column.
int find_registered_column(sqlite3_context* context, const char* function, std::u16string_view schema,
    std::u16string_view table, std::u16string_view column, Geometry_column_info& info, std::u16string& registered,
    bool& found)
{
    found = false;
    bool table_found = false;
    bool columns_found = false;
    if (const int rc = find_tables(context, function, schema, table, table_found, columns_found))
        return rc;
    // Tested before the table itself, so in a schema without geometry columns even a table that
    // does not exist answers 0 and not an error.
    if (!columns_found) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    if (!table_found) {
        set_error16(context, "%s: Table %U.%U not found.", { function, schema, table });
        return body_failure;
    }
    // rc can hold an SQLite code or the engine's not-found code. The latter has to be tested
    // first, or it would be reported as an SQLite error.
    const int rc = find_layout_column(
        sqlite3_context_db_handle(context), extension_of(context), schema, table, column, registered, info);
    if (rc == engine_geometry_not_found) {
        // spelled as published; do not correct
        set_error16(context, "%s: Column %U.%U.%U not is registered in the GEOMETRY COLUMNS table.",
            { function, schema, table, column });
        return body_failure;
    }
    if (rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 2);
    found = true;
    return body_success;
}

constexpr const char* gpkg_extensions_table
    = "CREATE TABLE %I.gpkg_extensions (table_name TEXT, column_name TEXT, extension_name TEXT NOT NULL, "
      "definition TEXT NOT NULL, scope TEXT NOT NULL, CONSTRAINT ge_tce UNIQUE (table_name, column_name, "
      "extension_name))";

// Works in a fixed order: check the arguments and registration, make or empty the R-tree, fill it,
// create the triggers, and write the metadata last. Every early return after the R-tree is made
// relies on the savepoint to undo what was done.
int create_spatial_index_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* function = "CreateSpatialIndex";
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, function, names))
        return rc;
    // These names refer to the members of names, which therefore has to live as long as they are
    // used.
    const auto& [schema, table, column] = names;
    if (sqlite3_value_type(argv[3]) != SQLITE_TEXT) {
        set_error(context, "Invalid type for argument 4 for CreateSpatialIndex");
        return body_failure;
    }
    std::u16string index_type;
    if (!value_text16(argv[3], index_type))
        return body_out_of_memory;
    // Letter case does not matter, so 'rtreexy' is accepted as well.
    if (!equal_without_case(index_type, u"RTREEXY")) {
        // spelled as published; do not correct
        set_error(context, "CreateSpatialIndex: Unsuppported Spatial Index type");
        return body_failure;
    }
    sqlite3* db = sqlite3_context_db_handle(context);
    const bool geopackage = extension_of(context).is_geopackage;
    Geometry_column_info info;
    std::u16string registered;
    bool found = false;
    // When found is false the helper has already set the result 0 and rc is a success, so
    // returning rc ends the call without an error.
    if (const int rc = find_registered_column(context, function, schema, table, column, info, registered, found);
        rc || !found)
        return rc;
    if (info.index_kind != 0) {
        set_error16(
            context, "CreateSpatialIndex: Column %U.%U.%U already has a spatial index.", { schema, table, column });
        return body_failure;
    }
    // In a GeoPackage, table roads with registered column geom gives rtree_roads_geom.
    const std::u16string index = geopackage ? u"rtree_" + table + u"_" + registered : st_index_table(table, registered);
    std::u16string sql;
    if (format_statement(sql,
            geopackage ? "CREATE VIRTUAL TABLE %I.%I USING RTREE (id,minx,maxx,miny,maxy) "
                       : "CREATE VIRTUAL TABLE %I.%I USING RTREE (pkid,minx,maxx,miny,maxy) ",
            { schema, index }))
        return body_out_of_memory;
    int rc = run_statement(db, sql);
    // SQLite has no code of its own for an existing table, only the general SQLITE_ERROR, so the
    // message text decides. Any other error keeps its rc and fails as step 3, as does a failed
    // DELETE.
    if (rc == SQLITE_ERROR && message_begins_with(db, "table ")
        && std::string_view(sqlite3_errmsg(db)).find("already exists") != std::string_view::npos) {
        // A left-over R-tree of that name is emptied and used.
        if (format_statement(sql, "DELETE FROM %I.%I", { schema, index }))
            return body_out_of_memory;
        rc = run_statement(db, sql);
    }
    if (rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 3);
    // A table with only NULL geometries, or no rows, skips the fill: it gets an empty index, and
    // no spatial reference is looked up for it.
    bool empty = true;
    if (format_statement(sql, "SELECT 1 FROM %I.%I WHERE %I IS NOT NULL LIMIT 1", { schema, table, registered }))
        return body_out_of_memory;
    if ((rc = probe_rows(db, sql, &empty)) != SQLITE_OK)
        return sqlite_failure(context, function, rc, 4);
    if (!empty) {
        // The numbers are filled in by position: query 5, insert prepare 6, lookup 8, engine 7,
        // insert 10. Reordering the fields of Fill_messages would silently swap the reported
        // steps.
        const Fill_messages messages { function, "CreateSpatialIndex: Invalid geometry blob",
            "CreateSpatialIndex:Invalid geometry blob.", "CreateSpatialIndex:Invalid geometry blob.", 5, 6, 8, 7, 10,
            true };
        if (const int fill = fill_index(context, schema, table, registered, index, messages))
            return fill;
    }
    if (!geopackage) {
        // An empty statement from the trigger builder means it ran out of memory, not that the
        // trigger is unnecessary.
        for (int kind = 0; kind < 4; ++kind) {
            const std::u16string trigger = st_trigger_statement(kind, table, registered);
            if (trigger.empty())
                return body_out_of_memory;
            if ((rc = run_statement(db, trigger)) != SQLITE_OK)
                return sqlite_failure(context, function, rc, 12);
        }
        // RebuildAllSpatialIndexes reads this value to tell indexed columns from others;
        // DropSpatialIndex sets it back to 'NONE'.
        if (format_statement(sql, "UPDATE %I.st_geometry_columns SET spatial_index_type = 'RTREEXY' WHERE gcid = %lld",
                { schema, info.gcid }))
            return body_out_of_memory;
        if ((rc = run_statement(db, sql)) != SQLITE_OK)
            return sqlite_failure(context, function, rc, 13);
        sqlite3_result_int64(context, info.gcid);
        return body_success;
    }
    std::u16string key;
    bool single = false;
    // The GeoPackage triggers need the name of the key column, so it is looked up before the first
    // of them is built.
    if ((rc = find_integer_primary_key(db, schema, table, key, single)) != SQLITE_OK)
        return sqlite_failure(context, function, rc, 11);
    for (int kind = 0; kind < 6; ++kind) {
        const std::u16string trigger = rtree_trigger_statement(kind, table, column, key);
        if (trigger.empty())
            return body_out_of_memory;
        // The trigger goes to the table's schema.
        if ((rc = run_statement(db, trigger)) != SQLITE_OK)
            return sqlite_failure(context, function, rc, 12);
    }
    // Each statement names fewer columns than the one before: first all five, then without
    // definition, then without scope as well. OR REPLACE lets a row left from an earlier index be
    // overwritten where the table's UNIQUE constraint would refuse it.
    constexpr const char* registrations[] = {
        "INSERT OR REPLACE INTO %I.gpkg_extensions (table_name,column_name,extension_name,definition,scope) VALUES "
        "('%U','%U','gpkg_rtree_index','Rtree Spatial Index Extension','write-only')",
        "INSERT OR REPLACE INTO %I.gpkg_extensions (table_name,column_name,extension_name,scope) VALUES "
        "('%U','%U','gpkg_rtree_index','write-only')",
        "INSERT OR REPLACE INTO %I.gpkg_extensions (table_name,column_name,extension_name) VALUES "
        "('%U','%U','gpkg_rtree_index')",
    };
    constexpr const char* missing_columns[] = { "has no column named definition", "has no column named scope" };
    // A table lacking both later columns fails attempt 0 on definition, then attempt 1 on scope,
    // and attempt 2 succeeds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (format_statement(sql, registrations[attempt], { schema, table, column }))
            return body_out_of_memory;
        rc = run_statement(db, sql);
        if (attempt == 0 && rc == SQLITE_ERROR && message_begins_with(db, "no such table:")) {
            // The table is optional until a file uses an extension: made
            // as the GeoPackage standard defines it.
            if (format_statement(sql, gpkg_extensions_table, { schema }))
                return body_out_of_memory;
            // Leaving the loop here keeps the error of CREATE TABLE in rc, and it is reported as
            // step 14.
            if ((rc = run_statement(db, sql)) != SQLITE_OK)
                break;
            // Cancels the loop's increment, so attempt 0 runs again on the new table, which has
            // all the columns it names.
            --attempt;
            continue;
        }
        if (rc == SQLITE_OK) {
            sqlite3_result_int(context, 0);
            return body_success;
        }
        // Older gpkg_extensions tables lack the later columns.
        if (attempt == 2 || rc != SQLITE_ERROR
            || std::string_view(sqlite3_errmsg(db)).find(missing_columns[attempt]) == std::string_view::npos)
            break;
    }
    return sqlite_failure(context, function, rc, 14);
}

// Empties the existing R-tree and fills it again from the table; its triggers and metadata stay as
// they are. A column without an index is an error here, so this never creates one.
int rebuild_spatial_index_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* function = "RebuildSpatialIndex";
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, function, names))
        return rc;
    const auto& [schema, table, column] = names;
    sqlite3* db = sqlite3_context_db_handle(context);
    Geometry_column_info info;
    std::u16string registered;
    bool found = false;
    if (const int rc = find_registered_column(context, function, schema, table, column, info, registered, found);
        rc || !found)
        return rc;
    if (info.index_kind == 0) {
        set_error16(
            context, "RebuildSpatialIndex: Column %U.%U.%U doesn't have a spatial index.", { schema, table, column });
        return body_failure;
    }
    std::u16string sql;
    // The old entries have to go first: the fill inserts the same rowids, and an R-tree refuses a
    // key it already holds. The table name comes from the registration and is not built again.
    if (format_statement(sql, "DELETE FROM %I.%I", { schema, info.index_table }))
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 3);
    // Insert prepare and engine failures share step 6 here, and a failed insert is reported
    // without its row and box, unlike in CreateSpatialIndex.
    const Fill_messages messages { function, "RebuildSpatialIndex: Invalid geometry blob",
        "RebuildSpatialIndex:Invalid geometry blob.", "RebuildSpatialIndex:Invalid geometry blob ", 5, 6, 7, 6, 9,
        false };
    if (const int fill = fill_index(context, schema, table, registered, info.index_table, messages))
        return fill;
    sqlite3_result_int64(context, info.gcid);
    return body_success;
}

// More tolerant than the other two bodies: a missing table or an unregistered column is no error,
// so remains of an index can still be removed.
int drop_spatial_index_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    const char* function = "DropSpatialIndex";
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, function, names))
        return rc;
    const auto& [schema, table, column] = names;
    sqlite3* db = sqlite3_context_db_handle(context);
    bool table_found = false;
    bool columns_found = false;
    if (const int rc = find_tables(context, function, schema, table, table_found, columns_found))
        return rc;
    const bool geopackage = extension_of(context).is_geopackage;
    Geometry_column_info info;
    std::u16string registered;
    int rc = find_layout_column(db, extension_of(context), schema, table, column, registered, info);
    const bool is_registered = rc == SQLITE_OK;
    // Not being registered is an expected outcome and is kept in is_registered; only other codes
    // end the call.
    if (rc != SQLITE_OK && rc != engine_geometry_not_found)
        return sqlite_failure(context, function, rc, 2);
    // Nothing is left to drop only if the table is gone and no index is registered. With the table
    // gone but an index registered, the call goes on and removes the index table and its metadata.
    if (!table_found && (!is_registered || info.index_kind == 0)) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    // Without a registration the argument is the only column name there is, and the trigger names
    // are built from it.
    if (!is_registered)
        registered = column;
    if (const int dropped
        = drop_index_tables(context, function, schema, table, registered, info, table_found, geopackage, 3, 4))
        return dropped;
    std::u16string sql;
    // An unregistered column has no metadata to update, and info.gcid was never looked up for it.
    if (!is_registered) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    // A GeoPackage records the index as a row, which is deleted; a spatial-type file records it as
    // a value in the column's own row, which is kept and set to 'NONE'.
    const int formatted = geopackage
        ? format_statement(sql,
            "DELETE FROM %I.gpkg_extensions WHERE table_name = '%U' COLLATE nocase AND column_name = '%U' COLLATE "
            "nocase AND extension_name = 'gpkg_rtree_index' COLLATE nocase",
            { schema, table, column })
        : format_statement(sql, "UPDATE %I.st_geometry_columns SET spatial_index_type = 'NONE' WHERE gcid = %lld",
            { schema, info.gcid });
    if (formatted)
        return body_out_of_memory;
    if ((rc = run_statement(db, sql)) != SQLITE_OK)
        return sqlite_failure(context, function, rc, geopackage ? 6 : 5);
    sqlite3_result_int64(context, info.gcid);
    return body_success;
}

} // namespace

// The body only reports how it ended; keeping or undoing its changes is left to run_in_savepoint,
// as in the two functions below.
void create_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, create_spatial_index_body, "CreateSpatialIndex");
}

void rebuild_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, rebuild_spatial_index_body, "RebuildSpatialIndex");
}

void drop_spatial_index(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, drop_spatial_index_body, "DropSpatialIndex");
}

// Does not use run_in_savepoint itself: each index is rebuilt by its own RebuildSpatialIndex call,
// and the first failure ends the loop.
void rebuild_all_spatial_indexes(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const char* function = "RebuildAllSpatialIndexes";
    if (argc >= 2) {
        set_error(context, "Too many arguments for RebuildAllSpatialIndexes");
        return;
    }
    std::u16string schema = u"main";
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            set_error(context, "Invalid argument type for RebuildAllSpatialIndexes");
            return;
        }
        if (!value_text16(argv[0], schema)) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    sqlite3* db = sqlite3_context_db_handle(context);
    Statement registrations;
    const bool geopackage = extension_of(context).is_geopackage;
    // Only the spatial-type table stores whether a column is indexed, so the GeoPackage query has
    // no third column and the loop must find out another way.
    int rc = registrations.prepare(db,
        geopackage ? u"SELECT table_name,column_name FROM gpkg_geometry_columns"
                   : u"SELECT f_table_name,f_geometry_column,spatial_index_type FROM st_geometry_columns");
    if (rc != SQLITE_OK) {
        report_sqlite_error(context, function, rc, 1);
        return;
    }
    int rebuilt = 0;
    while ((rc = sqlite3_step(registrations.get())) == SQLITE_ROW) {
        const auto* table_units = static_cast<const char16_t*>(sqlite3_column_text16(registrations.get(), 0));
        const auto* column_units = static_cast<const char16_t*>(sqlite3_column_text16(registrations.get(), 1));
        if (table_units == nullptr || column_units == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
        // Copied because SQLite's text pointers last only until the statement moves on or the
        // value is converted.
        const std::u16string table(table_units);
        const std::u16string column(column_units);
        bool indexed = false;
        int step = SQLITE_OK;
        // A spatial-type column counts as indexed unless its type is 'NONE' in any letter case; a
        // GeoPackage column does if its rtree_ table exists.
        if (!geopackage)
            indexed = !equal_without_case(column_text16(registrations.get(), 2), u"NONE");
        else if ((step = tables_exist(db, schema, u"rtree_" + table + u"_" + column, indexed)) != SQLITE_OK) {
            report_sqlite_error(context, function, step, 2);
            return;
        }
        if (!indexed)
            continue;
        std::u16string key;
        bool single = false;
        if ((step = find_integer_primary_key(db, schema, table, key, single)) != SQLITE_OK) {
            report_sqlite_error(context, function, step, 3);
            return;
        }
        // The index stores _ROWID_ values. With a single INTEGER PRIMARY KEY the rowid is that key
        // and stays fixed; without one VACUUM may renumber the rows and leave the index pointing
        // at wrong ones, so only those tables are rebuilt.
        if (single)
            continue;
        std::u16string sql;
        if (format_statement(sql, "SELECT RebuildSpatialIndex('%U','%U','%U')", { schema, table, column })) {
            sqlite3_result_error_nomem(context);
            return;
        }
        if ((step = probe_rows(db, sql)) != SQLITE_OK) {
            report_sqlite_error(context, function, step, 4);
            return;
        }
        // Skipped columns are not counted: of three registered columns, one without an index and
        // one in a table with a single integer key, the result is 1.
        ++rebuilt;
    }
    if (rc != SQLITE_DONE) {
        report_sqlite_error(context, function, rc, 5);
        return;
    }
    sqlite3_result_int(context, rebuilt);
}

} // namespace Vexa_runtimecore::Geodatabase
