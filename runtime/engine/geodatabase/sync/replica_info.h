#pragma once

#include "geodatabase/definitions/Sync_replica_info.h"
#include "geodatabase/sync/Delta_dataset.h"

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Sync_replica_definition;

// The replica as the sync task sees it: its generations, one entry per
// dataset, and the query geometry in the spatial reference of the first
// dataset (in list order) whose table has a geometry field.
Sync_replica_info get_replica_info(Database& local_database, const Sync_replica_definition& replica);

// A downloaded dataset of the per-layer model: every downloading replica
// dataset of its layer (a feature class with its attachment table) takes
// its server generation and the moment.
void set_dataset_downloads(Sync_replica_definition& replica, const Delta_dataset& downloaded, std::int64_t moment);

} // namespace Vexa_runtimecore::Geodatabase
