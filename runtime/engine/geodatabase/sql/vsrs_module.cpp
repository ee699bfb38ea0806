/*
 * Serves spatial reference systems to SQL as a virtual table that joins two sources: systems the
 * projection engine creates from a code, and rows stored in an aux table of the same schema. The
 * planner callback picks one of four modes, the filter callback starts that mode, and the next
 * callback moves on through the built-in rows and then the aux rows. A built-in row carries its
 * engine object and reads text, authority and units from it when a column is asked for, while an
 * aux row is copied whole when it is stepped to. Inserts and deletes go to the aux table; updates
 * are refused.
 */
#include "geodatabase/sql/vsrs_module.h"

#include "geodatabase/sql/Spatial_reference_record.h"
#include "geodatabase/sql/builtin_systems.h"
#include "geodatabase/sql/engine_objects.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/spatial_reference_lookup.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include "projection/core/pe_object.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Splits the srid range between the two sources: a lookup of 299999 asks the engine, one of 300000
// asks the aux table. Deletes below it are refused.
constexpr std::int64_t first_aux_srid = 300000;

// Used twice, with %s replaced: once to declare the virtual table's columns and once to create the
// aux table. Its column order must stay that of Column.
constexpr const char* columns_statement
    = "CREATE TABLE IF NOT EXISTS %s (srid           INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, auth_name      "
      "TEXT(256), auth_srid      INT32, srtext         TEXT(2048), falsex         FLOAT64 NOT NULL, falsey         "
      "FLOAT64 NOT NULL, xyunits        FLOAT64 NOT NULL, falsez         FLOAT64 DEFAULT 0.0, zunits         "
      "FLOAT64 DEFAULT 1.0, falsem         FLOAT64 DEFAULT 0.0, munits         FLOAT64 DEFAULT 1.0, xycluster_tol  "
      "FLOAT64, zcluster_tol   FLOAT64, mcluster_tol   FLOAT64, object_flags   INT32 DEFAULT 1)";

// Listed in the order of Column, because read_aux_row fetches the results by those numbers.
constexpr const char* row_columns = "srid,auth_name,auth_srid,srtext,falsex,falsey,xyunits,falsez,zunits,falsem,"
                                    "munits,xycluster_tol,zcluster_tol,mcluster_tol,object_flags";

// The values are positions in the declared table, in the aux SELECT and in the arguments of an
// insert. The grid columns (4 to 10) and the tolerances (11 to 13) must each stay contiguous,
// since loops and array offsets count from the first of them.
enum Column {
    srid_column,
    auth_name_column,
    auth_srid_column,
    srtext_column,
    falsex_column,
    falsey_column,
    xyunits_column,
    falsez_column,
    zunits_column,
    falsem_column,
    munits_column,
    xy_tolerance_column,
    z_tolerance_column,
    m_tolerance_column,
    object_flags_column,
    column_count
};

// Passed from srs_best_index to srs_filter as idxNum, and kept in the cursor so that srs_next
// knows how to go on.
enum Mode { scan_mode = 0, srid_mode = 1, authority_mode = 2, text_mode = 3 };

// A geographic or projected system of the engine for a code (0 meaning
// 4326), or none.
Engine_object builtin_system(std::int64_t code)
{
    if (code == 0)
        code = 4326;
    // Also keeps the cast to int below within range.
    if (code < 0 || code >= first_aux_srid)
        return nullptr;
    pe_err error;
    return Engine_object(pe_factory_by_type_errext(PE_TYPE_COORDSYS, static_cast<int>(code), &error));
}

// A null object gives 0, so a test of the flags also covers a system the engine could not create.
int source_flags(const pe_object* object)
{
    return object == nullptr ? 0 : pe_object_status(object);
}

