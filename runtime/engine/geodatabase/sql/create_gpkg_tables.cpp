/*
 * Adds the missing GeoPackage metadata tables to a schema and switches the connection over to
 * GeoPackage. The body runs through run_in_savepoint and works in order: read the arguments, look
 * up the ten tables, refuse a schema with another spatial install, create what is missing, stamp
 * the application id, register the functions. The lookup result in Present_tables drives both the
 * early exit and the choice of statements. Body results pass up unchanged, while the lookup
 * returns a plain SQLite code that the caller converts with sqlite_failure.
 */
#include "geodatabase/sql/create_gpkg_tables.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/gpkg_reference_rows.h"
#include "geodatabase/sql/gpkg_table_statements.h"
#include "geodatabase/sql/register_spatial_sql_extension.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* create_gpkg_tables_function = "CreateGpkgTables";
// "GP10".
constexpr std::int32_t geopackage_application_id = 1196437808;
// Step numbers go to sqlite_failure with the error code. Step 1 is shared by the ten-table lookup
// and the first lookup of check_other_installs; a failed creation reports the step stored in its
// statement instead.
constexpr int gpkg_lookup_step = 1;
constexpr int gpkg_install_lookup_step = 2;
constexpr int gpkg_reference_rows_step = 4;

// The ten tables, in the four lookups that find them.
constexpr const char16_t* gpkg_tables[4][3] = {
    { u"gpkg_geometry_columns", u"gpkg_spatial_ref_sys", u"gpkg_contents" },
    { u"gpkg_extensions", u"gpkg_data_columns", u"gpkg_metadata" },
    { u"gpkg_metadata_reference", u"gpkg_tile_matrix", u"gpkg_tile_matrix_set" },
    { u"gpkg_data_column_constraints", nullptr, nullptr },
};

// names and found run in parallel, and count is the number of filled slots. Ten slots fit the ten
// names of gpkg_tables, so an eleventh name there needs larger arrays.
struct Present_tables
{
    std::u16string names[10];
    bool found[10] = {};
    int count = 0;

    // A name that was never looked up reads as missing, so create_missing_tables would try to
    // create it.
    bool has(std::u16string_view table) const
    {
        for (int i = 0; i < count; ++i)
            if (names[i] == table)
                return found[i];
        return false;
    }
};

// The three names of one lookup; 0 or the SQLite code.
int look_up(sqlite3* db, std::u16string_view schema, const char16_t* const (&names)[3], bool (&found)[3])
{
    // An unused slot is passed as an empty name with a null flag. In the last lookup only the
    // first name is real, so the caller's found[1] and found[2] stay false.
    const auto view = [](const char16_t* name) { return name == nullptr ? std::u16string_view() : name; };
    return tables_exist(db, schema, view(names[0]), found[0], view(names[1]), names[1] ? &found[1] : nullptr,
        view(names[2]), names[2] ? &found[2] : nullptr);
}

int find_gpkg_tables(sqlite3* db, std::u16string_view schema, Present_tables& present)
{
    for (const auto& lookup : gpkg_tables) {
        bool found[3] = {};
        if (const int rc = look_up(db, schema, lookup, found))
            return rc;
        for (int i = 0; i < 3 && lookup[i] != nullptr; ++i) {
            present.names[present.count] = lookup[i];
            present.found[present.count++] = found[i];
        }
    }
    return SQLITE_OK;
}

// The set argument, without case; false for another name.
bool reference_set_of(std::string_view name, Gpkg_reference_set& set)
{
    constexpr struct
    {
        const char* name;
        Gpkg_reference_set set;
    } sets[] = { { "required", Gpkg_reference_set::required }, { "epsg", Gpkg_reference_set::epsg },
        { "all", Gpkg_reference_set::all } };
    for (const auto& candidate : sets) {
        // Lengths are compared first because sqlite3_strnicmp looks at no more than name.size()
        // characters: without that, "a" would match "all" and an empty name would match
        // "required".
        if (name.size() == std::char_traits<char>::length(candidate.name)
            && sqlite3_strnicmp(name.data(), candidate.name, static_cast<int>(name.size())) == 0) {
            set = candidate.set;
            return true;
        }
    }
    return false;
}

// Refuses a schema that already holds another spatial install; a body
// result (0 to go on).
int check_other_installs(sqlite3_context* context, std::u16string_view schema, bool contents_missing)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    bool st_columns = false;
    bool st_references = false;
    bool st_index = false;
    if (const int rc = tables_exist(db, schema, u"st_geometry_columns", st_columns, u"st_spatial_reference_systems",
            &st_references, u"st_vtspindex_interface", &st_index))
        return sqlite_failure(context, create_gpkg_tables_function, rc, gpkg_lookup_step);
    // All three tables mean a complete install, one or two a partial one; either way the call is
    // refused.
    if (st_columns && st_references && st_index) {
        set_error(context,
            "Install of GeoPackage tables in a database where the Vexa Spatial Type has already been installed is "
            "not supported.");
        return body_failure;
    }
    if (st_columns || st_references || st_index) {
        // Two blanks before "Please": the text as published.
        set_error(context,
            "This database contains a partial Vexa Spatial Type install or something similar.  Please clean up "
            "before attempting to install GeoPackage.");
        return body_failure;
    }
    // A schema that already has gpkg_contents skips the search for foreign tables; it is taken as
    // a GeoPackage to be completed.
    if (!contents_missing)
        return body_success;
    bool columns = false;
    bool references = false;
    bool history = false;
    if (const int rc = tables_exist(
            db, schema, u"geometry_columns", columns, u"spatial_ref_sys", &references, u"spatialite_history", &history))
        return sqlite_failure(context, create_gpkg_tables_function, rc, gpkg_install_lookup_step);
    if (columns && references) {
        set_error(context,
            history ? "Install of GeoPackage tables in a database where SpatiaLite has already been installed is not "
                      "supported."
                    : "Spatial type (probably SpatiaLite or FDO) already installed in database.");
        return body_failure;
    }
    if (columns || references || history) {
        // At most one of columns and references is set here, as the pair was refused above. The
        // first hit is named: with spatial_ref_sys and spatialite_history both present, the
        // message names spatial_ref_sys.
        const char16_t* suspicious = columns ? u"geometry_columns"
            : references                     ? u"spatial_ref_sys"
                                             : u"spatialite_history";
        set_error16(context,
            "Suspicious table that may be part of an incompatible spatial type install %U found -- "
            "tables not created.",
            { suspicious });
        return body_failure;
    }
    return body_success;
}

