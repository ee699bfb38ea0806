#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The SQL functions that inspect one geometry blob of the connection's
// format, each with the Extension_context as user data: ST_IsEmpty (1 or 0),
// ST_SRID, ST_GeometryType ("ST_POINT" … "UNKNOWN"), ST_MinX, ST_MaxX,
// ST_MinY, ST_MaxY (NULL for an empty geometry); on GeoPackage connections
// CheckGpkgGeometry (NULL, or the text of what is wrong) and
// DumpGpkgGeometry (the listing of dump_gpkg_geometry). NULL gives NULL.
// ST_IsValid answers 1 or 0 for the structure of a blob and never fails:
// NULL is valid, any other non-blob value is not.
void st_is_valid(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_is_empty(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_srid(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_geometry_type(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_min_x(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_max_x(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_min_y(sqlite3_context* context, int argc, sqlite3_value** argv);
void st_max_y(sqlite3_context* context, int argc, sqlite3_value** argv);
void check_gpkg_geometry(sqlite3_context* context, int argc, sqlite3_value** argv);
void dump_gpkg_geometry_function(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
