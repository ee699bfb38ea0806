#pragma once

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

struct Extension_context;

// The module VSRS behind st_spatial_reference_systems: the projection
// engine's geographic and projected systems (srids below 300000, never
// stored) followed by the rows of the schema's
// st_aux_spatial_reference_systems (from 300000 on). Answers the SQLite code
// of the registration.
int register_vsrs_module(sqlite3* db, Extension_context* context);

} // namespace Vexa_runtimecore::Geodatabase