// Creates the missing tables with their triggers; a body result.
int create_missing_tables(sqlite3_context* context, std::u16string_view schema, const Present_tables& present,
    Gpkg_reference_set set, int& created)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    Extension_context& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    std::size_t count = 0;
    const Gpkg_table_statement* statements = gpkg_table_statements(count);
    bool creating = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Gpkg_table_statement& statement = statements[i];
        // creating is decided at a table statement and holds for the statements after it, up to
        // the next table. The statement list must therefore put a table before its own triggers;
        // if gpkg_contents exists, its triggers are skipped with it.
        if (statement.kind == Gpkg_object::table)
            creating = !present.has(statement.table);
        if (!creating)
            continue;
        std::u16string sql;
        if (format_gpkg_table_statement(statement, schema, sql) != 0)
            return body_out_of_memory;
        if (const int rc = run_statement(db, sql))
            return sqlite_failure(context, create_gpkg_tables_function, rc, statement.step);
        if (statement.kind != Gpkg_object::table)
            continue;
        ++created;
        const std::u16string_view table = statement.table;
        // Reference rows go only into a table created by this call; an existing
        // gpkg_spatial_ref_sys keeps its rows and the set argument has no effect.
        if (table == u"gpkg_spatial_ref_sys") {
            if (const int rc = insert_gpkg_reference_rows(db, schema, set))
                return sqlite_failure(context, create_gpkg_tables_function, rc, gpkg_reference_rows_step);
        } else if (table == u"gpkg_geometry_columns") {
            extension.geometry_type_column = "geometry_type_name";
        }
    }
    return body_success;
}

int create_gpkg_tables_body(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc > 2) {
        set_error(context, "Too many arguments for CreateGpkgTables");
        return body_failure;
    }
    std::u16string schema = u"main";
    if (argc >= 1 && sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
            set_error(context, "Invalid argument 1 for CreateGpkgTables");
            return body_failure;
        }
        if (!value_text16(argv[0], schema))
            return body_out_of_memory;
    }
    Gpkg_reference_set set = Gpkg_reference_set::required;
    if (argc == 2) {
        if (sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
            set_error(context, "Invalid argument 2 for CreateGpkgTables");
            return body_failure;
        }
        // sqlite3_value_text comes before sqlite3_value_bytes, since a conversion to UTF-8 can
        // change the byte length. The type is already known to be text, so null here means memory
        // ran out.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        if (text == nullptr)
            return body_out_of_memory;
        const std::string name(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[1])));
        if (!reference_set_of(name, set)) {
            set_error(context, "'" + name + "' is not a legal argument value for CreateGpkgTables");
            return body_failure;
        }
    }

    sqlite3* db = sqlite3_context_db_handle(context);
    Present_tables present;
    if (const int rc = find_gpkg_tables(db, schema, present))
        return sqlite_failure(context, create_gpkg_tables_function, rc, gpkg_lookup_step);
    // Runs even when all ten tables exist, so a schema that also holds spatial-type tables gets an
    // error rather than 0.
    if (const int rc = check_other_installs(context, schema, !present.has(u"gpkg_contents")))
        return rc;
    bool all_present = true;
    for (int i = 0; i < present.count; ++i)
        all_present = all_present && present.found[i];
    // With nothing to create, the call answers 0 and ends before the application id and the
    // function registration.
    if (all_present) {
        sqlite3_result_int(context, 0);
        return body_success;
    }
    int created = 0;
    if (const int rc = create_missing_tables(context, schema, present, set, created))
        return rc;
    // The schema's own header, not main's.
    std::u16string stamp;
    if (format_statement(stamp, "PRAGMA %I.application_id = %d\n", { schema, geopackage_application_id }) != 0)
        return body_out_of_memory;
    if (run_statement(db, stamp) == SQLITE_NOMEM)
        return body_out_of_memory;
    auto* extension = static_cast<Extension_context*>(sqlite3_user_data(context));
    // The flag limits the registration to once per context; later calls skip this block.
    if (!extension->is_geopackage) {
        extension->is_geopackage = true;
        register_geopackage_functions(db, extension);
    }
    sqlite3_result_int(context, created);
    return body_success;
}

} // namespace

void create_gpkg_tables(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, create_gpkg_tables_body, create_gpkg_tables_function);
}

} // namespace Vexa_runtimecore::Geodatabase
