/*
 * Finds the coordinate grid and tolerances of an srid in one schema and keeps them in the
 * connection's srs_cache. A cached record is used while the schema's data version is unchanged;
 * otherwise all entries of that schema are dropped and the row is read again. Spatial-type files
 * store the grid in the row itself, while for GeoPackages it is derived through the geometry
 * library from the definition text or the srs_id.
 */
#include "geodatabase/sql/spatial_reference_lookup.h"

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/text16.h"

#include "common/errors/Exception.h"
#include "common/text/utf_text.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <sqlite3.h>

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The file's change counter of a schema: any commit to it, by this
// connection or another, gives a new value.
int data_version(sqlite3* db, std::u16string_view schema)
{
    // The file control call takes a UTF-8 name. An empty schema is read as main, and a failed call
    // gives 0, which is stored and compared like any other version.
    std::string name;
    Common::utf16_to_utf8(schema.empty() ? std::u16string_view(u"main") : schema, name);
    unsigned int version = 0;
    if (sqlite3_file_control(db, name.c_str(), SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return 0;
    return static_cast<int>(version);
}

// Drops the entries of a schema (its file changed since they were read).
void drop_schema(Extension_context& context, std::u16string_view schema)
{
    // Erasing an entry frees its record, so pointers handed out earlier for this schema are no
    // longer valid afterwards.
    auto& cache = context.srs_cache;
    cache.erase(std::remove_if(cache.begin(), cache.end(),
                    [schema](const Srs_cache_entry& entry) { return equal_without_case(entry.schema, schema); }),
        cache.end());
}

// The code of the coordinate system a definition text names, or 0.
int definition_code(const unsigned char* definition)
{
    // A NULL column arrives as a null pointer, which must not reach the std::string constructor.
    if (definition == nullptr || *definition == '\0')
        return 0;
    try {
        const auto reference
            = Geometry::Spatial_reference::create_from_wkt(std::string(reinterpret_cast<const char*>(definition)));
        return reference ? reference->get_wkid() : 0;
    } catch (const Common::Exception&) {
        return 0;
    }
}

// Sets every grid and tolerance field but leaves object_flags as it was.
void set_undefined_grid(Spatial_reference_record& record)
{
    record.false_x = record.false_y = -45035996.0495;
    record.xy_units = 10000000;
    record.false_z = record.false_m = -100000;
    record.z_units = record.m_units = 10000;
    record.xy_tolerance = 0.000001;
    record.z_tolerance = record.m_tolerance = 0.001;
}

} // namespace

// Returns 0 or an engine code, not an SQLite code. All writes to the record come after the last
// failure return, so a failed call leaves it unchanged.
int fill_reference_units(int code, Spatial_reference_record& record)
{
    // The srid stands in for a missing code and must be set before the call: code 0 with srid 4326
    // looks up 4326.
    if (code <= 0)
        code = record.srid;
    std::shared_ptr<Geometry::Spatial_reference> reference;
    try {
        reference = Geometry::Spatial_reference::create_from_wkid(code);
    } catch (const Common::Exception&) {
        return engine_spatial_reference_not_found;
    }
    // The cast gives null for a null reference as well as for another implementation type, so one
    // test covers both.
    const auto* impl = dynamic_cast<const Geometry::Spatial_reference_impl*>(reference.get());
    if (impl == nullptr)
        return engine_spatial_reference_not_found;
    const Geometry::Spatial_reference_precision grid = impl->get_precision();
    record.false_x = grid.falsex;
    record.false_y = grid.falsey;
    record.xy_units = grid.xyunits;
    record.false_z = grid.falsez;
    record.z_units = grid.zunits;
    record.false_m = grid.falsem;
    record.m_units = grid.munits;
    record.xy_tolerance = grid.xy_tolerance;
    record.z_tolerance = grid.z_tolerance;
    record.m_tolerance = grid.m_tolerance;
    record.object_flags = 0x90080;
    return 0;
}

// The caller must check both answers: the return value for SQLite failures, then status for an
// unknown srid. record is set only when both are 0, and stays owned by the cache.
int lookup_spatial_reference(sqlite3* db, Extension_context& context, std::u16string_view schema, std::int32_t srid,
    const Spatial_reference_record*& record, int& status)
{
    record = nullptr;
    status = 0;
    // Read before the row, so a commit between the two leaves the entry with the older version and
    // the next lookup reads it again.
    const int version = data_version(db, schema);
    for (const Srs_cache_entry& entry : context.srs_cache) {
        if (entry.record->srid == srid && equal_without_case(entry.schema, schema)) {
            if (entry.data_version == version) {
                record = entry.record.get();
                return SQLITE_OK;
            }
            drop_schema(context, schema);
            // Needed at once: drop_schema has just erased elements of the vector this loop walks,
            // so neither entry nor the loop's iterator may be used again.
            break;
        }
    }
    std::u16string sql;
    const char* format = context.is_geopackage
        ? (schema.empty() ? "SELECT definition,organization_coordsys_id,organization FROM gpkg_spatial_ref_sys "
                            "WHERE srs_id = ?"
                          : "SELECT definition,organization_coordsys_id,organization FROM %I.gpkg_spatial_ref_sys "
                            "WHERE srs_id = ?")
        : (schema.empty() ? "SELECT falsex,falsey,xyunits,falsez,zunits,falsem,munits,object_flags,srtext FROM "
                            "st_spatial_reference_systems WHERE srid = ?"
                          : "SELECT falsex,falsey,xyunits,falsez,zunits,falsem,munits,object_flags,srtext FROM "
                            "%I.st_spatial_reference_systems WHERE srid = ?");
    if (schema.empty() ? format_statement(sql, format, {}) : format_statement(sql, format, { schema }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement.get(), 1, srid);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    // An unknown srid is a success for SQLite and is told through status. It is not cached, so the
    // next call queries again.
    if (rc == SQLITE_DONE) {
        status = engine_spatial_reference_not_found;
        return SQLITE_OK;
    }
    if (rc != SQLITE_ROW)
        return rc;
    auto made = std::make_unique<Spatial_reference_record>();
    // Has to be set before fill_reference_units, which falls back on it.
    made->srid = srid;
    sqlite3_stmt* row = statement.get();
    if (context.is_geopackage) {
        // A definition the engine cannot read gives the units of the srs_id;
        // an srs_id the geometry library does not know either (GeoPackages'
        // undefined systems -1 and 0 among them) the undefined grid, which
        // blobs of double coordinates never need.
        if (fill_reference_units(definition_code(sqlite3_column_text(row, 0)), *made) != 0)
            set_undefined_grid(*made);
    } else {
        // Listed in the order of the SELECT's columns, so index 4 reads zunits into z_units and
        // index 5 falsem into false_m. Changing one order means changing the other.
        double* const grid[] = { &made->false_x, &made->false_y, &made->xy_units, &made->false_z, &made->z_units,
            &made->false_m, &made->m_units };
        for (int i = 0; i < 7; ++i)
            *grid[i] = sqlite3_column_double(row, i);
        made->object_flags = sqlite3_column_int(row, 7);
    }
    // Taken before the move. The record is on the heap, so the pointer stays good even when the
    // vector grows and moves its entries.
    record = made.get();
    context.srs_cache.push_back({ std::move(made), std::u16string(schema), version });
    return SQLITE_OK;
}

} // namespace Vexa_runtimecore::Geodatabase