// The values of the cursor's current row; texts own their bytes.
struct Srs_row
{
    std::int64_t srid = 0;
    std::optional<std::string> auth_name;
    std::optional<std::int64_t> auth_srid;
    std::optional<std::string> srtext;
    Spatial_reference_record units;
    // True makes the column read as NULL. Built-in rows clear all three once their units are
    // filled in.
    bool tolerances_null[3] = { true, true, true };
};

// One connected virtual table. SQLite sees only the base part; the callbacks cast back to this
// type, and deletion must go through it too, because the base has no virtual destructor.
struct Srs_table : sqlite3_vtab
{
    sqlite3* db = nullptr;
    // The schema the table lives in; its aux table is in the same schema.
    std::u16string schema;
    // Already quoted and qualified by the schema, so it is put into statements as it stands.
    std::u16string aux_table;
    // Used for the planner's cost estimates, not to limit what a scan returns.
    std::int64_t aux_rows = 0;
    std::int64_t builtin_count = 0;
};

// One running query. A current row is a built-in one while system is set, and an aux one
// otherwise; aux_active tells whether aux_statement still has to be stepped.
struct Srs_cursor : sqlite3_vtab_cursor
{
    Srs_table* table = nullptr;
    bool end_of_rows = true;
    int mode = scan_mode;
    Statement aux_statement;
    bool aux_active = false;
    std::vector<Builtin_system_entry> builtins;
    std::size_t next_builtin = 0;
    // The engine system of a built-in row; its units, text and authority
    // are read from it when a column asks.
    Engine_object system;
    // Each flag says that its part of row is already filled, so complete_builtin_row does the work
    // at most once per row.
    bool units_set = false;
    bool srtext_set = false;
    bool auth_name_set = false;
    Srs_row row;
};

// The statement of format with its %s replaced by the table name.
std::u16string with_table(std::u16string_view format, const std::u16string& table)
{
    std::u16string sql(format);
    const std::size_t at = sql.find(u"%s");
    return at == std::u16string::npos ? sql : sql.replace(at, 2, table);
}

// The condition is appended directly after the table name, so it must begin with a space, or be
// empty for all rows.
std::u16string row_statement(const Srs_table& table, std::u16string_view condition)
{
    return u"SELECT " + Common::utf8_to_utf16(row_columns) + u" FROM " + table.aux_table + std::u16string(condition);
}

// Copies the connection's message into the table, where SQLite looks for it. The old text is freed
// first, and the new one comes from sqlite3_mprintf because SQLite releases it with sqlite3_free.
// Call it before another call on the connection replaces the message.
int set_error(Srs_table& table, int code)
{
    sqlite3_free(table.zErrMsg);
    table.zErrMsg = sqlite3_mprintf("%s", sqlite3_errmsg(table.db));
    return code;
}

// Makes system the current row but fills only the srid and the authority code. The two differ for
// srid 0, which carries code 4326. Clearing the flags leaves the rest to complete_builtin_row.
void set_builtin_row(Srs_cursor& cursor, Engine_object system, std::int64_t srid, std::int64_t code)
{
    cursor.system = std::move(system);
    cursor.row = Srs_row {};
    cursor.row.srid = srid;
    cursor.row.auth_srid = code;
    cursor.units_set = cursor.srtext_set = cursor.auth_name_set = false;
    cursor.end_of_rows = false;
}

