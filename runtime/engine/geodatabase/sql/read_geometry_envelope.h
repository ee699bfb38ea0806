#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

struct Index_envelope;

// The envelope of the function's geometry argument at index, by the
// connection's blob format, with the spatial reference of its srid looked up
// in the context's schema. A NULL argument gives the empty envelope, or with
// null_gives_null a NULL result. False after the function's result (an
// error, NULL or out of memory) has been set.
bool read_geometry_envelope(sqlite3_context* context, sqlite3_value** arguments, int index, const char* function,
    bool null_gives_null, Index_envelope& envelope);

} // namespace Vexa_runtimecore::Geodatabase
