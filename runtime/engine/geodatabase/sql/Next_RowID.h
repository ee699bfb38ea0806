#pragma once

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

class Next_RowID_statements;

// Registers the SQL function Next_RowID(table) and Next_RowID(database name or
// NULL, table) on a connection: the next object id of a registered table from
// its row-id generator, which it advances (or deletes when its last id is
// handed out). The insert triggers of editable views call it. Returns SQLite's
// result code. With statements, the function keeps its statements prepared
// there; they must outlive the registration (register again without them
// before they go).
int register_next_rowid(sqlite3* connection, Next_RowID_statements* statements = nullptr);

} // namespace Vexa_runtimecore::Geodatabase
