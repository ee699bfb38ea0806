/*
 * Implements the SQL functions that add geometry columns, build and drop their R-tree indexes, and
 * keep st_geometry_columns in step. The schema changers run inside guarded, which turns a thrown
 * failure into an SQL error, and issue their statements through run on the calling connection.
 * CreateSpatialIndex fills the index from stored rows and then installs triggers; from then on
 * those triggers call InsertIndexEntry and UpdateIndexEntry, which end in write_index_entry. The
 * index table and trigger names are derived from the table and column names, so creating, dropping
 * and renaming must derive them in the same way.
 */
#include "geodatabase/sqlite/geometry_column_functions.h"

#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A failed step; the function's caller sees it as its statement's error.
struct Function_failure
{
    std::string message;
};

std::string text_argument(sqlite3_value* value, const char* what)
{
    // The type is tested first because sqlite3_value_text would convert a number to text; here
    // numbers, blobs and NULL are all refused. The result is built from a C string, so it stops at
    // the first zero byte.
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        throw Function_failure { std::string("Invalid type for ") + what + " argument" };
    return reinterpret_cast<const char*>(sqlite3_value_text(value));
}

// "" for the main database, else the quoted schema name and a dot.
std::string database_prefix(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    return quote_identifier(text_argument(value, "database")) + ".";
}

// Runs one statement with text parameters bound in order.
void run(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters = {})
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    // SQLite numbers parameters from 1, hence i + 1. The loop stops at the first bind error, which
    // leaves rc set so that the statement is not stepped.
    for (std::size_t i = 0; rc == SQLITE_OK && i < parameters.size(); ++i)
        rc = sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) {
        // One step is enough for the statements used here, which change data or schema and return
        // no rows that matter; a returned row counts as success too.
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    // The message is copied before the statement is finalized, since later calls on the connection
    // may overwrite it. If preparing failed, the statement is null and finalizing it does nothing.
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        throw Function_failure { message };
}

// Runs a function body with the connection of the call and sets the SQL result: 1 if the body
// returns, an error prefixed with the function's name if it throws. Bodies therefore set no result
// themselves and report failure only by throwing.
template <typename Body>
void guarded(sqlite3_context* context, const char* name, Body body)
{
    // No exception may cross back into SQLite.
    try {
        body(sqlite3_context_db_handle(context));
        sqlite3_result_int(context, 1);
    } catch (const Function_failure& failure) {
        // SQLite copies the message before returning, so the temporary string may end with this
        // statement.
        sqlite3_result_error(context, (std::string(name) + ": " + failure.message).c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, (std::string(name) + ": " + e.what()).c_str(), -1);
    }
}

