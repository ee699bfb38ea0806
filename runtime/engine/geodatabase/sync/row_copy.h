#pragma once

#include "geodatabase/names/Guid.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sync/Sync_apply_options.h"
#include "geodatabase/sync/Sync_edit_error.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Copying rows between a local table and a delta table: the commands that
// write them and the per-row loop that records what failed.
namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table_definition;

// What a row with pending local edits is refused with.
inline constexpr std::int64_t pending_edits_code = 3070;
inline constexpr char pending_edits_text[]
    = "There are pending edits on the feature. This feature will not be synchronized.";

// Local object ids by GlobalID.
using Matched_ids = std::map<Guid, std::int64_t>;

// An insert (kind insert) over the columns, or an update of the columns
// whose last parameter is the object id; names are quoted by the builder.
std::unique_ptr<Database_command> build_row_command(Database& database, const std::string& table_name,
    Statement_kind kind, const std::string& object_id_field, const std::string& global_id_field,
    const std::vector<std::string>& column_names);

// Runs the command once per source row, binding the target definition's
// fields from the source columns of the same names. An update writes only
// the rows matched_ids finds, binding the local object id last; an insert
// writes only the others, and with a counter takes its object ids from it. A row that fails (or has
// pending edits and skip_pending is set) is recorded in errors; the failure
// is thrown on unless continue_on_error is set or the row was only
// pending.
void apply_rows(Database_command& command, const Table_definition& target, Database_command& source,
    const Sync_apply_options& options, std::vector<Sync_edit_error>& errors, bool is_update,
    std::int64_t* next_object_id, const Matched_ids* matched_ids);

} // namespace Vexa_runtimecore::Geodatabase
