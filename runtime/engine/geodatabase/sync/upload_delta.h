#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/definitions/Sync_dataset_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/sync/Delta_table.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Writing the local edits since the last acknowledged upload into a delta
// database, dataset by dataset.
namespace Vexa_runtimecore::Geodatabase {

class Catalog_delta_dataset;
class Database;
class Database_command;
class Sync_replica_definition;

// A replica dataset with local changes and the moment they are taken from.
struct Changed_dataset
{
    Sync_dataset_definition dataset;
    std::int64_t moment = 0;
};

// The replica's datasets whose tables changed since the generation of the
// kind (or the given moment), in list order. With the direction filter on,
// only what the replica and, per layer, the dataset upload; a negative
// LayerID is never listed.
std::vector<Changed_dataset> changed_sync_datasets(const Sync_replica_definition& replica, int kind,
    bool direction_filter, std::optional<Common::Date_time> moment, Database& local_database);

// The same datasets handed to visit one at a time, in list order, until it
// returns false: a caller that needs only the first opens no other table.
void visit_changed_sync_datasets(const Sync_replica_definition& replica, int kind, bool direction_filter,
    std::optional<Common::Date_time> moment, Database& local_database,
    const std::function<bool(const Changed_dataset&)>& visit);

// The IsAttachment flag of the replica dataset of the name (quotes and
// letter case ignored); false for a name the replica does not list.
bool dataset_is_attachment(const std::string& dataset_name, const Sync_replica_definition& replica);

// "T_<id>_<change word>" in the delta with the local table's fields in
// their order (object id and GlobalID only for deletes, else those of
// field_names), domains and subtype settings cleared.
Table_definition create_delta_table(const std::shared_ptr<Database>& delta, const Table_definition& local,
    const std::vector<std::string>& field_names, std::int64_t dataset_id, Delta_change_type change_type);

// The object id and GlobalID of every source row into the deletes table.
void export_deletes(Database& delta, const std::string& delta_table_name, Database_command& source);

// The dataset's row in the delta catalog, then a delta table for each of
// inserts, updates and deletes that has rows since the moment.
void export_dataset_changes(Database& local_database, const std::shared_ptr<Database>& delta,
    Catalog_delta_dataset& delta_catalog, const Sync_replica_definition& replica,
    const Sync_dataset_definition& dataset, std::int64_t moment);

} // namespace Vexa_runtimecore::Geodatabase
