#include "geodatabase/sql/register_spatial_sql_extension.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Next_RowID.h"
#include "geodatabase/sql/add_geometry_column.h"
#include "geodatabase/sql/authorizer_functions.h"
#include "geodatabase/sql/check_gpkg_metadata.h"
#include "geodatabase/sql/create_gpkg_tables.h"
#include "geodatabase/sql/enter_gpkg_contents.h"
#include "geodatabase/sql/geodatabase_type_function.h"
#include "geodatabase/sql/geometry_blob_functions.h"
#include "geodatabase/sql/geometry_metadata_functions.h"
#include "geodatabase/sql/gpkg_is_assignable.h"
#include "geodatabase/sql/index_entry_functions.h"
#include "geodatabase/sql/next_global_id.h"
#include "geodatabase/sql/numeric_functions.h"
#include "geodatabase/sql/ogc_tables_function.h"
#include "geodatabase/sql/rename_geometry_table.h"
#include "geodatabase/sql/spatial_index_functions.h"
#include "geodatabase/sql/spindex_modules.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"
#include "geodatabase/sql/vsrs_module.h"

#include <sqlite3.h>

#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// How far a file's own schema (its views and triggers) may reach a function.
enum class Reach {
    // Only from the application's own statements: the functions that change
    // schemas or expose the connection's state.
    direct_only,
    // Also from an untrusted file's views and triggers: functions with no
    // side effects that GDAL's and the engine's triggers call.
    innocuous,
    // Neither mark: usable where the schema is trusted only.
    plain
};

// The connections a function is registered on.
enum class Layouts { both, geopackage };

