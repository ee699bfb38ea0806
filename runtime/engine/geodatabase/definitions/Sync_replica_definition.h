#pragma once

#include "geodatabase/definitions/Item_definition.h"
#include "geodatabase/definitions/Query_geometry.h"
#include "geodatabase/definitions/Sync_dataset_definition.h"
#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The sync replica of a geodatabase (item type 10): the feature service the
// file belongs to, how far uploads and downloads have gone in the
// per-replica sync model, and the datasets that take part. Its document is
// "GPSyncReplica".
// The two sync models: the whole replica syncs at once, or layer by layer.
constexpr std::int32_t per_replica_sync_model = 0;
constexpr std::int32_t per_layer_sync_model = 1;

class Sync_replica_definition : public Item_definition
{
public:
    // Milliseconds since 1970-01-01 now; tests put a fixed clock in.
    using Clock = std::function<std::int64_t()>;
    // The system clock in milliseconds since 1970-01-01.
    static std::int64_t now_milliseconds();

    Sync_replica_definition() = default;
    Sync_replica_definition(const Sync_replica_definition& other) = default;
    Sync_replica_definition(Sync_replica_definition&& other) noexcept = default;
    // The name goes through set_name: the target's old name becomes its
    // previous name.
    Sync_replica_definition& operator=(const Sync_replica_definition& other);
    Sync_replica_definition& operator=(Sync_replica_definition&& other) noexcept = default;

    // "local replica" of the service with a fresh random ReplicaID, created
    // now. In the per-replica model (0) the upload and acknowledged upload
    // generations start at upload_moment, or a second before now for 0.
    static Sync_replica_definition new_local_replica(
        const std::string& service_name, std::int32_t sync_model, std::int64_t upload_moment);
    static Sync_replica_definition new_local_replica(
        const std::string& service_name, std::int32_t sync_model, std::int64_t upload_moment, const Clock& clock);

    std::int32_t item_type() const override { return 10; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    void read_xml(Xml_item_reader& reader) override;

    std::vector<Sync_dataset_definition> datasets() const { return datasets_; }
    const std::vector<Sync_dataset_definition>& dataset_list() const { return datasets_; }
    // Names compare out of one pair of enclosing quotes and without regard
    // to letter case.
    std::vector<Sync_dataset_definition>::const_iterator find_dataset(const std::string& name) const;
    bool has_dataset(const std::string& name) const;
    // False, appending nothing, when a dataset of the name is listed.
    bool add_dataset(const Sync_dataset_definition& dataset);
    // A name that is not listed leaves the list as it is.
    void remove_dataset(const std::string& name);
    // Raises Replica_does_not_exist_exception, calling nothing, when no
    // dataset of the name is listed.
    void with_dataset(const std::string& name, const std::function<void(Sync_dataset_definition&)>& action);
    // Replaces the listed dataset of the same name; raises
    // Replica_does_not_exist_exception when there is none.
    void set_dataset(const Sync_dataset_definition& dataset);

    std::string Owner;
    std::string ServiceName;
    std::string SpatialRelation;
    Guid ReplicaID {};
    std::int64_t ReplicaClientUploadGen = 0;
    std::int64_t ReplicaClientAcknowledgeUploadGen = 0;
    std::int64_t ReplicaClientDownloadGen = 0;
    std::int64_t ReplicaServerGen = 0;
    bool ReturnsAttachments = false;
    // per_replica_sync_model or per_layer_sync_model.
    std::int32_t SyncModel = 0;
    std::int32_t Direction = 0;
    std::int64_t CreationDate = 0;
    std::int64_t LastSyncDate = 0;
    Query_geometry QueryGeometry;

private:
    std::vector<Sync_dataset_definition> datasets_;
};

} // namespace Vexa_runtimecore::Geodatabase