void read_aux_row(Srs_cursor& cursor)
{
    sqlite3_stmt* statement = cursor.aux_statement.get();
    // Without this, complete_builtin_row would take the aux row for a built-in one.
    cursor.system.reset();
    Srs_row& row = cursor.row;
    row = Srs_row {};
    row.srid = sqlite3_column_int64(statement, srid_column);
    const auto text = [statement](int column) -> std::optional<std::string> {
        // The type is checked before the text is fetched, because sqlite3_column_text may convert
        // a number and so change what the type call reports.
        if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    };
    row.auth_name = text(auth_name_column);
    if (sqlite3_column_type(statement, auth_srid_column) == SQLITE_INTEGER)
        row.auth_srid = sqlite3_column_int64(statement, auth_srid_column);
    // Not text: NULL, never the text of the row before.
    row.srtext = text(srtext_column);
    // Same order as the columns from falsex_column on, so that entry i belongs to column 4 + i:
    // z_units is entry 4, column 8.
    double* const grid[] = { &row.units.false_x, &row.units.false_y, &row.units.xy_units, &row.units.false_z,
        &row.units.z_units, &row.units.false_m, &row.units.m_units };
    for (int i = 0; i < 7; ++i)
        *grid[i] = sqlite3_column_double(statement, falsex_column + i);
    double* const tolerances[] = { &row.units.xy_tolerance, &row.units.z_tolerance, &row.units.m_tolerance };
    for (int i = 0; i < 3; ++i) {
        const int type = sqlite3_column_type(statement, xy_tolerance_column + i);
        // A tolerance stored as text or a blob counts as NULL, just as a missing one does.
        row.tolerances_null[i] = type != SQLITE_INTEGER && type != SQLITE_FLOAT;
        if (!row.tolerances_null[i])
            *tolerances[i] = sqlite3_column_double(statement, xy_tolerance_column + i);
    }
    row.units.object_flags = sqlite3_column_int(statement, object_flags_column);
    // Everything has been read from the statement, so there is nothing left to complete later.
    cursor.units_set = cursor.srtext_set = cursor.auth_name_set = true;
    cursor.end_of_rows = false;
}

