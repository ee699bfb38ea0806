#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

// A temporary one-column table TEMP.name whose rows are the ids of a list the
// owner holds in memory, read in place: each row is one id, as its column
// value and its rowid, in list order, duplicates included. The owner points
// the set at its list (ids_begin, ids_end) and sets active; the list must
// stay alive and unchanged while a statement reads the table. A cursor sees
// the range and flag of the moment it is opened. An inactive set has no rows.
//
// Every set of a connection is a table of one module the connection
// registers once (with the connection's registry of sets as client data);
// a table finds its set by its name, so nothing points to a set that is gone.
class Selection_set
{
public:
    // Creates TEMP.name (the name quoted as an identifier); a failure raises
    // the SQLite kind of the result code with the message "Create module for
    // selection failed." or "Create virtual table for selection failed.".
    Selection_set(sqlite3* connection, std::string name);
    // Drops the table; failures are ignored. A set whose connection is null
    // (a set that outlived its connection's close) does nothing.
    ~Selection_set();
    Selection_set(const Selection_set&) = delete;
    Selection_set& operator=(const Selection_set&) = delete;

    sqlite3* connection;
    const std::string name;
    const std::int64_t* ids_begin = nullptr;
    const std::int64_t* ids_end = nullptr;
    bool active = false;
};

} // namespace Vexa_runtimecore::Geodatabase