// Fills a new spatial index from the rows already stored: each shape
// buffer's 2D envelope under its row id. Empty and NULL shapes stay out.
void fill_spatial_index(sqlite3* db, const std::string& prefix, const std::string& table, const std::string& column,
    const std::string& index)
{
    sqlite3_stmt* rows = nullptr;
    const std::string select
        = "select rowid, " + quote_identifier(column) + " from " + prefix + quote_identifier(table);
    if (sqlite3_prepare_v2(db, select.c_str(), -1, &rows, nullptr) != SQLITE_OK)
        throw Function_failure { sqlite3_errmsg(db) };
    sqlite3_stmt* insert = nullptr;
    // The five placeholders follow the column order of the R-tree made by create_spatial_index:
    // pkid, minx, maxx, miny, maxy. A change there must be repeated here and in write_index_entry.
    const std::string insert_sql = "insert into " + prefix + index + " values (?, ?, ?, ?, ?)";
    if (sqlite3_prepare_v2(db, insert_sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) {
        // The message is saved first, and the select that was already prepared is released before
        // the throw, as nothing else would release it.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(rows);
        throw Function_failure { message };
    }
    const auto import = Geometry::Operator_import_from_vexa_shape::local();
    int rc = SQLITE_OK;
    std::string failure;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const int size = sqlite3_column_bytes(rows, 1);
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(rows, 1));
        if (bytes == nullptr || size <= 4)
            continue;
        try {
            // The bytes belong to SQLite and stay valid only until the select is stepped again, so
            // the envelope is taken within this iteration. The cast only satisfies the buffer's
            // constructor.
            Geometry::Byte_buffer buffer(size, const_cast<std::uint8_t*>(bytes));
            const auto geometry = import->execute(0, 0, buffer, nullptr);
            if (!geometry || geometry->is_empty())
                continue;
            Geometry::Envelope_2D box;
            geometry->query_envelope_2D(box);
            sqlite3_bind_int64(insert, 1, sqlite3_column_int64(rows, 0));
            sqlite3_bind_double(insert, 2, box.xmin);
            sqlite3_bind_double(insert, 3, box.xmax);
            sqlite3_bind_double(insert, 4, box.ymin);
            sqlite3_bind_double(insert, 5, box.ymax);
            if (sqlite3_step(insert) != SQLITE_DONE)
                failure = sqlite3_errmsg(db);
            // A stepped statement must be reset before it can be bound again for the next row. The
            // error text has been read by then, and all five values are bound anew each time, so
            // no old value carries over.
            sqlite3_reset(insert);
        } catch (const std::exception& e) {
            // A shape whose import throws ends the whole fill, and with it CreateSpatialIndex
            // fails; it is not passed over like an empty shape.
            failure = std::string("unreadable shape: ") + e.what();
        }
        if (!failure.empty())
            break;
    }
    // The loop also ends when reading the rows fails. Only SQLITE_DONE means that every row was
    // seen; SQLITE_ROW remains after a break, where failure is already set.
    if (failure.empty() && rc != SQLITE_DONE && rc != SQLITE_ROW)
        failure = sqlite3_errmsg(db);
    // Both statements are finalized on success and failure alike, before the throw below.
    sqlite3_finalize(insert);
    sqlite3_finalize(rows);
    if (!failure.empty())
        throw Function_failure { failure };
}

// The 2D envelope of a stored shape buffer; false for NULL, empty or
// unreadable shapes, which have no index row.
bool shape_envelope(sqlite3_value* value, Geometry::Envelope_2D& box)
{
    const int size = sqlite3_value_bytes(value);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    if (bytes == nullptr || size <= 4)
        return false;
    Geometry::Byte_buffer buffer(size, const_cast<std::uint8_t*>(bytes));
    // A null or empty result means there is no box. An exception from the import is not caught
    // here: it passes to write_index_entry, which reports it as the SQL error.
    const auto geometry = Geometry::Operator_import_from_vexa_shape::local()->execute(0, 0, buffer, nullptr);
    if (!geometry || geometry->is_empty())
        return false;
    geometry->query_envelope_2D(box);
    return true;
}

// Writes (or replaces) the index row of a user row; NULL when the shape has
// no envelope, else the row id.
void write_index_entry(sqlite3_context* context, const char* name, sqlite3_value* index_value, sqlite3_value* shape,
    sqlite3_value* rowid, const std::optional<sqlite3_int64>& old_rowid)
{
    // The handlers of guarded are repeated here because guarded would set the result to 1, while
    // this function returns the row id or NULL.
    try {
        sqlite3* db = sqlite3_context_db_handle(context);
        const std::string index = quote_identifier(unquote_identifier(text_argument(index_value, "index table")));
        // The old entry goes before the shape is looked at, so a row moved from id 5 to id 9
        // leaves nothing under 5 even if its new shape is empty.
        if (old_rowid)
            run(db, "delete from " + index + " where pkid = " + std::to_string(*old_rowid));
        Geometry::Envelope_2D box;
        if (!shape_envelope(shape, box)) {
            // An update that empties the shape takes the row out.
            run(db, "delete from " + index + " where pkid = " + std::to_string(sqlite3_value_int64(rowid)));
            sqlite3_result_null(context);
            return;
        }
        sqlite3_stmt* insert = nullptr;
        // Replacing lets inserts and updates share this statement: if pkid 7 already has a box, it
        // gets the new one instead of failing on the duplicate id.
        const std::string sql = "insert or replace into " + index + " values (?, ?, ?, ?, ?)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
            throw Function_failure { sqlite3_errmsg(db) };
        sqlite3_bind_int64(insert, 1, sqlite3_value_int64(rowid));
        sqlite3_bind_double(insert, 2, box.xmin);
        sqlite3_bind_double(insert, 3, box.xmax);
        sqlite3_bind_double(insert, 4, box.ymin);
        sqlite3_bind_double(insert, 5, box.ymax);
        const int rc = sqlite3_step(insert);
        // Saved before finalizing, for use in the throw that follows the release of the statement.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(insert);
        if (rc != SQLITE_DONE)
            throw Function_failure { message };
        sqlite3_result_int64(context, sqlite3_value_int64(rowid));
    } catch (const Function_failure& failure) {
        sqlite3_result_error(context, (std::string(name) + ": " + failure.message).c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, (std::string(name) + ": " + e.what()).c_str(), -1);
    }
}

