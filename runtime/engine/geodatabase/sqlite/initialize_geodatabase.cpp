#include "geodatabase/sqlite/initialize_geodatabase.h"

#include "common/errors/report_internal_error.h"
#include "geodatabase/sql/register_spatial_sql_extension.h"
#include "geodatabase/sqlite/Next_RowID.h"

#include <sqlite3.h>

#include <mutex>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The automatic extension's entry: called by SQLite for every new connection.
// Next_RowID comes first, beside the spatial SQL extension's functions.
int install_spatial_functions(sqlite3* connection, char** error_message, const sqlite3_api_routines* routines)
{
    const int rc = register_next_rowid(connection);
    return rc != SQLITE_OK ? rc : register_spatial_sql_extension(connection, error_message, routines);
}

} // namespace

void initialize_geodatabase()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite declares the entry without arguments and calls it with the
        // three of an extension entry.
        const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(install_spatial_functions));
        if (rc != SQLITE_OK)
            Common::report_internal_error("sqlite3_auto_extension failed with " + std::to_string(rc));
    });
}

} // namespace Vexa_runtimecore::Geodatabase
