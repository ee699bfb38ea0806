/*
 * Reads up to three SQL arguments, runs Gpkg_metadata_check on the connection and turns its report
 * into the result. Arguments are checked in order, and the first bad one ends the call before the
 * check runs.
 */
#include "geodatabase/sql/check_gpkg_metadata.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Gpkg_metadata_check.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A flag argument: 0 or 1, else false.
bool read_flag(sqlite3_value* value, bool& flag)
{
    // Text that looks like a number passes, since its numeric type is taken: '1' reads as 1. A
    // fraction is truncated, so 1.7 also gives true, while 2 and NULL are refused.
    const int type = sqlite3_value_numeric_type(value);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return false;
    const int number = sqlite3_value_int(value);
    flag = number == 1;
    return number == 0 || number == 1;
}

} // namespace

void check_gpkg_metadata(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc > 3) {
        set_error(context, "Too many arguments for CheckGpkgMetadata");
        return;
    }
    std::u16string schema = u"main";
    // A NULL schema counts as omitted and leaves main in place; a NULL flag does not, because
    // read_flag refuses it.
    if (argc >= 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            set_error(context, "Invalid argument 1 for CheckGpkgMetadata");
            return;
        }
        if (!value_text16(argv[0], schema)) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    bool test_geometries = false;
    bool test_srs = false;
    if (argc >= 2 && !read_flag(argv[1], test_geometries)) {
        set_error(context, "CheckGpkgMetadata: Invalid test_geometries value");
        return;
    }
    if (argc >= 3 && !read_flag(argv[2], test_srs)) {
        set_error(context, "CheckGpkgMetadata: Invalid test_srs value");
        return;
    }
    const auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    Gpkg_metadata_check check(
        sqlite3_context_db_handle(context), schema, extension.geometry_type_column, test_geometries, test_srs);
    int failed_step = 0;
    // A nonzero code ends the call without a report, and failed_step tells the error message which
    // step stopped.
    if (const int rc = check.run(failed_step)) {
        report_sqlite_error(context, "CheckGpkgMetadata", rc, failed_step);
        return;
    }
    if (check.report().empty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, check.report().c_str(), static_cast<int>(check.report().size()), SQLITE_TRANSIENT);
}

} // namespace Vexa_runtimecore::Geodatabase