// Steps the aux statement: its next row, or the end of rows.
int step_aux(Srs_cursor& cursor)
{
    const int rc = sqlite3_step(cursor.aux_statement.get());
    if (rc == SQLITE_ROW) {
        read_aux_row(cursor);
        return SQLITE_OK;
    }
    // Runs for the normal end and for an error alike, so that a later srs_next does not step this
    // statement again. Only the error code is passed on.
    cursor.aux_statement.finalize();
    cursor.aux_active = false;
    cursor.end_of_rows = true;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Prepares the aux query and binds its values without stepping it, so the caller can put a
// built-in row first. The number is bound before the text; a condition with both must have its
// placeholders in that order.
int start_aux(Srs_cursor& cursor, std::u16string_view condition, sqlite3_value* text, sqlite3_value* number)
{
    Srs_table& table = *cursor.table;
    int rc = cursor.aux_statement.prepare(table.db, row_statement(table, condition));
    if (rc != SQLITE_OK)
        return set_error(table, rc);
    int index = 1;
    if (number != nullptr)
        rc = sqlite3_bind_value(cursor.aux_statement.get(), index++, number);
    if (rc == SQLITE_OK && text != nullptr)
        rc = sqlite3_bind_value(cursor.aux_statement.get(), index, text);
    if (rc != SQLITE_OK)
        return rc;
    // Set only after the binds succeed, so a half-prepared statement is not stepped.
    cursor.aux_active = true;
    return SQLITE_OK;
}

// Mode 0: the next built-in entry the engine creates from its code, then
// the aux rows.
int advance_scan(Srs_cursor& cursor)
{
    while (cursor.next_builtin < cursor.builtins.size()) {
        const std::int32_t code = cursor.builtins[cursor.next_builtin++].code;
        Engine_object system = builtin_system(code);
        // A listed code whose system cannot be created, or lacks this status, is passed over and
        // the loop tries the next one.
        if ((source_flags(system.get()) & PE_STATUS_CODE) != 0) {
            set_builtin_row(cursor, std::move(system), code, code);
            return SQLITE_OK;
        }
    }
    cursor.system.reset();
    // Each further call steps the aux statement until it is done; after that aux_active is false
    // and the scan stays at its end.
    return cursor.aux_active ? step_aux(cursor) : (cursor.end_of_rows = true, SQLITE_OK);
}

// SQLite may filter the same cursor many times, for example once per outer row of a join, so
// whatever the previous run left must go. Starting at end_of_rows also lets a filter return early
// to mean that there are no rows.
void reset_cursor(Srs_cursor& cursor)
{
    cursor.aux_statement.finalize();
    cursor.aux_active = false;
    cursor.system.reset();
    cursor.builtins.clear();
    cursor.next_builtin = 0;
    cursor.end_of_rows = true;
}

// Finds at most one row. A value that is not an integer matches nothing and is not an error.
int filter_by_srid(Srs_cursor& cursor, sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return SQLITE_OK;
    const std::int64_t srid = sqlite3_value_int64(value);
    if (srid < first_aux_srid) {
        Engine_object system = builtin_system(srid);
        if ((source_flags(system.get()) & 0x7F) != 0) {
            // The row keeps the srid that was asked for: 0 gives srid 0 with auth_srid 4326, while
            // 4326 gives 4326 for both.
            const std::int64_t code = srid == 0 ? 4326 : srid;
            set_builtin_row(cursor, std::move(system), srid, code);
        }
        return SQLITE_OK;
    }
    // The row owns copies of its texts, so it stays readable after the statement is finalized
    // below.
    int rc = start_aux(cursor, u" WHERE  srid = ?", nullptr, value);
    if (rc == SQLITE_OK && (rc = step_aux(cursor)) == SQLITE_OK) {
        // One row at most: the statement is done with.
        cursor.aux_statement.finalize();
        cursor.aux_active = false;
    }
    return rc;
}

// Returns the matching built-in system first, if there is one, and then the matching aux rows. The
// aux statement is made ready before the engine is asked, so srs_next can continue with it.
int filter_by_authority(Srs_cursor& cursor, sqlite3_value* name, sqlite3_value* code)
{
    if (sqlite3_value_type(name) != SQLITE_TEXT || sqlite3_value_type(code) != SQLITE_INTEGER)
        return SQLITE_OK;
    const auto* name_text = reinterpret_cast<const char*>(sqlite3_value_text(name));
    if (name_text == nullptr)
        return SQLITE_NOMEM;
    const std::int64_t srid = sqlite3_value_int64(code);
    const int rc = start_aux(cursor, u" WHERE  auth_srid = ? AND auth_name = ? COLLATE nocase", name, code);
    if (rc != SQLITE_OK)
        return rc;
    // Code 0 is excluded here because builtin_system would turn it into 4326 and match a system
    // nobody asked for.
    Engine_object system = srid > 0 ? builtin_system(srid) : nullptr;
    if ((source_flags(system.get()) & PE_STATUS_CODE) != 0) {
        std::string authority = authority_name_of(system.get());
        // Ignores ASCII case, as the nocase collation of the aux query does.
        if (sqlite3_stricmp(authority.c_str(), name_text) == 0) {
            set_builtin_row(cursor, std::move(system), srid, srid);
            // Must follow set_builtin_row, which clears the row. The name is already known, so it
            // is kept rather than read again.
            cursor.row.auth_name = std::move(authority);
            cursor.auth_name_set = true;
            return SQLITE_OK;
        }
    }
    return step_aux(cursor);
}

// Looks for a system by its definition text. The text is parsed by the engine to find a built-in
// code, and compared as plain text, ignoring ASCII case, with the aux rows.
int filter_by_text(Srs_cursor& cursor, sqlite3_value* value)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return SQLITE_OK;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (text == nullptr)
        return SQLITE_NOMEM;
    if (*text == '\0')
        return SQLITE_OK;
    const int rc = start_aux(cursor, u" WHERE  srtext = ? COLLATE nocase", value, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    pe_err error;
    // Text the engine cannot parse gives null, and the search goes on in the aux table.
    Engine_object system(pe_object_from_string_errext(text, &error));
    // Definitions of other kinds of objects parse as well, but only coordinate systems are rows
    // here.
    if (system != nullptr && (system->kind & PE_TYPE_COORDSYS) == 0)
        system.reset();
    if ((source_flags(system.get()) & PE_STATUS_STRING) != 0) {
        const int code = code_of(system.get());
        // Without a positive code the system has no srid to report, so only aux rows can match.
        if (code > 0) {
            set_builtin_row(cursor, std::move(system), code, code);
            return SQLITE_OK;
        }
    }
    return step_aux(cursor);
}

int filter_scan(Srs_cursor& cursor)
{
    Srs_table& table = *cursor.table;
    // The exception is turned into a result code because the caller is SQLite, which is C code.
    try {
        cursor.builtins.reserve(static_cast<std::size_t>(table.builtin_count));
        list_builtin_systems(builtin_geographic, cursor.builtins);
        list_builtin_systems(builtin_projected, cursor.builtins);
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
    std::sort(cursor.builtins.begin(), cursor.builtins.end(), compare_builtin_codes);
    // Started before the first advance, so aux_active is already set when the built-in entries run
    // out.
    const int rc = start_aux(cursor, u"", nullptr, nullptr);
    return rc != SQLITE_OK ? rc : advance_scan(cursor);
}

// What a built-in row has not read from its system yet.
int complete_builtin_row(Srs_cursor& cursor, int column)
{
    if (cursor.system == nullptr)
        return SQLITE_OK;
    if (column == auth_name_column && !cursor.auth_name_set) {
        cursor.row.auth_name = authority_name_of(cursor.system.get());
        cursor.auth_name_set = true;
    } else if (column == srtext_column && !cursor.srtext_set) {
        // On failure the flag stays false, so the half-made text is not taken as complete.
        if (!well_known_text_of(cursor.system.get(), cursor.row.srtext.emplace()))
            return SQLITE_ERROR;
        // srtext then serves later requests for the same row.
        cursor.srtext_set = true;
    } else if (column >= falsex_column && !cursor.units_set) {
        // One call fills all columns from falsex_column to the end. The code comes from auth_srid,
        // not srid, so the row with srid 0 gets the units of 4326.
        const int code = static_cast<int>(*cursor.row.auth_srid);
        if (fill_reference_units(code, cursor.row.units) != 0)
            return SQLITE_ERROR;
        for (bool& null : cursor.row.tolerances_null)
            null = false;
        cursor.units_set = true;
    }
    return SQLITE_OK;
}

// Shared by create and connect. Both declare the columns; create then makes and seeds the aux
// table, while connect finds it in place and counts its rows. On failure the table object is
// deleted and out is left unset.
int open_srs_table(
    sqlite3* db, void* client, int argc, const char* const* argv, sqlite3_vtab** out, char** error, bool create)
{
    (void)client;
    (void)error;
    auto* table = new (std::nothrow) Srs_table;
    if (table == nullptr)
        return SQLITE_ERROR;
    table->db = db;
    // SQLite passes the module name in argv[0] and the schema name in argv[1].
    table->schema = argc > 1 ? Common::utf8_to_utf16(argv[1]) : std::u16string();
    table->aux_table = table->schema.empty() ? std::u16string(u"st_aux_spatial_reference_systems")
                                             : quoted_identifier(table->schema) + u".st_aux_spatial_reference_systems";
    std::string declaration(columns_statement);
    declaration.replace(declaration.find("%s"), 2, "x");
    int rc = sqlite3_declare_vtab(db, declaration.c_str());
    if (rc == SQLITE_OK && create) {
        rc = probe_rows(db, with_table(Common::utf8_to_utf16(columns_statement), table->aux_table));
        // The seed row takes srid 300000, so the srids AUTOINCREMENT hands out afterwards begin at
        // 300001.
        if (rc == SQLITE_OK)
            rc = probe_rows(db,
                u"INSERT INTO " + table->aux_table
                    + u" (srid,auth_name,auth_srid,srtext, falsex,falsey,xyunits,object_flags)VALUES "
                      u"(300000,'VEXA',300000,'UNKNOWN',-450359962737.05, -450359962737.05,10000.0,1)");
        table->aux_rows = 1;
    } else if (rc == SQLITE_OK) {
        Statement count;
        rc = count.prepare(db, u"SELECT count(*) FROM " + table->aux_table);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(count.get());
            if (rc == SQLITE_ROW)
                table->aux_rows = sqlite3_column_int64(count.get(), 0);
            rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
        }
    }
    if (rc != SQLITE_OK) {
        delete table;
        return rc;
    }
    count_builtin_systems(builtin_geographic, table->builtin_count);
    count_builtin_systems(builtin_projected, table->builtin_count);
    *out = table;
    return SQLITE_OK;
}

int srs_create(sqlite3* db, void* client, int argc, const char* const* argv, sqlite3_vtab** out, char** error)
{
    return open_srs_table(db, client, argc, argv, out, error, true);
}

int srs_connect(sqlite3* db, void* client, int argc, const char* const* argv, sqlite3_vtab** out, char** error)
{
    return open_srs_table(db, client, argc, argv, out, error, false);
}

// Chooses the mode from the equality constraints, most selective first: srid, then authority name
// with code, then text, then a full scan.
int srs_best_index(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const auto& table = *static_cast<Srs_table*>(vtab);
    int last[column_count];
    std::fill(std::begin(last), std::end(last), -1);
    // Remembers the last usable equality on each column. A constraint on the rowid has column -1
    // and is skipped.
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& constraint = info->aConstraint[i];
        if (constraint.usable && constraint.op == SQLITE_INDEX_CONSTRAINT_EQ && constraint.iColumn >= 0
            && constraint.iColumn < column_count)
            last[constraint.iColumn] = i;
    }
    // argvIndex is the 1-based place of the value in srs_filter's argv. omit lets SQLite skip its
    // own check of the constraint, so the filter alone decides which rows match.
    const auto use = [info](int constraint, int argument) {
        info->aConstraintUsage[constraint].argvIndex = argument;
        info->aConstraintUsage[constraint].omit = 1;
    };
    if (last[srid_column] >= 0) {
        info->idxNum = srid_mode;
        use(last[srid_column], 1);
        info->estimatedCost = 1.0;
    } else if (last[auth_name_column] >= 0 && last[auth_srid_column] >= 0) {
        info->idxNum = authority_mode;
        use(last[auth_name_column], 1);
        use(last[auth_srid_column], 2);
        // With 5 aux rows an authority search costs 17 and a text search 65.
        info->estimatedCost = static_cast<double>(table.aux_rows) + 12;
    } else if (last[srtext_column] >= 0) {
        info->idxNum = text_mode;
        use(last[srtext_column], 1);
        info->estimatedCost = static_cast<double>(table.aux_rows) * 10 + 15;
    } else {
        info->idxNum = scan_mode;
        info->estimatedCost = static_cast<double>(table.aux_rows + table.builtin_count);
    }
    return SQLITE_OK;
}