// (index table, shape, row id, kind)
void insert_index_entry(sqlite3_context* context, int, sqlite3_value** argv)
{
    // The fourth argument, the kind, is accepted but not read. A new row has no earlier id, so no
    // old entry is named for removal.
    write_index_entry(context, "InsertIndexEntry", argv[0], argv[1], argv[2], std::nullopt);
}

// (index table, shape, row id, kind) or (index table, shape, old row id, new
// row id, kind)
void update_index_entry(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The argument count tells the two forms apart: with five, argv[2] is the old id and argv[3]
    // the new one; with four, argv[2] is the id to write. The triggers created below use the
    // four-argument form.
    if (argc == 5)
        write_index_entry(context, "UpdateIndexEntry", argv[0], argv[1], argv[3], sqlite3_value_int64(argv[2]));
    else
        write_index_entry(context, "UpdateIndexEntry", argv[0], argv[1], argv[2], std::nullopt);
}

// The four triggers that keep a spatial index in step with its table's
// inserts, deletes and updates of the geometry column.
std::vector<std::string> index_trigger_names(
    const std::string& prefix, const std::string& table, const std::string& column)
{
    // The order of the kinds is fixed, because create_index_triggers picks the names by position.
    // For table roads and column shape the first name is st_insert_trigger_roads_shape, quoted as
    // a whole, with the schema prefix outside the quotes.
    std::vector<std::string> names;
    for (const char* kind : { "insert", "delete", "update", "update1" })
        names.push_back(prefix + quote_identifier("st_" + std::string(kind) + "_trigger_" + table + "_" + column));
    return names;
}

void create_index_triggers(sqlite3* db, const std::string& prefix, const std::string& table, const std::string& column)
{
    // The schema prefix appears only on the trigger names. SQLite looks up the table after ON in
    // the trigger's own schema and does not accept qualified names for the tables changed inside a
    // trigger body.
    const auto names = index_trigger_names(prefix, table, column);
    const std::string index = spatial_index_table_name(table, column, 1);
    const std::string user = quote_identifier(table);
    const std::string shape = quote_identifier(column);
    run(db,
        "CREATE TRIGGER " + names[0] + " AFTER INSERT ON " + user + " FOR EACH ROW BEGIN SELECT InsertIndexEntry ("
            + index + ",NEW." + shape + ",NEW._ROWID_,2); END");
    // Removing an entry needs only the row id, so this trigger deletes directly without calling a
    // function.
    run(db,
        "CREATE TRIGGER " + names[1] + " AFTER DELETE ON " + user + " FOR EACH ROW BEGIN DELETE FROM " + index
            + " WHERE pkid = OLD._ROWID_; END");
    // The two update triggers have opposite WHEN conditions, so exactly one of them acts on an
    // updated row. This one handles an unchanged row id, where writing the entry replaces the old
    // box.
    run(db,
        "CREATE TRIGGER " + names[2] + " AFTER UPDATE OF " + shape + " ON " + user
            + " WHEN OLD._ROWID_ = NEW._ROWID_ BEGIN SELECT UpdateIndexEntry (" + index + ",NEW." + shape
            + ",NEW._ROWID_,2); END");
    // Here the row id changed as well: for 5 becoming 9, the entry under 5 is deleted first and
    // the new envelope is then written under 9.
    run(db,
        "CREATE TRIGGER " + names[3] + " AFTER UPDATE OF " + shape + " ON " + user
            + " WHEN OLD._ROWID_ != NEW._ROWID_ BEGIN DELETE FROM " + index
            + " WHERE pkid = OLD._ROWID_; SELECT UpdateIndexEntry (" + index + ",NEW." + shape
            + ",NEW._ROWID_,2); END");
}

