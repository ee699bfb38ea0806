#pragma once

#include "geodatabase/sqlite/Database_command.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// Which moment an archive operation measures from: the last sync (the
// upload in a local replica, else the acknowledged upload), the replica's
// last upload, its last acknowledged upload, or a moment the caller gives.
// Any other value means no moment (0).
enum class Moment_kind : std::int8_t { last_sync = 0, last_upload = 1, last_acknowledged_upload = 2, given = 3 };

// What happened to a row since the moment.
enum class Change_kind : std::int32_t { inserted = 0, updated = 1, deleted = 2 };

// The rows a delta query found, stepped with the command's next_row. The
// moments stay bound for the cursor's life.
struct Change_cursor
{
    std::unique_ptr<Database_command> command;
    // The moment as a Julian day.
    double moment = 0;
    Change_kind change_kind = Change_kind::inserted;
    // Unquoted, as the definition gives it.
    std::string table_name;
};

// A temporary table of GlobalIDs ("ids_" and 32 hexadecimal digits) that a
// query selects from; dropped when released, so a long sync session does
// not pile them up in the connection's temp schema.
class Guid_table
{
public:
    Guid_table(std::shared_ptr<Database> database, std::string name);
    ~Guid_table();
    Guid_table(const Guid_table&) = delete;
    Guid_table& operator=(const Guid_table&) = delete;

    const std::string& name() const { return name_; }

private:
    std::shared_ptr<Database> database_;
    std::string name_;
};

// The changes since the last acknowledged upload for sync. The rows are
// released before the GlobalID table they read from.
struct Sync_change_cursor
{
    std::unique_ptr<Guid_table> guid_table;
    std::unique_ptr<Database_command> command;
};

// "gdb_from_date > ?n or (gdb_to_date > ?n and gdb_to_date < open end)": a
// version that began, or ended other than at the open end, after the moment
// bound to parameter n.
std::string changed_since_predicate(std::int64_t parameter);

// A new temporary table of the GlobalIDs; the empty name, and no table, for
// none.
std::string create_guid_table(const std::shared_ptr<Database>& database, const std::vector<Guid>& global_ids);

} // namespace Vexa_runtimecore::Geodatabase
