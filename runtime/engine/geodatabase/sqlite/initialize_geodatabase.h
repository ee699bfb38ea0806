#pragma once

namespace Vexa_runtimecore::Geodatabase {

// Installs the geodatabase's spatial SQL functions (Next_RowID) into every
// SQLite connection the process opens from now on, through SQLite's automatic
// extensions. Idempotent and thread-safe; engine_init() calls it, and every
// opening of a Sqlite_database makes sure of it.
void initialize_geodatabase();

} // namespace Vexa_runtimecore::Geodatabase