int srs_disconnect(sqlite3_vtab* vtab)
{
    delete static_cast<Srs_table*>(vtab);
    return SQLITE_OK;
}

// Runs for DROP TABLE and removes the stored rows with the aux table, whereas srs_disconnect only
// releases the object.
int srs_destroy(sqlite3_vtab* vtab)
{
    auto* table = static_cast<Srs_table*>(vtab);
    const int rc = probe_rows(table->db, u"DROP TABLE IF EXISTS " + table->aux_table);
    delete table;
    return rc;
}

int srs_open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out)
{
    auto* cursor = new (std::nothrow) Srs_cursor;
    if (cursor == nullptr)
        return SQLITE_NOMEM;
    cursor->table = static_cast<Srs_table*>(vtab);
    *out = cursor;
    return SQLITE_OK;
}

int srs_close(sqlite3_vtab_cursor* base)
{
    delete static_cast<Srs_cursor*>(base);
    return SQLITE_OK;
}

// Leaves the cursor on its first row or at the end, as SQLite calls srs_eof next.
int srs_filter(sqlite3_vtab_cursor* base, int mode, const char*, int argc, sqlite3_value** argv)
{
    auto& cursor = *static_cast<Srs_cursor*>(base);
    reset_cursor(cursor);
    cursor.mode = mode;
    switch (mode) {
    case srid_mode:
        return argc >= 1 ? filter_by_srid(cursor, argv[0]) : SQLITE_OK;
    case authority_mode:
        return argc >= 2 ? filter_by_authority(cursor, argv[0], argv[1]) : SQLITE_OK;
    case text_mode:
        return argc >= 1 ? filter_by_text(cursor, argv[0]) : SQLITE_OK;
    case scan_mode:
        return filter_scan(cursor);
    default:
        return SQLITE_OK;
    }
}

