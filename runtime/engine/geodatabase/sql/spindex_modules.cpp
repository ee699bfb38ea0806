/*
 * Answers window queries through two SQLite virtual tables that share all callbacks but connect
 * and differ by their Layout. Best-index tells SQLite which equality constraints to pass on, and
 * the filter turns them into a filter envelope, a target table with its index, and one inner
 * query. The cursor steps that query and offers its first column as the row id, while the
 * interface columns themselves read as null. Inner statements move between the cursors and the
 * table's Candidate_cache, so a repeated filter can skip both lookup and prepare. A filter that
 * cannot be used gives no rows, whereas database failures come back as SQLite codes.
 */
#include "geodatabase/sql/spindex_modules.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sql/spatial_reference_lookup.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/st_blob.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <array>
#include <new>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The two layouts: their columns, blobs and registrations.
struct Layout
{
    const char* declaration;
    bool geopackage;
    // This and the column numbers below count from 0 in the order of the declaration, so a change
    // of the column list must change them too. They must stay below 4, the number of slots in
    // which best-index notes constraints.
    int filter_column;
    // -1 for VTSpIndex, which has none.
    int geometry_column;
    int table_column;
    int schema_column;
};

constexpr Layout st_layout
    = { "CREATE TABLE st_vtspindex_interface (f_database clob,f_table_name clob,filter_shape geometryblob)", false, 2,
          -1, 1, 0 };
// By position the columns are f_geometry_column 0, f_database 1, f_table_name 2 and filter_shape
// 3, which the numbers repeat as filter, geometry, table and schema.
constexpr Layout gpkg_layout = { "CREATE TABLE st_gpvtspindex_interface (f_geometry_column clob,f_database "
                                 "clob,f_table_name clob,filter_shape blob)",
    true, 3, 0, 2, 1 };

// What best-index hands the filter: the filter shape (and for GeoPackages
// the geometry column) always, the table and the schema when the query
// gives them, numbered in that order. The filter reads only what the bits
// say was handed over.
constexpr int plan_usable = 1;
// The bits add up: a GeoPackage query that gives both table and schema has plan 1 + 2 + 4 = 7 and
// hands over four arguments.
constexpr int plan_table = 2;
constexpr int plan_schema = 4;

// The target and index of the last filter, with a prepared candidate query
// no cursor holds: a statement runs the same window query once for every
// row it joins, and a query repeated for many windows runs it as often, so
// they are found and prepared once. Valid while the schema's data version
// (commits of other connections) and this connection's count of changes are
// those they were found under.
struct Candidate_cache
{
    // Set last, after a lookup succeeded and the names, counters, target and info were stored;
    // cleared before a new lookup, so a failed one leaves nothing to match.
    bool valid = false;
    std::u16string schema;
    // The name as the query gave it, which may be a view's; target holds the table that was found
    // for it.
    std::u16string table;
    std::u16string geometry_column;
    int data_version = 0;
    // The value of sqlite3_total_changes64 at the lookup. It is needed beside the data version,
    // which does not move for commits made on this connection itself.
    sqlite3_int64 changes = 0;
    std::u16string target;
    Geometry_column_info info;
    // Rests here reset and without bindings. It is finalized whenever resolve_target has to look
    // up anew, because its SQL was built from an earlier result.
    Statement spare;
    // "pragma data_version" of version_schema.
    std::u16string version_schema;
    // Outlives an invalid cache, since it depends on the schema name alone.
    Statement version_query;
};

// SQLite keeps the sqlite3_vtab base and hands it to the callbacks, which cast it back to this
// type. The connection and context are borrowed, and the layout points to one of the two constants
// above.
struct Spindex_table : sqlite3_vtab
{
    sqlite3* db = nullptr;
    Extension_context* context = nullptr;
    const Layout* layout = nullptr;
    Candidate_cache cache;
};

// A self join can hold several cursors open on one table, so each has a statement and position of
// its own; what they share is the table's cache with its single spare.
struct Spindex_cursor : sqlite3_vtab_cursor
{
    Spindex_table* table = nullptr;
    // True from the start, so a cursor reads as empty until a filter has found a row.
    bool end_of_rows = true;
    Statement statement;
    // The statement is the cache's kind, to be handed back when done.
    bool statement_cached = false;
    // Copied from the statement at each step, so spindex_rowid need not touch the statement.
    sqlite3_int64 rowid = 0;
};

