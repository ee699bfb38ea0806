/*
 * Names the kind of spatial database a schema holds by looking for marker tables. One probe covers
 * three kinds, and the GeoPackage table is probed only when none of those is present. A failed
 * probe ends the call with an error that carries its step number, 1 or 2.
 */
#include "geodatabase/sql/geodatabase_type_function.h"

#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

void report_type_failure(sqlite3_context* context, sqlite3* db, int rc, int step)
{
    if (rc == SQLITE_NOMEM) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // Formatted before any other call on the connection can replace its error message.
    char* text = sqlite3_mprintf("GeoDatabaseType failed with SQLite error %d:'%s':[%d]", rc, sqlite3_errmsg(db), step);
    if (text == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    // SQLite copies the message, so the buffer can be freed right after.
    sqlite3_result_error(context, text, -1);
    sqlite3_free(text);
}

} // namespace

void geodatabase_type(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc > 1) {
        sqlite3_result_error(context, "Too many arguments for GeoDatabaseType", -1);
        return;
    }
    std::u16string schema = u"main";
    // The count is tested first because argv has no element without an argument; NULL keeps the
    // default schema.
    if (argc == 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            sqlite3_result_error(context, "Invalid argument type for GeoDatabaseType", -1);
            return;
        }
        if (!value_text16(argv[0], schema)) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    sqlite3* db = sqlite3_context_db_handle(context);
    bool spatialite = false;
    bool geodatabase = false;
    bool spatial_type = false;
    int rc = tables_exist(db, schema, u"spatialite_history", spatialite, u"GDB_TableRegistry", &geodatabase,
        u"st_vtspindex_interface", &spatial_type);
    if (rc != 0) {
        report_type_failure(context, db, rc, 1);
        return;
    }
    // The first true flag wins, so a schema holding both spatialite_history and GDB_TableRegistry
    // is reported as SpatiaLite.
    const char* kind = spatialite ? "SpatiaLite"
        : geodatabase             ? "VexaGeoDatabase"
        : spatial_type            ? "VexaSpatialType"
                                  : nullptr;
    if (kind == nullptr) {
        bool geopackage = false;
        rc = tables_exist(db, schema, u"gpkg_contents", geopackage);
        if (rc != 0) {
            report_type_failure(context, db, rc, 2);
            return;
        }
        kind = geopackage ? "GeoPackage" : "None";
    }
    // Each possible kind is a string literal that outlives the call, so SQLite need not copy it.
    sqlite3_result_text(context, kind, -1, SQLITE_STATIC);
}

} // namespace Vexa_runtimecore::Geodatabase
