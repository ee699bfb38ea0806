/*
 * Fills gpkg_spatial_ref_sys with its starting rows through SQLite. The required set gets the two
 * undefined systems and WGS 84; the other sets get the engine's built-in systems, limited to EPSG
 * ones if asked, followed by the undefined rows. Built-in systems go one by one from the
 * projection factory through a single prepared insert. The first SQLite error ends the work and is
 * returned; rows inserted before it are not undone here, so that is left to the caller.
 */
#include "geodatabase/sql/gpkg_reference_rows.h"

#include "geodatabase/sql/builtin_systems.h"
#include "geodatabase/sql/engine_objects.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/text16.h"

#include "projection/core/pe_object.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_factory_record.h"
#include "projection/database/pe_object_code.h"
#include "projection/objects/pe_object_ops.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Used as the factory code, the srs_id and the organization's code alike.
constexpr std::int32_t wgs84_code = 4326;

// These rows have fixed text, so they are run as plain statements and need no factory object. They
// leave out description, which stays null.
int insert_undefined_rows(sqlite3* db, std::u16string_view schema)
{
    constexpr const char* rows[] = {
        "INSERT INTO %I.%U (srs_name,srs_id,organization,organization_coordsys_id,definition) VALUES ('Undefined "
        "Cartesian',-1,'NONE',-1,'undefined')",
        "INSERT INTO %I.%U (srs_name,srs_id,organization,organization_coordsys_id,definition) VALUES ('Undefined "
        "Geographic',0,'NONE',0,'undefined')",
    };
    for (const char* row : rows) {
        std::u16string sql;
        if (format_statement(sql, row, { schema, u"gpkg_spatial_ref_sys" }) != 0)
            return SQLITE_NOMEM;
        if (const int rc = run_statement(db, sql))
            return rc;
    }
    return SQLITE_OK;
}

// The engine's descriptive text of a system, empty when it has none.
std::string description_of(int object_type, int code)
{
    pe_factory_record record;
    // The lookup needs type and code together, as the key is the pair.
    const int key[2] = { object_type, code };
    if (pe_factory_find_by_key(PE_TYPE_DESCRIPTION, key, &record) == 0)
        return {};
    std::string text;
    Common::utf16_to_utf8(std::u16string_view(record.body.description), text);
    return text;
}

// The one prepared insert of the engine's systems, reset after each row.
class System_rows
{
public:
    // Must succeed before the first insert call. The schema and table names go into the SQL text
    // because SQLite cannot bind identifiers as parameters; the row values are bound.
    int prepare(sqlite3* db, std::u16string_view schema)
    {
        std::u16string sql;
        if (format_statement(sql,
                "INSERT INTO %I.%U (srs_name,srs_id,organization,organization_coordsys_id,definition,description) "
                "VALUES (?,?,?,?,?,?)",
                { schema, u"gpkg_spatial_ref_sys" })
            != 0)
            return SQLITE_NOMEM;
        return insert_.prepare(db, sql);
    }

    // Inserts the system as srs_id; systems the factory did not serve, and
    // in the EPSG set those of another authority, are passed over.
    int insert(int object_type, int code, pe_object* system, int organization_code, bool epsg_only)
    {
        // Passing over a system returns SQLITE_OK, so the caller's loop carries on and only real
        // SQLite errors stop it.
        if (system == nullptr || (pe_object_status(system) & PE_STATUS_CODE) == 0)
            return SQLITE_OK;
        const std::string authority = authority_name_of(system);
        if (epsg_only && sqlite3_stricmp(authority.c_str(), "EPSG") != 0)
            return SQLITE_OK;
        std::string definition;
        if (!well_known_text_of(system, definition))
            return SQLITE_OK;
        const std::string name = coordsys_name_of(system);
        const std::string description = description_of(object_type, code);
        sqlite3_stmt* statement = insert_.get();
        // SQLITE_STATIC makes SQLite keep the pointers without copying, so the strings must stay
        // alive and unchanged until the step is done. Each later bind runs only if the one before
        // it worked, which keeps the first error.
        int rc = sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 2, code);
        // The parameter numbers follow the column order in the prepared SQL; a change there must
        // be matched here.
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(statement, 3, authority.c_str(), static_cast<int>(authority.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_int(statement, 4, organization_code);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(
                statement, 5, definition.c_str(), static_cast<int>(definition.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = description.empty() ? sqlite3_bind_null(statement, 6)
                                     : sqlite3_bind_text(statement, 6, description.c_str(),
                                         static_cast<int>(description.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            rc = rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
        }
        // Runs after failures too, so the statement is ready for the next row. The reset's own
        // result is dropped because rc already holds the error, and clearing the bindings removes
        // pointers to strings that end with this call.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc;
    }

private:
    Statement insert_;
};

int insert_builtin_systems(sqlite3* db, std::u16string_view schema, bool epsg_only)
{
    std::vector<Builtin_system_entry> entries;
    list_builtin_systems(builtin_geographic, entries);
    list_builtin_systems(builtin_projected, entries);
    // Merges both lists into one order for insertion; being stable, the sort leaves entries that
    // compare equal in the order they were listed.
    std::stable_sort(entries.begin(), entries.end(), compare_builtin_codes);
    System_rows rows;
    if (const int rc = rows.prepare(db, schema))
        return rc;
    for (const Builtin_system_entry& entry : entries) {
        pe_err error;
        const Engine_object system(pe_factory_by_type_errext(entry.object_type, entry.code, &error));
        // A code for which the factory gives no object is skipped instead of ending the load.
        if (system == nullptr)
            continue;
        // The srs_id is the code from the list, while organization_coordsys_id is the code the
        // object itself reports, so the two are passed separately.
        if (const int rc
            = rows.insert(entry.object_type, entry.code, system.get(), pe_object_get_code(system.get()), epsg_only))
            return rc;
    }
    return insert_undefined_rows(db, schema);
}

} // namespace

int insert_gpkg_reference_rows(sqlite3* db, std::u16string_view schema, Gpkg_reference_set set)
{
    // Both larger sets share one path and differ only in the authority filter. That path adds the
    // undefined rows itself, so returning here avoids inserting them twice.
    if (set != Gpkg_reference_set::required)
        return insert_builtin_systems(db, schema, set == Gpkg_reference_set::epsg);
    if (const int rc = insert_undefined_rows(db, schema))
        return rc;
    System_rows rows;
    if (const int rc = rows.prepare(db, schema))
        return rc;
    pe_err error;
    const Engine_object system(pe_factory_by_type_errext(PE_TYPE_GEOGCS, wgs84_code, &error));
    // The filter is off, so this row does not depend on the authority name.
    return rows.insert(builtin_geographic, wgs84_code, system.get(), wgs84_code, false);
}

} // namespace Vexa_runtimecore::Geodatabase