// Ends the cursor's statement: back to the cache when it is the cache's kind
// and the cache has none spare, else finalized.
void release_statement(Spindex_cursor& cursor)
{
    // After the swap the cursor holds the cache's null statement, so the finalize below ends a
    // statement only when it was not handed back. The reset comes first because bindings can be
    // cleared or replaced only on a statement that is not running.
    Candidate_cache& cache = cursor.table->cache;
    if (cursor.statement_cached && cache.valid && cache.spare.get() == nullptr) {
        sqlite3_reset(cursor.statement.get());
        sqlite3_clear_bindings(cursor.statement.get());
        cache.spare.swap(cursor.statement);
    }
    cursor.statement.finalize();
    cursor.statement_cached = false;
}

// Create and connect of both modules end here. On a failed declaration the struct is deleted at
// once, because SQLite calls disconnect only for a table it was given.
int open_table(sqlite3* db, void* client, const Layout& layout, sqlite3_vtab** out)
{
    auto* table = new (std::nothrow) Spindex_table;
    if (table == nullptr)
        return SQLITE_ERROR;
    table->db = db;
    // SQLite passes back the pointer that was given when the module was registered.
    table->context = static_cast<Extension_context*>(client);
    table->layout = &layout;
    const int rc = sqlite3_declare_vtab(db, layout.declaration);
    if (rc != SQLITE_OK) {
        delete table;
        return rc;
    }
    *out = table;
    return SQLITE_OK;
}

// Arguments in the USING clause are ignored: the columns come from the layout alone.
int st_connect(sqlite3* db, void* client, int, const char* const*, sqlite3_vtab** out, char**)
{
    return open_table(db, client, st_layout, out);
}

int gpkg_connect(sqlite3* db, void* client, int, const char* const*, sqlite3_vtab** out, char**)
{
    return open_table(db, client, gpkg_layout, out);
}

// Notes the usable equalities by column, then numbers the ones to pass on as shape, geometry
// column, table, schema. spindex_filter reads its arguments by that same order, so the two must
// change together.
int spindex_best_index(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const Layout& layout = *static_cast<Spindex_table*>(vtab)->layout;
    // For each column the index of its last usable equality constraint, or -1 for none.
    std::array<int, 4> last;
    last.fill(-1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        // SQLite gives the rowid as column -1, which has no slot here; it is passed over like
        // operators other than equality.
        if (constraint.usable && constraint.op == SQLITE_INDEX_CONSTRAINT_EQ && constraint.iColumn >= 0
            && constraint.iColumn < 4)
            last[static_cast<std::size_t>(constraint.iColumn)] = i;
    }
    const auto noted = [&last](int column) { return column >= 0 ? last[static_cast<std::size_t>(column)] : -1; };
    // Without a shape, or a geometry column where the layout has one, no window can be formed.
    // Plan 0 makes the filter return no rows, and the cost keeps the large value SQLite preset, so
    // a plan that does supply them is preferred.
    if (noted(layout.filter_column) < 0 || (layout.geometry_column >= 0 && noted(layout.geometry_column) < 0)) {
        info->idxNum = 0;
        return SQLITE_OK;
    }
    int argument = 0;
    const auto hand_over = [info, &argument](int constraint) {
        // Argument numbers start at 1: the shape gets 1 here and reaches the filter as argv[0].
        info->aConstraintUsage[constraint].argvIndex = ++argument;
        // Asks SQLite not to test the equality again. spindex_column answers null, which equals
        // nothing, so a second test would drop the row.
        info->aConstraintUsage[constraint].omit = 1;
    };
    int plan = plan_usable;
    hand_over(noted(layout.filter_column));
    if (layout.geometry_column >= 0)
        hand_over(noted(layout.geometry_column));
    if (noted(layout.table_column) >= 0) {
        hand_over(noted(layout.table_column));
        plan |= plan_table;
    }
    if (noted(layout.schema_column) >= 0) {
        hand_over(noted(layout.schema_column));
        plan |= plan_schema;
    }
    info->idxNum = plan;
    // A fixed low figure, whatever the table's size or index, which draws the planner towards
    // plans that supply the shape.
    info->estimatedCost = 10.0;
    return SQLITE_OK;
}

// Serves as destroy too, since the interface table stores nothing that a DROP would have to
// remove.
int spindex_disconnect(sqlite3_vtab* vtab)
{
    delete static_cast<Spindex_table*>(vtab);
    return SQLITE_OK;
}

int spindex_open_cursor(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out)
{
    auto* cursor = new (std::nothrow) Spindex_cursor;
    if (cursor == nullptr)
        return SQLITE_NOMEM;
    cursor->table = static_cast<Spindex_table*>(vtab);
    *out = cursor;
    return SQLITE_OK;
}

