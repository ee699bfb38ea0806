#include "geodatabase/database/registry_tables.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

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
    "create table if not exists st_geometry_columns (f_table_name text not null collate nocase, f_geometry_column "
    "text not null collate nocase, geometry_type text, coord_dimension text, srid integer, spatial_index_type text, "
    "primary key (f_table_name, f_geometry_column))",
    // User-defined spatial references; their srids start at 300000, above
    // the well-known systems', and the unknown system holds the first.
    "CREATE TABLE IF NOT EXISTS st_aux_spatial_reference_systems (srid           INTEGER NOT NULL PRIMARY KEY "
    "AUTOINCREMENT, auth_name      TEXT(256), auth_srid      INT32, srtext         TEXT(2048), falsex         "
    "FLOAT64 NOT NULL, falsey         FLOAT64 NOT NULL, xyunits        FLOAT64 NOT NULL, falsez         FLOAT64 "
    "DEFAULT 0.0, zunits         FLOAT64 DEFAULT 1.0, falsem         FLOAT64 DEFAULT 0.0, munits         FLOAT64 "
    "DEFAULT 1.0, xycluster_tol  FLOAT64, zcluster_tol   FLOAT64, mcluster_tol   FLOAT64, object_flags   INT32 "
    "DEFAULT 1)",
    "insert or ignore into st_aux_spatial_reference_systems (srid, auth_name, auth_srid, srtext, falsex, falsey, "
    "xyunits, object_flags) values (300000, 'VEXA', 300000, 'UNKNOWN', -450359962737.05, -450359962737.05, "
    "10000.0, 1)",
};

} // namespace

void create_registry_tables(Database& database)
{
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