void drop_index_triggers(sqlite3* db, const std::string& prefix, const std::string& table, const std::string& column)
{
    // IF EXISTS lets this run for a column without triggers, which DropSpatialIndex and
    // RenameGeometryTable rely on.
    for (const std::string& name : index_trigger_names(prefix, table, column))
        run(db, "DROP TRIGGER IF EXISTS " + name);
}

void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, "AddGeometryColumn", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = text_argument(argv[1], "table");
        const std::string column = text_argument(argv[2], "column");
        const std::string srid = std::to_string(sqlite3_value_int(argv[3]));
        const std::string type = text_argument(argv[4], "geometry type");
        // The function is registered with five and with six arguments; argv[5] exists only in the
        // longer form, and the shorter one means xy.
        const std::string dimension = argc > 5 ? text_argument(argv[5], "dimension") : std::string("xy");
        run(db,
            "alter table " + prefix + quote_identifier(table) + " add column " + quote_identifier(column)
                + " geometryblob");
        // The names are stored without quotes, the form in which the other functions look them up.
        // The index type starts as NONE until CreateSpatialIndex sets it.
        run(db,
            "insert into " + prefix
                + "st_geometry_columns (f_table_name, f_geometry_column, geometry_type, coord_dimension, srid, "
                  "spatial_index_type) values (?, ?, ?, ?, ?, 'NONE')",
            { unquote_identifier(table), unquote_identifier(column), type, dimension, srid });
    });
}

void create_spatial_index(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "CreateSpatialIndex", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = unquote_identifier(text_argument(argv[1], "table"));
        const std::string column = unquote_identifier(text_argument(argv[2], "column"));
        const std::string type = text_argument(argv[3], "index type");
        const std::string index = spatial_index_table_name(table, column, 1);
        // There is no IF NOT EXISTS, so a second call for the same column fails here, before the
        // triggers or the registered type are touched. The id comes first, followed by a minimum
        // and maximum for each axis, as the R-tree module expects.
        run(db, "create virtual table " + prefix + index + " using rtree(pkid, minx, maxx, miny, maxy)");
        fill_spatial_index(db, prefix, table, column, index);
        // The triggers come after the fill and the index table before both, because the fill and
        // the entry functions write into that table.
        create_index_triggers(db, prefix, table, column);
        // The type is recorded last, so a failure in an earlier step leaves the registered value
        // as it was. Names are compared without regard to ASCII letter case, as SQLite does for
        // its own table names.
        run(db,
            "update " + prefix
                + "st_geometry_columns set spatial_index_type = ? where f_table_name = ? collate nocase and "
                  "f_geometry_column = ? collate nocase",
            { type, table, column });
    });
}

void drop_spatial_index(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "DropSpatialIndex", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = unquote_identifier(text_argument(argv[1], "table"));
        const std::string column = unquote_identifier(text_argument(argv[2], "column"));
        // The triggers go before the index table, since their bodies name it and a later change to
        // the user table would otherwise fail on the missing table.
        drop_index_triggers(db, prefix, table, column);
        run(db, "drop table if exists " + prefix + spatial_index_table_name(table, column, 1));
        run(db,
            "update " + prefix
                + "st_geometry_columns set spatial_index_type = 'NONE' where f_table_name = ? collate nocase and "
                  "f_geometry_column = ? collate nocase",
            { table, column });
    });
}

// The geometry columns registered for a table, by their stored names.
std::vector<std::string> geometry_columns(sqlite3* db, const std::string& prefix, const std::string& table)
{
    // All names are collected and the statement is finalized before returning, so the caller can
    // alter the schema while it goes through them; an open read could block that. A table with no
    // registered columns gives an empty list.
    std::vector<std::string> columns;
    sqlite3_stmt* statement = nullptr;
    const std::string sql
        = "select f_geometry_column from " + prefix + "st_geometry_columns where f_table_name = ? collate nocase";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw Function_failure { sqlite3_errmsg(db) };
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw Function_failure { message };
    return columns;
}

