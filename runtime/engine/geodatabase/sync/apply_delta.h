#pragma once

#include "geodatabase/sync/Delta_dataset.h"
#include "geodatabase/sync/Sync_edit_error.h"

#include <cstdint>
#include <memory>
#include <vector>

// Applying the service's changes in a downloaded delta to the local tables.
namespace Vexa_runtimecore::Geodatabase {

class Catalog_delta_dataset;
class Database;
class Sync_replica_definition;

// What all datasets of one apply share. now is the moment of the download.
struct Apply_context
{
    std::shared_ptr<Database> local_database;
    Sync_replica_definition& replica;
    std::shared_ptr<Database> delta;
    Catalog_delta_dataset& delta_catalog;
    std::vector<Sync_edit_error>& errors;
    std::int64_t now = 0;
    bool per_layer = false;
};

// Parents before children: tables that are only origins of relationship
// classes (or take part in none), then those that are both, then in reverse
// order those that are only destinations, attachment tables and attributed
// relationship tables. Names compare unquoted and without regard to case.
std::vector<std::int32_t> order_delta_datasets(Database& local_database, const std::vector<Delta_dataset>& datasets);

// Every dataset in order; in the per-layer model each in a savepoint of its
// own, a failing one recorded and rolled back while the others are applied,
// in the per-replica model the first failure thrown on. The replica's
// download generations move; the caller stores it.
void apply_delta(Apply_context& context);

} // namespace Vexa_runtimecore::Geodatabase
