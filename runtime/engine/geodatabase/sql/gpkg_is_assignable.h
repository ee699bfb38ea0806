#pragma once

#include <string_view>

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// Whether a geometry of the actual type (a name ST_GeometryType gives, such
// as "ST_MULTIPOINT") may be stored in a column declared with a GeoPackage
// geometry type name, both without case: 1 or 0, or -1 for a declared name
// that is no GeoPackage type. An actual name ST_GeometryType never gives
// is 0 for any declared name.
int gpkg_type_is_assignable(std::string_view declared, std::string_view actual);

// GPKG_IsAssignable(declared, actual): 1 or 0; both must be text;
// "Invalid expected type for GPKG_IsAssignable" for a declared name
// outside the list.
void gpkg_is_assignable(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
