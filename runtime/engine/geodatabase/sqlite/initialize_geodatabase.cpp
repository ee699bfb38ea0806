#include "geodatabase/sqlite/initialize_geodatabase.h"

#include "common/errors/report_internal_error.h"
#include "geodatabase/sql/register_spatial_sql_extension.h"

#include <sqlite3.h>

#include <mutex>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

void initialize_geodatabase()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite declares the entry without arguments and calls it with the
        // three of an extension entry.
        const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(register_spatial_sql_extension));
        if (rc != SQLITE_OK)
            Common::report_internal_error("sqlite3_auto_extension failed with " + std::to_string(rc));
    });
}

} // namespace Vexa_runtimecore::Geodatabase
