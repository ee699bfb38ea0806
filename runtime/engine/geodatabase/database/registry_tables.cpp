/*
 * Runs a fixed list of SQL statements in one transaction to lay out the registry tables, then
 * switches the database to Julian day dates. The switch comes after the commit, so it takes effect
 * only once the tables are in place.
 */
#include "geodatabase/database/registry_tables.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Run from first to last, and the order counts: GDB_TablesModified has to exist before its rows
// are inserted. The nocase columns make Roads and ROADS the same name for the unique and primary
// keys. With autoincrement, the registration id of a deleted row is not handed out again. The
// insert ignores rows already there, so a second run keeps the earlier stamps. CreateOGCTables is
// not a function of SQLite itself and must be available on the connection beforehand.
constexpr const char* registry_statements[] = {
    "create table if not exists GDB_TableRegistry (registration_id integer primary key autoincrement, "
    "table_name text not null unique collate nocase, rowid_column text, object_flags integer not null, "
    "registration_date integer not null, minimum_id integer)",
    "create table if not exists GDB_RowIDGenerators (registration_id integer not null, base_id integer not null, "
    "num_ids integer not null, last_id integer not null)",
    "create table if not exists GDB_Layers (layer_id integer primary key autoincrement, table_name text not null "
    "collate nocase, spatial_column text not null, eflags integer not null, layer_mask integer, minx float64, "
    "miny float64, maxx float64, maxy float64, minz float64, maxz float64, minm float64, maxm float64, "
    "cdate integer, minimum_id integer, srid integer, base_layer_id integer)",
    "create table if not exists GDB_ColumnRegistry (table_name text not null collate nocase, column_name text not "
    "null collate nocase, kve_type integer not null, column_size integer, decimal_digits integer, object_flags "
    "integer not null, object_id integer, primary key (table_name, column_name))",
    "create table if not exists GDB_TablesModified (table_name text primary key collate nocase, "
    "time_last_modified realdate)",
    "insert or ignore into GDB_TablesModified values ('GDB_TableRegistry', julianday('now','localtime')), "
    "('GDB_Layers', julianday('now','localtime')), ('GDB_ColumnRegistry', julianday('now','localtime'))",
    // The spatial-type metadata: st_geometry_columns, the spatial
    // references (the projection engine's systems and the file's own, from
    // srid 300000 up) and the spatial-index interface.
    "select CreateOGCTables()",
};

} // namespace

void create_registry_tables(Database& database)
{
    // A statement that raises leaves the loop before the commit and before the date storage is
    // changed.
    auto transaction = database.begin_transaction();
    transaction->begin();
    for (const char* statement : registry_statements)
        database.connection().execute(statement);
    transaction->commit();
    // A file with the registry tables is a geodatabase: its dates are Julian
    // days.
    database.set_date_storage(Date_storage::julian_day);
}

} // namespace Vexa_runtimecore::Geodatabase
