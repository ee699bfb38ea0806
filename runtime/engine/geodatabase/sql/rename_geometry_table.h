#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// RenameGeometryTable(schema, old name, new name), inside its savepoint:
// renames the table (unless it already has the new name) and moves its
// registration, its spatial index table and the index triggers with it (of
// a GeoPackage also its contents, extension, data column and metadata
// reference rows). Answers the registrations renamed, or 0 when there is
// nothing to move.
void rename_geometry_table(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
