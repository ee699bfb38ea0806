/*
 * Installs the missing spatial-type tables of a schema and marks the main database with an
 * application id. The entry point hands the body to run_in_savepoint; the body checks the
 * arguments, the connection's kind and the existing tables before its first write, then creates
 * what is absent and answers the count. Failures go back as body result codes.
 */
#include "geodatabase/sql/ogc_tables_function.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* ogc_tables_function = "CreateOGCTables";

// "Vexa" read as a big-endian 32-bit number.
constexpr std::int32_t application_id = 1449490529;

constexpr const char* geometry_columns_statement
    = "CREATE TABLE %I.%I (gcid               INTEGER PRIMARY KEY AUTOINCREMENT, f_table_name       CLOB NOT NULL, "
      "f_geometry_column  CLOB NOT NULL, geometry_type      INT32, coord_dimension    INT32, srid               "
      "INTEGER NOT NULL, spatial_index_type CLOB,CONSTRAINT gc_uk UNIQUE (f_table_name,f_geometry_column))";

// Another spatial metadata install in the schema: a body result, failure
// with its message when there is one.
int refuse_foreign_install(sqlite3_context* context, std::u16string_view schema)
{
    bool geometry_columns = false;
    bool spatial_ref_sys = false;
    bool history = false;
    const int rc = tables_exist(sqlite3_context_db_handle(context), schema, u"geometry_columns", geometry_columns,
        u"spatial_ref_sys", &spatial_ref_sys, u"spatialite_history", &history);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, ogc_tables_function, rc, 2);
    // Both core tables together count as a foreign install; the history table only chooses between
    // the two messages.
    if (geometry_columns && spatial_ref_sys) {
        set_error(context,
            history ? "Install of VEXA spatial type tables in a database where SpatiaLite has already "
                      "been installed is not allowed."
                    : "Spatial type (probably SpatiaLite or FDO) already installed in database.");
        return body_failure;
    }
    // At most one of the two core tables is present here. The first match is the one named:
    // geometry_columns with spatialite_history reports geometry_columns, and the history table is
    // named only when it stands alone.
    const char16_t* suspicious = geometry_columns ? u"geometry_columns"
        : spatial_ref_sys                         ? u"spatial_ref_sys"
        : history                                 ? u"spatialite_history"
                                                  : nullptr;
    if (suspicious == nullptr)
        return body_success;
    set_error16(context,
        "Suspicious table that may be part of an incompatible spatial type install %U found -- tables not created.",
        { suspicious });
    return body_failure;
}

int create_ogc_tables_body(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The function is registered for any number of arguments, so the count is checked here.
    if (argc >= 2) {
        set_error(context, "Too many arguments for CreateOGCTables");
        return body_failure;
    }
    sqlite3* db = sqlite3_context_db_handle(context);
    std::u16string schema = u"main";
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            set_error(context, "Invalid argument type for CreateOGCTables");
            return body_failure;
        }
        if (!value_text16(argv[0], schema))
            return body_out_of_memory;
        if (!schema_is_attached(db, schema)) {
            set_error16(context, "Unknown database %U for %s", { schema, ogc_tables_function });
            return body_failure;
        }
    }
    if (static_cast<Extension_context*>(sqlite3_user_data(context))->is_geopackage) {
        set_error(context, "Install of VEXA spatial type tables in a GeoPackage database is not allowed.");
        return body_failure;
    }
    // The function's own tables are looked up first; finding them is no error, it only makes the
    // loop below skip them.
    bool geometry_columns = false;
    bool references = false;
    bool interface = false;
    if (const int rc = tables_exist(db, schema, u"st_geometry_columns", geometry_columns,
            u"st_spatial_reference_systems", &references, u"st_vtspindex_interface", &interface))
        return sqlite_failure(context, ogc_tables_function, rc, 1);
    // body_success has to be zero for this test to let the install go on.
    if (const int rc = refuse_foreign_install(context, schema))
        return rc;
    // One object to create; step is the number handed to sqlite_failure, distinct from the 1 and 2
    // of the two table checks.
    struct Creation
    {
        bool exists;
        const char* format;
        const char16_t* name;
        int step;
    };
    const Creation creations[] = {
        { references, "CREATE VIRTUAL TABLE %I.%I USING VSRS()", u"st_spatial_reference_systems", 3 },
        { geometry_columns, geometry_columns_statement, u"st_geometry_columns", 6 },
        { interface, "CREATE VIRTUAL TABLE %I.%I USING VTSpindex()", u"st_vtspindex_interface", 7 },
    };
    int created = 0;
    std::u16string sql;
    // With only st_geometry_columns present the loop creates the other two and the answer is 2;
    // with all three present it is 0. A failure returns at once without dropping what was created
    // before it, which is left to the savepoint.
    for (const Creation& creation : creations) {
        if (creation.exists)
            continue;
        if (format_statement(sql, creation.format, { schema, creation.name }))
            return body_out_of_memory;
        if (const int rc = run_statement(db, sql); rc != SQLITE_OK)
            return sqlite_failure(context, ogc_tables_function, rc, creation.step);
        ++created;
    }
    if (format_statement(sql, "PRAGMA application_id = %d\n", { application_id }))
        return body_out_of_memory;
    // Only out of memory stops the install here.
    if (run_statement(db, sql) == SQLITE_NOMEM)
        return body_out_of_memory;
    sqlite3_result_int(context, created);
    return body_success;
}

} // namespace

void create_ogc_tables(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, create_ogc_tables_body, ogc_tables_function);
}

} // namespace Vexa_runtimecore::Geodatabase
