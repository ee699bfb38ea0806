#include "geodatabase/definitions/replica_generations.h"

#include "geodatabase/definitions/Sync_replica_info.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <algorithm>
#include <optional>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int32_t per_replica = 0;
constexpr std::int32_t per_layer = 1;

// Moves the pending upload generation into the acknowledged one; false when
// nothing was uploaded since the last acknowledgement.
bool acknowledge_pending(std::int64_t upload, std::int64_t& acknowledged)
{
    if (upload <= 0 || upload == acknowledged)
        return false;
    acknowledged = upload;
    return true;
}

void record_dataset_uploads(Sync_replica_definition& replica, bool acknowledge, std::int64_t moment)
{
    bool updated = false;
    for (Sync_dataset_definition dataset : replica.datasets()) {
        if (!direction_uploads(dataset.Direction))
            continue;
        if (moment != 0) {
            (acknowledge ? dataset.ReplicaClientAcknowledgeUploadGen : dataset.ReplicaClientUploadGen) = moment;
            updated = true;
        } else if (acknowledge_pending(dataset.ReplicaClientUploadGen, dataset.ReplicaClientAcknowledgeUploadGen)) {
            updated = true;
        }
        replica.set_dataset(dataset);
    }
    if (!updated)
        raise<Replica_no_upload_to_acknowledge_exception>();
}

template <typename Value>
void update(Value& field, const Value& value, bool& changed)
{
    if (field == value)
        return;
    field = value;
    changed = true;
}

void set_layer_infos(Sync_replica_definition& replica, const Sync_replica_info& info, bool& changed)
{
    for (const Replica_layer_info& layer : info.layers) {
        const auto& listed = replica.dataset_list();
        const auto dataset = std::find_if(listed.begin(), listed.end(),
            [&](const Sync_dataset_definition& d) { return d.name() == layer.dataset_name && !d.IsAttachment; });
        if (dataset == listed.end())
            continue;
        Sync_dataset_definition layer_dataset = *dataset;
        const auto attachments = std::find_if(listed.begin(), listed.end(),
            [&](const Sync_dataset_definition& d) { return d.IsAttachment && d.LayerID == layer_dataset.LayerID; });
        std::optional<Sync_dataset_definition> attachment;
        if (attachments != listed.end())
            attachment = *attachments;
        if (layer_dataset.Direction != layer.direction || layer_dataset.ReplicaServerGen != layer.server_generation
            || layer_dataset.ReplicaClientAcknowledgeUploadGen != layer.acknowledged_upload_generation) {
            for (Sync_dataset_definition* target : { &layer_dataset, attachment ? &*attachment : nullptr }) {
                if (!target)
                    continue;
                target->Direction = layer.direction;
                target->ReplicaServerGen = layer.server_generation;
                target->ReplicaClientAcknowledgeUploadGen = layer.acknowledged_upload_generation;
            }
            changed = true;
        }
        if (changed) {
            replica.set_dataset(layer_dataset);
            if (attachment)
                replica.set_dataset(*attachment);
        }
    }
}

} // namespace

bool direction_uploads(std::int32_t direction)
{
    return direction == 0 || direction == 1;
}

bool direction_downloads(std::int32_t direction)
{
    return direction == 0 || direction == 2 || direction == 3;
}

std::int64_t replica_generation(
    const Sync_replica_definition& replica, Generation_request request, const std::string& dataset_name)
{
    const std::int32_t kind = request.kind == 0 ? (request.flag ? 1 : 2) : request.kind;
    if (replica.SyncModel == per_layer) {
        const auto dataset = replica.find_dataset(dataset_name);
        if (dataset == replica.dataset_list().end())
            return 0;
        return kind == 1 ? dataset->ReplicaClientUploadGen : dataset->ReplicaClientAcknowledgeUploadGen;
    }
    return kind == 2 ? replica.ReplicaClientAcknowledgeUploadGen : replica.ReplicaClientUploadGen;
}

bool replica_allows_download(const std::string& dataset_name, const Sync_replica_definition& replica)
{
    if (replica.SyncModel != per_layer)
        return direction_downloads(replica.Direction);
    const auto dataset = replica.find_dataset(dataset_name);
    return dataset != replica.dataset_list().end() && direction_downloads(dataset->Direction);
}

void record_replica_upload(Sync_replica_definition& replica, bool acknowledge, std::int64_t moment)
{
    if (replica.SyncModel == per_layer) {
        record_dataset_uploads(replica, acknowledge, moment);
        return;
    }
    // Moment 0 stands for "acknowledge what is pending", not for a sync at
    // 1970-01-01: the date of the last sync stays.
    if (moment != 0)
        replica.LastSyncDate = moment;
    if (replica.SyncModel != per_replica || !direction_uploads(replica.Direction))
        return;
    if (moment != 0)
        (acknowledge ? replica.ReplicaClientAcknowledgeUploadGen : replica.ReplicaClientUploadGen) = moment;
    else if (!acknowledge_pending(replica.ReplicaClientUploadGen, replica.ReplicaClientAcknowledgeUploadGen))
        raise<Replica_no_upload_to_acknowledge_exception>();
}

void set_replica_download(Sync_replica_definition& replica, std::int64_t server_generation, std::int64_t moment)
{
    if (replica.SyncModel != per_replica)
        return;
    replica.LastSyncDate = moment;
    if (!direction_downloads(replica.Direction))
        return;
    replica.ReplicaServerGen = server_generation;
    replica.ReplicaClientDownloadGen = moment;
}

bool set_replica_info(
    Sync_replica_definition& replica, const Sync_replica_info& info, const Sync_replica_definition::Clock& clock)
{
    bool changed = false;
    update(replica.ReplicaID, info.replica_id, changed);
    if (replica.SyncModel == per_layer) {
        set_layer_infos(replica, info, changed);
        return changed;
    }
    update(replica.Direction, info.direction, changed);
    if (replica.ReplicaServerGen != info.server_generation) {
        replica.ReplicaServerGen = info.server_generation;
        replica.LastSyncDate = clock();
        changed = true;
    }
    update(replica.ReplicaClientAcknowledgeUploadGen, info.acknowledged_upload_generation, changed);
    return changed;
}

} // namespace Vexa_runtimecore::Geodatabase
