#pragma once

#include "geodatabase/sql/name_arguments.h"

#include <cstdint>

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// A geometry type of AddGeometryColumn: its code (the base type with the
// dimension in its thousands: 1000 z, 2000 m, 3000 z and m) and dimension
// code (2 xy, 3 xyz, 4 xyzm, 5 xym).
struct Geometry_type
{
    int code = 0;
    int dimension = 2;

    bool has_z() const { return code / 1000 == 1 || code / 1000 == 3; }
    bool has_m() const { return code / 1000 >= 2; }
    // The stored coordinate dimension: xym counts three.
    int stored_dimension() const { return dimension == 5 ? 3 : dimension; }
    // The GeoPackage name of the base type, "GEOMETRY" to "MULTIPOLYGON".
    const char* gpkg_name() const;
};

// What AddGeometryColumn was asked for.
struct Geometry_column_request
{
    Name_arguments names;
    // -1 reads as 0.
    std::int32_t srid = 0;
    Geometry_type type;
    bool not_null = false;
};

// Reads AddGeometryColumn(schema, table, column, srid, type [, dimension or
// 'NOT NULL' [, 'NOT NULL' or 'NULL']]): the type a code or a name ("ST_"
// optional, any case), a given dimension equal to the type's. A body result
// (run_in_savepoint's), the error set on failure.
int read_geometry_column_arguments(
    sqlite3_context* context, int argc, sqlite3_value** argv, Geometry_column_request& request);

} // namespace Vexa_runtimecore::Geodatabase
