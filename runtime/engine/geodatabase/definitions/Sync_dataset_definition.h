#pragma once

#include "geodatabase/definitions/Item_definition.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// One table, feature class or relationship class taking part in a sync
// replica (item type 11): how it syncs, which of its rows, and in the
// per-layer sync model how far its own uploads and downloads have gone. Its
// document is "GPSyncDataset".
class Sync_dataset_definition : public Item_definition
{
public:
    Sync_dataset_definition() = default;
    // The copy's previous name is empty.
    Sync_dataset_definition(const Sync_dataset_definition& other) = default;
    Sync_dataset_definition(Sync_dataset_definition&& other) noexcept = default;
    // The name goes through set_name: the target's old name becomes its
    // previous name.
    Sync_dataset_definition& operator=(const Sync_dataset_definition& other);
    Sync_dataset_definition& operator=(Sync_dataset_definition&& other) noexcept = default;

    // A bidirectional dataset, with geometry and related rows, for a table
    // (item type 2) or relationship class (6) item; kind 6 makes a table stand
    // for a relationship class. Any other item raises
    // Common::Not_implemented_exception "Dataset type not supported for local
    // replica".
    static Sync_dataset_definition from_table(const Item_definition& definition, std::int32_t kind);

    std::int32_t item_type() const override { return 11; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    void read_xml(Xml_item_reader& reader) override;

    // 2 for a table or feature class, 6 for a relationship class; other
    // dataset types raise Common::Not_implemented_exception.
    std::int32_t dataset_item_type() const;

    std::string LayerName;
    std::string Where;
    std::string DatasetType;
    std::string RelExtractDirection;
    std::string QueryOption;
    std::int64_t LayerID = -1;
    std::int64_t ReplicaServerGen = 0;
    std::int64_t ReplicaClientUploadGen = 0;
    std::int64_t ReplicaClientAcknowledgeUploadGen = 0;
    std::int64_t ReplicaClientDownloadGen = 0;
    bool IncludeRelated = false;
    bool UseGeometry = false;
    bool IsAttachment = false;
    bool HasAttachments = false;
    std::int32_t Direction = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
