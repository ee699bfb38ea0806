#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// Next_GlobalID(): a new random version-4 UUID in the braced upper-case text
// form of global-id columns.
void next_global_id(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