// The statement goes back before the cursor is deleted, as the cache that may take it belongs to
// the table and stays in use.
int spindex_close_cursor(sqlite3_vtab_cursor* cursor)
{
    release_statement(*static_cast<Spindex_cursor*>(cursor));
    delete static_cast<Spindex_cursor*>(cursor);
    return SQLITE_OK;
}

// A text argument: SQLITE_OK with present set, present clear for another
// type, or SQLITE_NOMEM.
int text_argument(sqlite3_value* value, std::u16string& text, bool& present)
{
    // The type decides, without conversion: a number or null clears present, which makes the
    // filter return no rows.
    present = sqlite3_value_type(value) == SQLITE_TEXT;
    if (present && !value_text16(value, text))
        return SQLITE_NOMEM;
    return SQLITE_OK;
}

// The filter blob's envelope: SQLITE_OK with usable set, usable clear when
// the blob cannot be read or its reference is unknown, or an SQLite code.
int filter_envelope(
    Spindex_table& table, sqlite3_value* value, std::u16string_view schema, Index_envelope& envelope, bool& usable)
{
    // Stays clear on every early return below, so a filter value of the wrong type or form yields
    // no rows instead of an SQL error.
    usable = false;
    if (sqlite3_value_type(value) != SQLITE_BLOB)
        return SQLITE_OK;
    const auto* blob = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    const auto length = static_cast<std::size_t>(sqlite3_value_bytes(value));
    std::int32_t srid = 0;
    if (table.layout->geopackage) {
        Gpkg_header header;
        if (length < gpkg_blob_minimum_size || read_gpkg_header(blob, length, header) != 0)
            return SQLITE_OK;
        srid = header.srs_id;
    } else {
        St_header header;
        // read_st_header takes no length and reads blob[0] to blob[9], so the length test must
        // stand before it.
        if (length < st_blob_minimum_size || read_st_header(blob, header) != 0)
            return SQLITE_OK;
        srid = header.srid;
    }
    const Spatial_reference_record* reference = nullptr;
    int status = 0;
    // Done for GeoPackages as well, although only the spatial-type reader needs the record: an
    // srid without a row makes the filter unusable in both layouts.
    const int rc = lookup_spatial_reference(table.db, *table.context, schema, srid, reference, status);
    // An unknown srid arrives as SQLITE_OK with a status and so ends as not usable, while a
    // database failure passes its own code on.
    if (rc != SQLITE_OK || status != 0)
        return rc;
    const int read = table.layout->geopackage ? gpkg_blob_envelope(blob, length, envelope)
                                              : st_blob_envelope(blob, length, *reference, envelope);
    usable = read == 0;
    // An empty envelope is left as it is but still counts as usable, so the query goes ahead with
    // it.
    if (usable && !envelope.is_empty())
        widen_envelope_for_float(envelope);
    return SQLITE_OK;
}

// Compares the declared type without case. A null type, as for a column declared without one, is
// no geometry.
bool geometry_declared_type(const Layout& layout, const char* type)
{
    if (type == nullptr)
        return false;
    if (!layout.geopackage)
        return sqlite3_stricmp(type, "geometryblob") == 0;
    for (const char* name : { "point", "linestring", "polygon", "multipoint", "multilinestring", "multipolygon",
             "geometrycollection", "geomcollection", "geometry" })
        if (sqlite3_stricmp(type, name) == 0)
            return true;
    return false;
}

// Drops the registered name the lookup reports. Callers depend on the code:
// engine_geometry_not_found lets them try elsewhere, other failures end the filter.
int find_registered(Spindex_table& table, std::u16string_view schema, std::u16string_view target,
    std::u16string_view geometry_column, Geometry_column_info& info)
{
    std::u16string registered;
    return find_layout_column(table.db, *table.context, schema, target, geometry_column, registered, info);
}

