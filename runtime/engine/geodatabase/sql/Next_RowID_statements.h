#pragma once

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexa_runtimecore::Geodatabase {

// The statements of Next_RowID kept prepared between its calls on one
// connection, by text. A change-tracked insert calls Next_RowID once per row,
// and preparing its two statements each time cost more than running them.
// The connection's owner holds it and finalises the statements before
// closing (a connection with statements open does not close).
class Next_RowID_statements
{
public:
    Next_RowID_statements() = default;
    ~Next_RowID_statements() { finalize(); }
    Next_RowID_statements(const Next_RowID_statements&) = delete;
    Next_RowID_statements& operator=(const Next_RowID_statements&) = delete;

    // The statement prepared on first use; null when preparing fails.
    sqlite3_stmt* get(sqlite3* connection, const std::string& sql);
    void finalize();

    // Set while a call uses the statements, so that a call nested inside it
    // (a trigger on the generator table) prepares its own.
    bool in_use = false;

private:
    std::map<std::string, sqlite3_stmt*> statements_;
};

} // namespace Vexa_runtimecore::Geodatabase