bool table_exists(sqlite3* db, const std::string& prefix, const std::string& name)
{
    sqlite3_stmt* statement = nullptr;
    // The prefix selects the schema whose catalogue is searched. Virtual tables such as the R-tree
    // are listed there with type 'table' too. The name is compared as a value, so it must come
    // without quotes.
    const std::string sql
        = "select 1 from " + prefix + "sqlite_master where type = 'table' and name = ? collate nocase";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw Function_failure { sqlite3_errmsg(db) };
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const bool exists = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return exists;
}

// The table, its spatial index tables (named after the table) and its rows
// in st_geometry_columns take the new name.
void rename_geometry_table(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "RenameGeometryTable", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string from = unquote_identifier(text_argument(argv[1], "table"));
        const std::string to = unquote_identifier(text_argument(argv[2], "table"));
        run(db, "alter table " + prefix + quote_identifier(from) + " rename to " + quote_identifier(to));
        // The lookup still uses the old name because st_geometry_columns is updated only at the
        // end; updating it earlier would make this list empty and leave the indexes behind.
        for (const std::string& column : geometry_columns(db, prefix, from)) {
            const std::string index = spatial_index_table_name(from, column, 1);
            if (table_exists(db, prefix, unquote_identifier(index))) {
                // The triggers name the index table in their text: made
                // again for the new names.
                drop_index_triggers(db, prefix, to, column);
                // SQLite moves triggers along with a renamed table but keeps their names. After
                // roads becomes streets, st_insert_trigger_roads_shape still exists under that
                // name and has to be dropped by it.
                drop_index_triggers(db, prefix, from, column);
                // The target of RENAME TO takes no schema prefix. The triggers are made after this
                // step so that their text names the index table as it is now called.
                run(db, "alter table " + prefix + index + " rename to " + spatial_index_table_name(to, column, 1));
                create_index_triggers(db, prefix, to, column);
            }
        }
        run(db, "update " + prefix + "st_geometry_columns set f_table_name = ? where f_table_name = ? collate nocase",
            { to, from });
    });
}

void drop_geometry_metadata(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "DropGeometryMetadata", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = unquote_identifier(text_argument(argv[1], "table"));
        // Only the registration rows are deleted; the table itself, its index tables and their
        // triggers are left alone.
        run(db, "delete from " + prefix + "st_geometry_columns where f_table_name = ? collate nocase", { table });
    });
}

} // namespace

int register_geometry_column_functions(sqlite3* connection)
{
    struct Function
    {
        const char* name;
        int arguments;
        void (*body)(sqlite3_context*, int, sqlite3_value**);
        // The index triggers call the entry functions from the file's own
        // schema; the schema changers run from the application only.
        int reach;
    };
    // SQLite treats the same name with different argument counts as separate functions and refuses
    // other counts, so the bodies can index argv without checking. SQLITE_INNOCUOUS keeps the
    // entry functions callable from triggers even when trusted_schema is off.
    const Function functions[] = {
        { "AddGeometryColumn", 5, add_geometry_column, SQLITE_DIRECTONLY },
        { "AddGeometryColumn", 6, add_geometry_column, SQLITE_DIRECTONLY },
        { "CreateSpatialIndex", 4, create_spatial_index, SQLITE_DIRECTONLY },
        { "DropSpatialIndex", 3, drop_spatial_index, SQLITE_DIRECTONLY },
        { "RenameGeometryTable", 3, rename_geometry_table, SQLITE_DIRECTONLY },
        { "DropGeometryMetadata", 2, drop_geometry_metadata, SQLITE_DIRECTONLY },
        { "InsertIndexEntry", 4, insert_index_entry, SQLITE_INNOCUOUS },
        { "UpdateIndexEntry", 4, update_index_entry, SQLITE_INNOCUOUS },
        { "UpdateIndexEntry", 5, update_index_entry, SQLITE_INNOCUOUS },
    };
    for (const auto& f : functions) {
        const int rc = sqlite3_create_function_v2(
            connection, f.name, f.arguments, SQLITE_UTF8 | f.reach, nullptr, f.body, nullptr, nullptr, nullptr);
        // The first failure ends the registration with its code; functions registered before it
        // stay on the connection.
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace Vexa_runtimecore::Geodatabase