// A view's base table: the origin of its first geometry column whose table
// is registered.
int resolve_view(Spindex_table& table, std::u16string_view schema, std::u16string& target,
    std::u16string_view geometry_column, Geometry_column_info& info)
{
    // SQLite reports the origin of result columns only when it was built with this option, and the
    // search below rests on those origins.
    if (sqlite3_compileoption_used("ENABLE_COLUMN_METADATA") == 0)
        return SQLITE_ERROR;
    std::u16string sql;
    if (format_statement(sql,
            "SELECT type FROM %I.sqlite_master WHERE tbl_name = ? COLLATE nocase AND type IN ('view','table')",
            { schema }))
        return SQLITE_NOMEM;
    Statement kind;
    int rc = kind.prepare(table.db, sql);
    if (rc == SQLITE_OK)
        rc = bind_text16(kind.get(), 1, target);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(kind.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return rc;
    // Either the name is unknown or it is a plain table that is not registered; in both cases
    // there is no view to follow.
    if (rc == SQLITE_DONE || !equal_without_case(column_text16(kind.get(), 0), u"view"))
        return SQLITE_ERROR;
    if (format_statement(sql, "SELECT * FROM %I.%I", { schema, target }))
        return SQLITE_NOMEM;
    // Prepared but not stepped: the origins of the result columns are known once the statement is
    // compiled, so no row of the view is read.
    Statement view;
    if ((rc = view.prepare(table.db, sql)) != SQLITE_OK)
        return rc;
    const int columns = sqlite3_column_count(view.get());
    for (int i = 0; i < columns; ++i) {
        const char* origin_schema = sqlite3_column_database_name(view.get(), i);
        const char* origin_table = sqlite3_column_table_name(view.get(), i);
        const char* origin_column = sqlite3_column_origin_name(view.get(), i);
        // A computed column has no origin: in a view over SELECT id, upper(name) the second column
        // is passed over here.
        if (origin_schema == nullptr || origin_table == nullptr || origin_column == nullptr)
            continue;
        const char* type = nullptr;
        rc = sqlite3_table_column_metadata(
            table.db, origin_schema, origin_table, origin_column, &type, nullptr, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        if (!geometry_declared_type(*table.layout, type))
            continue;
        std::u16string base = Common::utf8_to_utf16(origin_table);
        rc = find_registered(table, schema, base, geometry_column, info);
        if (rc == SQLITE_OK) {
            // The name is replaced on success alone; until then target remains the view's.
            target = std::move(base);
            return SQLITE_OK;
        }
        // An unregistered base only moves the search to the next column, so a view that joins an
        // unregistered table before a registered one still resolves. Any other code is a failure
        // and ends it.
        if (rc != engine_geometry_not_found)
            return rc;
    }
    return SQLITE_ERROR;
}

// The bounds follow the placeholders of the indexed query: minx <= max_x, maxx >= min_x, miny <=
// max_y, maxy >= min_y. Boxes overlap when all four hold: a window over x 2 to 5 meets a box over
// 4 to 9, as 4 <= 5 and 9 >= 2, but not one over 6 to 9. The query without an index has no
// placeholders, so nothing is bound.
int bind_window(Spindex_cursor& cursor, bool indexed, const Index_envelope& envelope)
{
    int rc = SQLITE_OK;
    if (indexed) {
        const double bounds[] = { envelope.max_x, envelope.min_x, envelope.max_y, envelope.min_y };
        for (int i = 0; i < 4 && rc == SQLITE_OK; ++i)
            rc = sqlite3_bind_double(cursor.statement.get(), i + 1, bounds[i]);
    }
    return rc;
}

// The schema's data version as "pragma data_version" reads it: the query
// starts the schema's read, so a commit of another connection shows even
// when the calling statement reads nothing else of the schema.
int cached_data_version(Candidate_cache& cache, sqlite3* db, std::u16string_view schema, int& version)
{
    // The schema name is compared exactly, so the same schema spelled in another case merely costs
    // a new prepare.
    if (cache.version_query.get() == nullptr || cache.version_schema != schema) {
        // Cleared first, so that a failed prepare leaves no name that a later call could take for
        // a match.
        cache.version_schema.clear();
        std::u16string sql;
        if (format_statement(sql, "pragma %I.data_version", { schema }))
            return SQLITE_NOMEM;
        if (const int rc = cache.version_query.prepare(db, sql))
            return rc;
        cache.version_schema = schema;
    }
    sqlite3_stmt* query = cache.version_query.get();
    const int rc = sqlite3_step(query);
    version = rc == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
    // Comes after the value was read, since a reset ends the row, and readies the kept query for
    // its next run.
    sqlite3_reset(query);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The target and index of a filter's table: the cache's while it is valid
// for the same names, else looked up (a registered table, or a view over
// one) and cached.
int resolve_target(Spindex_table& table, std::u16string_view schema, int version, std::u16string& target,
    std::u16string_view geometry_column, Geometry_column_info& info)
{
    Candidate_cache& cache = table.cache;
    // Counts rows changed through this connection in whatever table, so even an unrelated insert
    // leads to a new lookup.
    const sqlite3_int64 changes = sqlite3_total_changes64(table.db);
    if (cache.valid && cache.data_version == version && cache.changes == changes && cache.schema == schema
        && cache.table == target && cache.geometry_column == geometry_column) {
        // The caller's name is exchanged for the base table, just as a fresh lookup through a view
        // would do.
        target = cache.target;
        info = cache.info;
        return SQLITE_OK;
    }
    // Made invalid before the lookup, so that each failure below leaves an unusable cache rather
    // than a half-filled one.
    cache.valid = false;
    cache.spare.finalize();
    // resolve_view may overwrite target, but the next filter will ask with the original name, so
    // that is the one to remember.
    const std::u16string asked = target;
    int rc = find_registered(table, schema, target, geometry_column, info);
    // A view is tried only when the name itself is not registered, so a registered name costs one
    // lookup.
    if (rc == engine_geometry_not_found)
        rc = resolve_view(table, schema, target, geometry_column, info);
    if (rc != SQLITE_OK)
        return rc;
    cache.schema = schema;
    cache.table = asked;
    cache.geometry_column = geometry_column;
    cache.data_version = version;
    cache.changes = changes;
    cache.target = target;
    cache.info = info;
    cache.valid = true;
    return SQLITE_OK;
}

// Must follow resolve_target, which finalizes the spare when names, data version or change count
// differ. Leaves the cursor with a bound statement that has not been stepped.
int candidate_statement(Spindex_cursor& cursor, std::u16string_view schema, std::u16string_view target,
    const Geometry_column_info& info, const Index_envelope& envelope)
{
    Spindex_table& table = *cursor.table;
    const bool indexed = info.index_kind == 2;
    cursor.statement_cached = true;
    if (table.cache.spare.get() != nullptr) {
        // The spare is compiled already, so only the window's bounds have to be set.
        cursor.statement.swap(table.cache.spare);
        return bind_window(cursor, indexed, envelope);
    }
    std::u16string sql;
    // The two indexed queries differ in the name of the id column alone. Without an index the
    // query has no condition, so the envelope plays no part.
    const int failed = indexed ? format_statement(sql,
                           table.layout->geopackage
                               ? "SELECT id FROM %I.%I WHERE minx <= ? AND maxx >= ? AND miny <= ? AND maxy >= ?"
                               : "SELECT pkid FROM %I.%I WHERE minx <= ? AND maxx >= ? AND miny <= ? AND maxy >= ?",
                           { schema, info.index_table })
                               : format_statement(sql, "SELECT _ROWID_ FROM %I.%I", { schema, target });
    if (failed)
        return SQLITE_NOMEM;
    const int rc = cursor.statement.prepare(table.db, sql);
    return rc == SQLITE_OK ? bind_window(cursor, indexed, envelope) : rc;
}

// Used by both filter and next, because SQLite expects a cursor to stand on its first row as soon
// as the filter returns. A failed step also ends the rows, besides returning its code.
int step(Spindex_cursor& cursor)
{
    const int rc = sqlite3_step(cursor.statement.get());
    if (rc == SQLITE_ROW) {
        cursor.rowid = sqlite3_column_int64(cursor.statement.get(), 0);
        cursor.end_of_rows = false;
        return SQLITE_OK;
    }
    cursor.end_of_rows = true;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int spindex_filter(sqlite3_vtab_cursor* base, int plan, const char*, int argc, sqlite3_value** argv)
{
    auto& cursor = *static_cast<Spindex_cursor*>(base);
    Spindex_table& table = *cursor.table;
    // SQLite may filter an open cursor again, for example once per outer row of a join. Giving the
    // old statement back first lets this run pick it up as the spare.
    release_statement(cursor);
    // Set before anything can fail, so each early return below leaves an empty result.
    cursor.end_of_rows = true;
    const bool geopackage = table.layout->geopackage;
    // Derived again from the plan so that the argv indexes below stay within argc: plan 7 on a
    // GeoPackage expects 4 arguments, plan 1 on spatial types just 1.
    const int expected = 1 + (geopackage ? 1 : 0) + ((plan & plan_table) != 0) + ((plan & plan_schema) != 0);
    if ((plan & plan_usable) == 0 || argc != expected)
        return SQLITE_OK;
    // The first optional argument comes after the shape and, for GeoPackages, the geometry column.
    // With plan 5 no table is given, so the schema is the one found here.
    int next = geopackage ? 2 : 1;
    std::u16string geometry_column;
    // The context's table and schema stand in when the query names none; the plan bits below
    // decide whether they are replaced.
    std::u16string target = table.context->authorizer_text_5;
    std::u16string schema = table.context->database_name;
    bool present = true;
    int rc = SQLITE_OK;
    if (geopackage && ((rc = text_argument(argv[1], geometry_column, present)) != SQLITE_OK || !present))
        return rc;
    if ((plan & plan_table) != 0 && ((rc = text_argument(argv[next++], target, present)) != SQLITE_OK || !present))
        return rc;
    if ((plan & plan_schema) != 0 && ((rc = text_argument(argv[next], schema, present)) != SQLITE_OK || !present))
        return rc;
    Index_envelope envelope;
    bool usable = false;
    // Read first: it opens the schema's read, so the file's current state
    // is what the spatial reference lookup and the target's see.
    int version = 0;
    if ((rc = cached_data_version(table.cache, table.db, schema, version)) != SQLITE_OK)
        return rc;
    if ((rc = filter_envelope(table, argv[0], schema, envelope, usable)) != SQLITE_OK || !usable)
        return rc;
    Geometry_column_info info;
    if ((rc = resolve_target(table, schema, version, target, geometry_column, info)) != SQLITE_OK)
        return rc;
    if ((rc = candidate_statement(cursor, schema, target, info, envelope)) != SQLITE_OK)
        return rc;
    return step(cursor);
}

int spindex_next(sqlite3_vtab_cursor* cursor)
{
    return step(*static_cast<Spindex_cursor*>(cursor));
}

int spindex_eof(sqlite3_vtab_cursor* cursor)
{
    return static_cast<Spindex_cursor*>(cursor)->end_of_rows;
}

// The columns are inputs only.
int spindex_column(sqlite3_vtab_cursor*, sqlite3_context* context, int)
{
    sqlite3_result_null(context);
    return SQLITE_OK;
}

int spindex_rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out)
{
    *out = static_cast<Spindex_cursor*>(cursor)->rowid;
    return SQLITE_OK;
}

// A code other than SQLITE_OK makes SQLite refuse the ALTER TABLE, so the interface table keeps
// its name.
int spindex_rename(sqlite3_vtab*, const char*)
{
    return SQLITE_AUTH;
}

// Having the same function for create and connect also lets SQLite accept the module's name as a
// table without a CREATE VIRTUAL TABLE. The null xUpdate makes the tables read-only.
constexpr sqlite3_module module_of(int (*connect)(sqlite3*, void*, int, const char* const*, sqlite3_vtab**, char**))
{
    return {
        1, // iVersion
        connect, // xCreate
        connect, spindex_best_index, spindex_disconnect,
        spindex_disconnect, // xDestroy
        spindex_open_cursor, spindex_close_cursor, spindex_filter, spindex_next, spindex_eof, spindex_column,
        spindex_rowid,
        nullptr, // xUpdate
        nullptr, // xBegin
        nullptr, // xSync
        nullptr, // xCommit
        nullptr, // xRollback
        nullptr, // xFindFunction
        spindex_rename,
        nullptr, // xSavepoint
        nullptr, // xRelease
        nullptr, // xRollbackTo
        nullptr, // xShadowName
    };
}

// SQLite keeps a pointer to the module, not a copy, so both must live as long as any connection
// that uses them.
const sqlite3_module vtspindex_module = module_of(st_connect);
const sqlite3_module gpvtspindex_module = module_of(gpkg_connect);

} // namespace

// No destructor is passed, so the context remains the caller's and must outlive the module's use
// on this connection.
int register_vtspindex_module(sqlite3* db, Extension_context* context)
{
    return sqlite3_create_module_v2(db, "VTSpIndex", &vtspindex_module, context, nullptr);
}

int register_gpvtspindex_module(sqlite3* db, Extension_context* context)
{
    return sqlite3_create_module_v2(db, "GPVTSpIndex", &gpvtspindex_module, context, nullptr);
}

// The module has to be registered first, or the USING clause would not find it. The CREATE yields
// no row, which probe_rows counts as success, and an interface table already in temp is kept.
int install_gpvtspindex(sqlite3* db, Extension_context* context)
{
    const int rc = register_gpvtspindex_module(db, context);
    if (rc != SQLITE_OK)
        return rc;
    return probe_rows(db, u"CREATE VIRTUAL TABLE IF NOT EXISTS temp.st_gpvtspindex_interface USING GPVTSpIndex ()");
}

} // namespace Vexa_runtimecore::Geodatabase