int srs_next(sqlite3_vtab_cursor* base)
{
    auto& cursor = *static_cast<Srs_cursor*>(base);
    switch (cursor.mode) {
    case scan_mode:
        return advance_scan(cursor);
    case srid_mode:
        // An srid names a single row, so there is nothing further to step to.
        cursor.end_of_rows = true;
        return SQLITE_OK;
    default:
        // Authority and text searches have at most one built-in row, the first; what follows comes
        // from the aux statement.
        cursor.system.reset();
        return cursor.aux_active ? step_aux(cursor) : (cursor.end_of_rows = true, SQLITE_OK);
    }
}

int srs_eof(sqlite3_vtab_cursor* base)
{
    return static_cast<Srs_cursor*>(base)->end_of_rows;
}

void result_text(sqlite3_context* context, const std::optional<std::string>& text)
{
    // SQLite takes its own copy, because the row's string is replaced when the cursor moves.
    if (text)
        sqlite3_result_text(context, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
}

int srs_column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    auto& cursor = *static_cast<Srs_cursor*>(base);
    // Must come before the values are read: for a built-in row this call fills in the column being
    // asked for.
    if (const int rc = complete_builtin_row(cursor, column); rc != SQLITE_OK)
        return rc;
    const Srs_row& row = cursor.row;
    const Spatial_reference_record& units = row.units;
    const double grid[]
        = { units.false_x, units.false_y, units.xy_units, units.false_z, units.z_units, units.false_m, units.m_units };
    const double tolerances[] = { units.xy_tolerance, units.z_tolerance, units.m_tolerance };
    switch (column) {
    case srid_column:
        sqlite3_result_int64(context, row.srid);
        break;
    case auth_name_column:
        result_text(context, row.auth_name);
        break;
    case auth_srid_column:
        if (row.auth_srid)
            sqlite3_result_int64(context, *row.auth_srid);
        else
            sqlite3_result_null(context);
        break;
    case srtext_column:
        result_text(context, row.srtext);
        break;
    case xy_tolerance_column:
    case z_tolerance_column:
    case m_tolerance_column:
        if (row.tolerances_null[column - xy_tolerance_column])
            sqlite3_result_null(context);
        else
            sqlite3_result_double(context, tolerances[column - xy_tolerance_column]);
        break;
    case object_flags_column:
        sqlite3_result_int(context, units.object_flags);
        break;
    default:
        // For example, munits_column is 10 and falsex_column 4, which gives grid[6], m_units.
        if (column >= falsex_column && column <= munits_column)
            sqlite3_result_double(context, grid[column - falsex_column]);
        break;
    }
    return SQLITE_OK;
}

