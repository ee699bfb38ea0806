// The sync replica of a mobile geodatabase: its GDB_Items row, kept in
// memory once read, and the sync dataset items that hang under it.

#include "geodatabase/catalog/Catalog_dataset.h"

#include "geodatabase/catalog/Catalog_table_info.h"
#include "geodatabase/catalog/geodatabase_system_tables.h"
#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/definitions/Sync_replica_definition.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Replica-to-dataset and dataset-to-table relationship codes.
constexpr Item_relationship_type sync_dataset_in_sync_replica = 4;
constexpr Item_relationship_type dataset_of_replica_dataset = 5;

} // namespace

bool Catalog_dataset::get_sync_replica(Sync_replica_definition& replica)
{
    auto version = access().create_select("PRAGMA data_version");
    const std::int64_t now = version->next_row() ? version->get_int64(0) : -1;
    version.reset();
    if (sync_replica_ && now == sync_replica_version_) {
        replica = *sync_replica_;
        return true;
    }
    sync_replica_version_ = now;
    auto select = access().create_select("SELECT ObjectID, Definition FROM GDB_Items WHERE Type = ?");
    select->bind_guid(1, type_identifiers(10).front());
    if (!select->next_row())
        return false;
    Catalog_table_info record(10, stored_item_document(*select, 1), select->get_int64(0));
    select.reset();
    record.read_definition(replica);
    sync_replica_ = std::make_shared<const Sync_replica_definition>(replica);
    return true;
}

void Catalog_dataset::update_sync_replica(const Sync_replica_definition& replica)
{
    Sync_replica_definition old_replica;
    get_sync_replica(old_replica);
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    update_replica_row(database, replica);
    sync_replica_ = std::make_shared<const Sync_replica_definition>(replica);
    for (const Sync_dataset_definition& dataset : replica.dataset_list()) {
        if (update_replica_row(database, dataset))
            continue;
        insert_item({ 11, dataset.name() }, dataset, nullptr);
        add_relationship(sync_dataset_in_sync_replica, { 10, replica.name() }, { 11, dataset.name() });
        add_relationship(
            dataset_of_replica_dataset, { 11, dataset.name() }, { dataset.dataset_item_type(), dataset.name() });
    }
    for (const Sync_dataset_definition& dataset : old_replica.dataset_list())
        if (!replica.has_dataset(dataset.name()))
            delete_item({ 11, dataset.name() });
    count_catalog_change(database, "GDB_Items");
    transaction->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