struct Spatial_function
{
    const char* name;
    int arguments;
    bool deterministic;
    Reach reach;
    Layouts layouts;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

// In registration order, after GetAuthorizerInfo.
constexpr Spatial_function spatial_functions[] = {
    // Its answer changes with each call: never deterministic.
    { "ActualMainIsReadOnly", 0, false, Reach::direct_only, Layouts::both, actual_main_is_read_only },
    { "CreateOGCTables", -1, false, Reach::direct_only, Layouts::both, create_ogc_tables },
    { "CreateGpkgTables", -1, false, Reach::direct_only, Layouts::both, create_gpkg_tables },
    { "AddGeometryColumn", -1, false, Reach::direct_only, Layouts::both, add_geometry_column },
    { "DropGeometryMetadata", 2, false, Reach::direct_only, Layouts::both, drop_geometry_metadata },
    { "RenameGeometryTable", 3, false, Reach::direct_only, Layouts::both, rename_geometry_table },
    { "CreateSpatialIndex", 4, false, Reach::direct_only, Layouts::both, create_spatial_index },
    { "RebuildSpatialIndex", 3, false, Reach::direct_only, Layouts::both, rebuild_spatial_index },
    { "RebuildAllSpatialIndexes", -1, false, Reach::direct_only, Layouts::both, rebuild_all_spatial_indexes },
    { "DropSpatialIndex", 3, false, Reach::direct_only, Layouts::both, drop_spatial_index },
    // Called by the index triggers a file brings along; they write only the
    // index table the trigger names.
    { "InsertIndexEntry", 4, false, Reach::innocuous, Layouts::both, insert_index_entry },
    { "UpdateIndexEntry", 4, false, Reach::innocuous, Layouts::both, update_index_entry },
    { "UpdateIndexEntry", 5, false, Reach::innocuous, Layouts::both, update_index_entry },
    // Editable views' insert triggers call it for each new row.
    { "Next_GlobalID", 0, false, Reach::innocuous, Layouts::both, next_global_id },
    // Its answer depends on the tables the file holds.
    { "GeoDatabaseType", -1, false, Reach::innocuous, Layouts::both, geodatabase_type },
    { "EnterGpkgContents", -1, false, Reach::direct_only, Layouts::geopackage, enter_gpkg_contents },
    { "CheckGpkgMetadata", -1, false, Reach::plain, Layouts::geopackage, check_gpkg_metadata },
    { "GPKG_IsAssignable", 2, true, Reach::innocuous, Layouts::geopackage, gpkg_is_assignable },
    { "DumpGpkgGeometry", 1, true, Reach::plain, Layouts::geopackage, dump_gpkg_geometry_function },
    // Its answer depends on the spatial references stored in the file.
    { "CheckGpkgGeometry", 1, false, Reach::plain, Layouts::geopackage, check_gpkg_geometry },
    { "ST_IsValid", 1, true, Reach::innocuous, Layouts::both, st_is_valid },
    { "ApproxEq", 2, true, Reach::innocuous, Layouts::both, approx_eq },
    { "ST_IsEmpty", 1, true, Reach::innocuous, Layouts::both, st_is_empty },
    { "ST_SRID", 1, true, Reach::innocuous, Layouts::both, st_srid },
    { "ST_GeometryType", 1, true, Reach::innocuous, Layouts::both, st_geometry_type },
    { "ST_MinX", 1, true, Reach::innocuous, Layouts::both, st_min_x },
    { "ST_MaxX", 1, true, Reach::innocuous, Layouts::both, st_max_x },
    { "ST_MinY", 1, true, Reach::innocuous, Layouts::both, st_min_y },
    { "ST_MaxY", 1, true, Reach::innocuous, Layouts::both, st_max_y },
};

struct Spatial_aggregate
{
    const char* name;
    void (*step)(sqlite3_context*, int, sqlite3_value**);
    void (*final)(sqlite3_context*);
};

constexpr Spatial_aggregate spatial_aggregates[] = {
    { "stddev", stddev_step, stddev_samp_final },
    { "stddev_samp", stddev_step, stddev_samp_final },
    { "stddev_pop", stddev_step, stddev_pop_final },
    { "var", stddev_step, variance_samp_final },
};

int function_flags(const Spatial_function& function)
{
    int flags = SQLITE_ANY;
    if (function.deterministic)
        flags |= SQLITE_DETERMINISTIC;
    if (function.reach == Reach::direct_only)
        flags |= SQLITE_DIRECTONLY;
    else if (function.reach == Reach::innocuous)
        flags |= SQLITE_INNOCUOUS;
    return flags;
}

// The contexts of the open connections, for their owners to reach: SQLite
// hands a function's user data only to the function. Never destroyed, since
// a connection may close while the process exits.
struct Context_registry
{
    std::mutex mutex;
    std::unordered_map<sqlite3*, Extension_context*> contexts;
};

Context_registry& context_registry()
{
    static Context_registry& registry = *new Context_registry;
    return registry;
}

void destroy_extension_context(void* context)
{
    auto* extension = static_cast<Extension_context*>(context);
    if (extension->connection != nullptr) {
        Context_registry& registry = context_registry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        const auto found = registry.contexts.find(extension->connection);
        if (found != registry.contexts.end() && found->second == extension)
            registry.contexts.erase(found);
    }
    delete extension;
}

// The geometry-type column of gpkg_geometry_columns: the last column whose
// name begins with "geometry_type" (without case). A name longer than the
// context holds is logged and passed over.
int find_geometry_type_column(sqlite3* db, Extension_context& context)
{
    Statement statement;
    int rc = statement.prepare(db, u"pragma table_info(gpkg_geometry_columns)");
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        if (name == nullptr)
            return SQLITE_NOMEM;
        const std::string column(name);
        if (column.size() < 13 || sqlite3_strnicmp(column.c_str(), "geometry_type", 13) != 0)
            continue;
        if (column.size() > Extension_context::geometry_type_column_capacity) {
            sqlite3_log(
                SQLITE_WARNING, "gpkg_geometry_columns: column %s is too long a geometry type column", column.c_str());
            continue;
        }
        context.geometry_type_column = column;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A function that fails to register is missing; the connection still opens.
void register_functions(sqlite3* db, Extension_context* context, Layouts layouts)
{
    for (const Spatial_function& function : spatial_functions)
        if (function.layouts == layouts)
            sqlite3_create_function_v2(db, function.name, function.arguments, function_flags(function), context,
                function.body, nullptr, nullptr, nullptr);
}

} // namespace

int register_spatial_sql_extension(sqlite3* db, char** error_message, const sqlite3_api_routines*)
{
    if (error_message != nullptr)
        *error_message = nullptr;
    auto* context = new (std::nothrow) Extension_context;
    if (context == nullptr)
        return SQLITE_NOMEM;
    sqlite3_busy_timeout(db, 2000);
    // The schema stays trusted: the R*Tree module of SQLite 3.40 is not
    // innocuous, so an untrusted schema refuses every index trigger (GDAL's
    // and the engine's alike). What a file from outside must not reach is
    // registered direct-only below.
    int rc = tables_exist(db, u"main", u"gpkg_contents", context->is_geopackage);
    if (rc != SQLITE_OK) {
        if (error_message != nullptr)
            *error_message = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        delete context;
        return rc;
    }
    context->host_little_endian = true;
    if (context->is_geopackage && (rc = find_geometry_type_column(db, *context)) != SQLITE_OK) {
        delete context;
        return rc;
    }
    // From here on the context belongs to GetAuthorizerInfo's registration,
    // which frees it with the connection (or at once when it fails).
    rc = sqlite3_create_function_v2(db, "GetAuthorizerInfo", 1, SQLITE_ANY | SQLITE_DIRECTONLY, context,
        get_authorizer_info, nullptr, nullptr, destroy_extension_context);
    if (rc != SQLITE_OK)
        return rc;
    {
        Context_registry& registry = context_registry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        // Without room in the registry the context only stays out of its
        // owner's reach.
        try {
            registry.contexts[db] = context;
            context->connection = db;
        } catch (const std::bad_alloc&) { }
    }
    // Row ids for the editable views' insert triggers; a connection's
    // Sqlite_database registers it again with its statement cache.
    register_next_rowid(db);
    // A module that fails to register is missing like a function.
    register_vsrs_module(db, context);
    if (!context->is_geopackage)
        register_vtspindex_module(db, context);
    register_functions(db, context, Layouts::both);
    if (context->is_geopackage)
        register_geopackage_functions(db, context);
    for (const Spatial_aggregate& aggregate : spatial_aggregates)
        sqlite3_create_function_v2(db, aggregate.name, 1, SQLITE_ANY | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
            nullptr, aggregate.step, aggregate.final, nullptr);
    return SQLITE_OK;
}

void register_geopackage_functions(sqlite3* db, Extension_context* context)
{
    install_gpvtspindex(db, context);
    register_functions(db, context, Layouts::geopackage);
}

Extension_context* extension_context_of(sqlite3* db)
{
    Context_registry& registry = context_registry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.contexts.find(db);
    return found == registry.contexts.end() ? nullptr : found->second;
}

} // namespace Vexa_runtimecore::Geodatabase
