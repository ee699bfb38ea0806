#pragma once

struct sqlite3;
struct sqlite3_api_routines;

namespace Vexa_runtimecore::Geodatabase {

struct Extension_context;

// The spatial SQL extension's entry point, with the signature of an SQLite
// extension entry, handed to sqlite3_auto_extension once by
// initialize_geodatabase: gives the connection its Extension_context (freed
// when the connection closes), a 2000 ms busy timeout and the spatial SQL
// functions, those of GeoPackages only when the main database holds
// gpkg_contents. Functions that change schemas or expose the connection are
// direct-only (no view or trigger of a file reaches them); those that
// triggers call are innocuous. Answers an SQLite result code; a failure of
// the GeoPackage probe copies the connection's message into error_message.
// SQLite is called directly; routines is not used.
int register_spatial_sql_extension(sqlite3* db, char** error_message, const sqlite3_api_routines* routines);

// Makes a connection a GeoPackage connection once its file became one:
// the GPVTSpIndex module with its temp table and the GeoPackage-only
// functions. Whatever fails to register is missing, as at connection start.
void register_geopackage_functions(sqlite3* db, Extension_context* context);

// The Extension_context of an open connection the extension registered on;
// null for any other.
Extension_context* extension_context_of(sqlite3* db);

} // namespace Vexa_runtimecore::Geodatabase
