#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// GetAuthorizerInfo(slot): 1 the context's schema name, 2 and 5 its texts, 3,
// 4 and 6 its integers; 0 (or NULL) an opaque constant blob (the context's
// address is never handed out); any other slot, or an argument that is
// neither integer nor NULL, NULL.
void get_authorizer_info(sqlite3_context* context, int argc, sqlite3_value** argv);

// ActualMainIsReadOnly(): the context's flag, which is set afterwards (0 on
// the first call of a connection, 1 on every later one).
void actual_main_is_read_only(sqlite3_context* context, int argc, sqlite3_value** argv);

} // namespace Vexa_runtimecore::Geodatabase