// The rowid is the srid, which is why srs_update can use the rowid it receives to pick the aux row
// to delete.
int srs_rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = static_cast<Srs_cursor*>(base)->row.srid;
    return SQLITE_OK;
}

// Adds a row and reports the srid the aux table gave it. An srid supplied by the caller is not
// used, as the column is left out of the statement.
int insert_aux_row(Srs_table& table, sqlite3_value** columns, sqlite3_int64* rowid)
{
    Statement statement;
    int rc = statement.prepare(table.db,
        u"INSERT INTO " + table.aux_table
            + u" (auth_name,auth_srid,srtext,falsex,falsey,xyunits,falsez,zunits,falsem,munits,xycluster_tol,"
              u"zcluster_tol,mcluster_tol,object_flags) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    if (rc != SQLITE_OK)
        return set_error(table, rc);
    sqlite3_stmt* insert = statement.get();
    // With srid left out, the column number is also the parameter number: auth_name is column 1
    // and parameter 1, object_flags is 14 for both.
    for (int column = auth_name_column; column < column_count && rc == SQLITE_OK; ++column) {
        sqlite3_value* value = columns[column];
        const bool null = sqlite3_value_type(value) == SQLITE_NULL;
        // A bound NULL would be stored as NULL, because SQLite applies a column's DEFAULT only
        // when the column is absent from the INSERT. The defaults are therefore repeated here by
        // hand.
        if (null && (column == falsez_column || column == falsem_column))
            rc = sqlite3_bind_double(insert, column, 0.0);
        else if (null && (column == zunits_column || column == munits_column))
            rc = sqlite3_bind_double(insert, column, 1.0);
        else if (null && column == object_flags_column)
            rc = sqlite3_bind_int(insert, column, 1);
        else
            rc = sqlite3_bind_value(insert, column, value);
    }
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(insert);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return set_error(table, rc);
    *rowid = sqlite3_last_insert_rowid(table.db);
    ++table.aux_rows;
    return SQLITE_OK;
}

// Handles all writes by SQLite's convention: one argument is a delete, a NULL argv[0] an insert,
// and anything else an update.
int srs_update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* rowid)
{
    auto& table = *static_cast<Srs_table*>(vtab);
    const bool has_old = sqlite3_value_type(argv[0]) != SQLITE_NULL;
    // Refuses to delete or change rows that come from the engine.
    if (has_old && sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_int64(argv[0]) < first_aux_srid)
        return SQLITE_AUTH;
    if (argc == 1) {
        Statement statement;
        int rc = statement.prepare(table.db, u"DELETE FROM " + table.aux_table + u" WHERE srid = ?");
        if (rc != SQLITE_OK)
            return set_error(table, rc);
        if ((rc = sqlite3_bind_value(statement.get(), 1, argv[0])) != SQLITE_OK)
            return rc;
        rc = sqlite3_step(statement.get());
        return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : set_error(table, rc);
    }
    // The stored rows are written through inserts and deletes only: an
    // update is refused, not silently dropped.
    if (has_old)
        return SQLITE_READONLY;
    // argv[0] and argv[1] are the old and new rowid, so the column values start at argv[2].
    return insert_aux_row(table, argv + 2, rowid);
}

int srs_rename(sqlite3_vtab*, const char*)
{
    return SQLITE_AUTH;
}

// Has static storage because SQLite keeps the pointer while the module is registered. The
// transaction callbacks can be null: writes reach the aux table through the same connection and so
// follow its transaction.
const sqlite3_module vsrs_module = {
    1, // iVersion
    srs_create, srs_connect, srs_best_index, srs_disconnect, srs_destroy, srs_open, srs_close, srs_filter, srs_next,
    srs_eof, srs_column, srs_rowid, srs_update,
    nullptr, // xBegin
    nullptr, // xSync
    nullptr, // xCommit
    nullptr, // xRollback
    nullptr, // xFindFunction
    srs_rename,
    nullptr, // xSavepoint
    nullptr, // xRelease
    nullptr, // xRollbackTo
    nullptr, // xShadowName
};

} // namespace

// The context becomes the module's client data. The null destructor means SQLite does not free it,
// so its ownership does not pass here.
int register_vsrs_module(sqlite3* db, Extension_context* context)
{
    return sqlite3_create_module_v2(db, "VSRS", &vsrs_module, context, nullptr);
}

} // namespace Vexa_runtimecore::Geodatabase
