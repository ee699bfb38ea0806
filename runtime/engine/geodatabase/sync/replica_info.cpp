/*
 * Turns a stored replica definition into the plain record the sync task reads, and puts the
 * generations of a downloaded dataset back into such a definition. Both directions work on objects
 * in memory and nothing here writes the definition to a database, so a caller that changes a
 * replica must also store it.
 */
#include "geodatabase/sync/replica_info.h"

#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/replica_generations.h"
#include "geodatabase/tables/table_lookup.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int32_t per_layer = 1;

// Of the first dataset whose table has a geometry field; later tables are
// not read.
std::shared_ptr<Geometry::Spatial_reference> data_spatial_reference(
    Database& local_database, const Sync_replica_definition& replica)
{
    for (const Sync_dataset_definition& dataset : replica.dataset_list()) {
        const Table_definition definition = get_table_definition_by_name(local_database, dataset.name());
        for (const Field_definition& field : definition.fields())
            if (field.type() == Value_type::geometry)
                return field.spatial_reference();
    }
    return nullptr;
}

} // namespace

Sync_replica_info get_replica_info(Database& local_database, const Sync_replica_definition& replica)
{
    Sync_replica_info info;
    info.replica_id = replica.ReplicaID;
    info.sync_model = replica.SyncModel;
    info.server_generation = replica.ReplicaServerGen;
    info.acknowledged_upload_generation = replica.ReplicaClientAcknowledgeUploadGen;
    info.direction = replica.Direction;
    info.service_name = replica.ServiceName;
    for (const Sync_dataset_definition& dataset : replica.dataset_list())
        info.layers.push_back({ dataset.LayerID, dataset.ReplicaServerGen, dataset.ReplicaClientAcknowledgeUploadGen,
            dataset.name(), dataset.Direction, static_cast<std::uint8_t>(dataset.IsAttachment ? 1 : 0) });
    // The spatial reference handed to geometry_in is null when no dataset's table has a geometry
    // field.
    info.extent = replica.QueryGeometry.geometry_in(data_spatial_reference(local_database, replica));
    return info;
}

void set_dataset_downloads(Sync_replica_definition& replica, const Delta_dataset& downloaded, std::int64_t moment)
{
    // For any other sync model the definition stays untouched, so callers need not test the model
    // first.
    if (replica.SyncModel != per_layer)
        return;
    // The loop variable is a copy, so new generations reach the replica through set_dataset and
    // would be lost without it. The loop goes on after a match because several datasets can share
    // a LayerID.
    for (Sync_dataset_definition dataset : replica.datasets()) {
        if (!direction_downloads(dataset.Direction) || dataset.LayerID != downloaded.LayerID)
            continue;
        dataset.ReplicaServerGen = downloaded.ServerGen;
        dataset.ReplicaClientDownloadGen = moment;
        replica.set_dataset(dataset);
    }
}

} // namespace Vexa_runtimecore::Geodatabase
