// The Database's view of the file's sync replica: reading it, storing it,
// the generations that bound the tables' change queries, and the datasets
// the local replica lists.
#include "geodatabase/database/Database.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/replica_generations.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/stored_schema.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int32_t per_layer = 1;
constexpr char local_replica_name[] = "local replica";

} // namespace

std::optional<Sync_replica_definition> Database::read_replica()
{
    Sync_replica_definition replica;
    if (catalog_ == nullptr || !catalog_->get_sync_replica(replica))
        return std::nullopt;
    return replica;
}

Sync_replica_definition Database::required_replica()
{
    std::optional<Sync_replica_definition> replica = read_replica();
    if (!replica)
        raise<Replica_does_not_exist_exception>();
    return std::move(*replica);
}

// Needs an open catalog, which is not checked here. acknowledge_upload and apply_replica_info meet
// this by calling required_replica first: it yields a replica only when there is a catalog.
void Database::store_replica(const Sync_replica_definition& replica)
{
    auto transaction = begin_transaction();
    transaction->begin();
    catalog_->update_sync_replica(replica);
    transaction->commit();
}

bool Database::is_local_replica()
{
    // An empty optional means not asked yet, so a false answer is remembered too. A replica stored
    // later does not change the answer; set_local_replica_flag does.
    if (!local_replica_) {
        const std::optional<Sync_replica_definition> replica = read_replica();
        local_replica_ = replica && replica->name() == local_replica_name;
    }
    return *local_replica_;
}

std::int64_t Database::generation_for_dataset(int kind, const std::string& dataset_name)
{
    const std::optional<Sync_replica_definition> replica = read_replica();
    if (!replica)
        return 0;
    // The replica read above is passed on, while the local flag comes from the remembered answer,
    // which on its first use reads the replica once more.
    return replica_generation(*replica, { kind, is_local_replica() }, unquote_identifier(dataset_name));
}

bool Database::replica_has_dataset(const std::string& name)
{
    const std::optional<Sync_replica_definition> replica = read_replica();
    return replica && replica->has_dataset(unquote_identifier(name));
}

void Database::add_to_local_replica(const Item_definition& definition, std::int32_t kind)
{
    std::optional<Sync_replica_definition> replica = read_replica();
    if (!replica)
        return;
    Sync_dataset_definition dataset = Sync_dataset_definition::from_table(definition, kind);
    if (replica->SyncModel == per_layer) {
        // Only an archived table has write times.
        const auto* table = dynamic_cast<const Table_definition*>(&definition);
        // Zero stands for no known write time: a relationship class, a table without change
        // tracking, or a tracked table never written all end up with the fallback below.
        std::int64_t moment = table != nullptr && table->is_change_tracked()
            ? table_last_write_time(schema_access(), definition.name()).milliseconds()
            : 0;
        // In milliseconds: with the clock at 90000 the dataset starts at 89000. Both generations
        // below get the same moment.
        if (moment == 0)
            moment = connection_->now() - 1000;
        dataset.ReplicaClientUploadGen = moment;
        dataset.ReplicaClientAcknowledgeUploadGen = moment;
    }
    // A dataset that add_dataset does not take leaves the catalog unwritten, so adding a listed
    // one again does not reset its generations to the moment worked out above.
    if (replica->add_dataset(dataset))
        catalog_->update_sync_replica(*replica);
}

void Database::remove_from_local_replica(const std::string& name)
{
    std::optional<Sync_replica_definition> replica = read_replica();
    if (!replica)
        return;
    // The result is not looked at: the replica is written back whether or not it listed the name.
    replica->remove_dataset(name);
    catalog_->update_sync_replica(*replica);
}

void Database::acknowledge_upload()
{
    Sync_replica_definition replica = required_replica();
    // Changes only the local copy and throws when no upload is pending, so it has to come before
    // the store: the stored replica then stays as it was.
    record_replica_upload(replica, true, 0);
    store_replica(replica);
}

bool Database::upload_awaits_acknowledgement()
{
    Sync_replica_definition replica = required_replica();
    try {
        // A trial run of the step acknowledge_upload takes, on a copy that is dropped afterwards,
        // so both go by the same rule. Only the exception for no pending upload becomes false;
        // others reach the caller.
        record_replica_upload(replica, true, 0);
    } catch (const Replica_no_upload_to_acknowledge_exception&) {
        return false;
    }
    return true;
}

void Database::apply_replica_info(const Sync_replica_info& info)
{
    Sync_replica_definition replica = required_replica();
    // Updates the copy first and reports whether anything differs, so an answer with no news opens
    // no transaction.
    if (set_replica_info(replica, info))
        store_replica(replica);
}

} // namespace Vexa_runtimecore::Geodatabase
