#pragma once

#include "geodatabase/definitions/Sync_replica_definition.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

struct Sync_replica_info;

// How far a replica's uploads and downloads have gone, kept once for the
// replica (sync model 0) or once per dataset (model 1). Client generations
// are moments of the archive clock in milliseconds since 1970-01-01.

// Directions 0 and 1 upload; 0, 2 and 3 download.
bool direction_uploads(std::int32_t direction);
bool direction_downloads(std::int32_t direction);

// Which generation bounds a change query: 1 upload, 2 acknowledged upload;
// 0 picks 1 when the request's flag is set, else 2.
struct Generation_request
{
    std::int32_t kind = 0;
    bool flag = false;
};

// Per layer, the named dataset's generation (0 for a dataset not listed).
std::int64_t replica_generation(
    const Sync_replica_definition& replica, Generation_request request, const std::string& dataset_name);

bool replica_allows_download(const std::string& dataset_name, const Sync_replica_definition& replica);

// A moment records an upload written (acknowledge clear) or confirmed
// (acknowledge set); moment 0 acknowledges the pending upload, and raises
// Replica_no_upload_to_acknowledge_exception when none is pending. An
// acknowledgement keeps the last sync date.
void record_replica_upload(Sync_replica_definition& replica, bool acknowledge, std::int64_t moment);

// Per replica: the sync date moves; where the replica downloads, so do its
// server and download generations.
void set_replica_download(Sync_replica_definition& replica, std::int64_t server_generation, std::int64_t moment);

// Writes the service's answer back; false, the replica unchanged, when it
// says nothing new. A new server generation in the per-replica model stamps
// the last sync date with the clock.
bool set_replica_info(Sync_replica_definition& replica, const Sync_replica_info& info,
    const Sync_replica_definition::Clock& clock = Sync_replica_definition::now_milliseconds);

} // namespace Vexa_runtimecore::Geodatabase
