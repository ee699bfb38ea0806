#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Sync_replica_info.h"
#include "geodatabase/sync/Sync_edit_error.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The replica operations that reach tables by name, taking the shared
// Database first: making a file a local replica, listing what changed, and
// writing an upload delta.
namespace Vexa_runtimecore::Geodatabase {

// Makes the file the "local replica" of the service, listing every table
// that has an editable view in the order SQLite lists the views.
void create_local_replica(
    const std::shared_ptr<Database>& database, const std::string& service_name, std::int32_t sync_model);

// The default record without a replica.
Sync_replica_info replica_info(const std::shared_ptr<Database>& database);

// Through the replica's datasets when there is a replica; without one, every
// change-tracked table of the catalog that changed since the moment of the
// kind. Only the missing replica switches to the catalog's tables: other
// failures pass on.
std::vector<std::string> changed_table_names(
    const std::shared_ptr<Database>& database, int kind, std::optional<Common::Date_time> moment = std::nullopt);

// Whether changed_table_names would list any: it stops at the first.
bool has_changed_tables(
    const std::shared_ptr<Database>& database, int kind, std::optional<Common::Date_time> moment = std::nullopt);

// A new delta database at path with the edits since the last acknowledged
// upload, recorded as the replica's pending upload. Cannot_sync_copy_exception
// (no file made) for a file registered elsewhere; without a replica
// Replica_does_not_exist_exception, without changes
// Database_does_not_have_changes_exception, after which, as after any failure
// of the export, the delta file is closed and deleted and the replica is
// unchanged.
std::shared_ptr<Database> create_upload_delta(
    const std::shared_ptr<Database>& database, const std::string& path, Create_mode mode);

// Applies the service's delta (open) in one transaction and answers what
// was refused: rows with pending local edits, failed rows and, per layer,
// datasets that were rolled back. Any other failure rolls everything back,
// rows and replica, and is thrown on.
std::vector<Sync_edit_error> apply_downloaded_delta(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Database>& delta);

// The service's results of the uploaded edits (only the failures when
// asked), attachment errors with their parents.
std::vector<Sync_edit_error> edit_errors(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Database>& delta, bool failures_only);

} // namespace Vexa_runtimecore::Geodatabase
