#pragma once

namespace Vexa_runtimecore::Geodatabase {

class Database;

// Creates the geodatabase's registry tables in a new file: GDB_TableRegistry,
// GDB_RowIDGenerators, GDB_Layers, GDB_ColumnRegistry, GDB_TablesModified
// (with a row per registry table for its stamps), st_geometry_columns and
// the auxiliary spatial-reference table. The catalog calls it when it
// creates a geodatabase; tables that exist are left as they are. The
// database then stores dates as Julian days.
void create_registry_tables(Database& database);

} // namespace Vexa_runtimecore::Geodatabase
