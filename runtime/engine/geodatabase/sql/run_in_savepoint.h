#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The body of a schema-changing SQL function: 0 with its result set, 1 with
// its error set, 7 for out of memory, not yet reported (once reported, the
// connection runs no statement before the calling one ends, so nothing could
// be rolled back).
using Function_body = int (*)(sqlite3_context* context, int argc, sqlite3_value** argv);

// Runs the body inside a savepoint named after the function, so that a
// failing body leaves the database as it was: released on success; on
// failure rolled back (the whole transaction when the savepoint began it,
// else to the savepoint, which is then released), out of memory too before
// it is reported, so no savepoint is left behind. With the journal
// off there is no savepoint to take and the body runs alone.
// "Unable to start subtransaction" and "Unable to release subtransaction"
// report failures of the savepoint itself.
void run_in_savepoint(sqlite3_context* context, int argc, sqlite3_value** argv, Function_body body, const char* name);

} // namespace Vexa_runtimecore::Geodatabase
