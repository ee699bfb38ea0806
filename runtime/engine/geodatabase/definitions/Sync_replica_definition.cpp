#include "geodatabase/definitions/Sync_replica_definition.h"

#include "common/text/Date_time.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/sync_xml_texts.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* per_layer_model = "vexaSyncModelPerLayer";

// A random version-4 UUID from a generator seeded by the system's random
// source, fresh for every replica.
Guid random_replica_id()
{
    std::random_device source;
    std::seed_seq seed { source(), source(), source(), source(), source(), source(), source(), source() };
    std::mt19937 generator(seed);
    Guid id;
    for (std::size_t i = 0; i < id.size(); i += 4) {
        const std::uint32_t word = generator();
        for (std::size_t b = 0; b < 4; ++b)
            id[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
    return id;
}

bool same_dataset_name(const std::string& a, const std::string& b)
{
    return equal_nocase(unquote_identifier(a), unquote_identifier(b));
}

std::int64_t read_date_element(Xml_item_reader& reader, std::string_view name)
{
    return Common::Date_time::from_iso_string(reader.read_string_element(name, true)).milliseconds();
}

void write_date_element(Xml_item_writer& writer, std::string_view name, std::int64_t milliseconds)
{
    write_text_element(writer, name, Common::Date_time(milliseconds).to_iso_string(false));
}

} // namespace

Sync_replica_definition& Sync_replica_definition::operator=(const Sync_replica_definition& other)
{
    if (this == &other)
        return *this;
    set_name(other.name());
    set_dsid(other.dsid());
    set_change_tracked(other.is_change_tracked());
    Owner = other.Owner;
    ServiceName = other.ServiceName;
    SpatialRelation = other.SpatialRelation;
    ReplicaID = other.ReplicaID;
    ReplicaClientUploadGen = other.ReplicaClientUploadGen;
    ReplicaClientAcknowledgeUploadGen = other.ReplicaClientAcknowledgeUploadGen;
    ReplicaClientDownloadGen = other.ReplicaClientDownloadGen;
    ReplicaServerGen = other.ReplicaServerGen;
    ReturnsAttachments = other.ReturnsAttachments;
    SyncModel = other.SyncModel;
    Direction = other.Direction;
    CreationDate = other.CreationDate;
    LastSyncDate = other.LastSyncDate;
    QueryGeometry = other.QueryGeometry;
    datasets_ = other.datasets_;
    return *this;
}

std::int64_t Sync_replica_definition::now_milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Sync_replica_definition Sync_replica_definition::new_local_replica(
    const std::string& service_name, std::int32_t sync_model, std::int64_t upload_moment)
{
    return new_local_replica(service_name, sync_model, upload_moment, now_milliseconds);
}

Sync_replica_definition Sync_replica_definition::new_local_replica(
    const std::string& service_name, std::int32_t sync_model, std::int64_t upload_moment, const Clock& clock)
{
    Sync_replica_definition replica;
    replica.set_name("local replica");
    replica.clear_previous_name();
    replica.ServiceName = service_name;
    replica.ReplicaID = random_replica_id();
    replica.SyncModel = sync_model;
    if (sync_model == per_replica_sync_model) {
        const std::int64_t moment = upload_moment != 0 ? upload_moment : clock() - 1000;
        replica.ReplicaClientUploadGen = moment;
        replica.ReplicaClientAcknowledgeUploadGen = moment;
    }
    replica.Direction = 0;
    replica.CreationDate = clock();
    return replica;
}

std::vector<Sync_dataset_definition>::const_iterator Sync_replica_definition::find_dataset(
    const std::string& name) const
{
    return std::find_if(datasets_.begin(), datasets_.end(),
        [&](const Sync_dataset_definition& dataset) { return same_dataset_name(dataset.name(), name); });
}

bool Sync_replica_definition::has_dataset(const std::string& name) const
{
    return find_dataset(name) != datasets_.end();
}

bool Sync_replica_definition::add_dataset(const Sync_dataset_definition& dataset)
{
    if (has_dataset(dataset.name()))
        return false;
    datasets_.push_back(dataset);
    return true;
}

void Sync_replica_definition::remove_dataset(const std::string& name)
{
    const auto found = find_dataset(name);
    if (found != datasets_.end())
        datasets_.erase(found);
}

void Sync_replica_definition::with_dataset(
    const std::string& name, const std::function<void(Sync_dataset_definition&)>& action)
{
    const auto found = find_dataset(name);
    if (found == datasets_.end())
        raise<Replica_does_not_exist_exception>();
    action(datasets_[static_cast<std::size_t>(found - datasets_.begin())]);
}

void Sync_replica_definition::set_dataset(const Sync_dataset_definition& dataset)
{
    with_dataset(dataset.name(), [&](Sync_dataset_definition& listed) { listed = dataset; });
}

void Sync_replica_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    const std::string root = start_sync_document(writer, "GPSyncReplica", with_namespaces);
    write_text_element(writer, "ReplicaName", name());
    write_int64_element(writer, "ID", dsid());
    write_text_element(writer, "ReplicaID", guid_to_string(ReplicaID, true));
    write_text_element(writer, "ServiceName", ServiceName);
    write_text_element(writer, "Owner", Owner);
    write_text_element(writer, "Role", "vexaReplicaRoleChild");
    write_text_element(
        writer, "SyncModel", SyncModel == per_layer_sync_model ? per_layer_model : "vexaSyncModelPerReplica");
    write_text_element(writer, "Direction", sync_direction_text(Direction));
    write_date_element(writer, "CreationDate", CreationDate);
    write_date_element(writer, "LastSyncDate", LastSyncDate);
    if (SyncModel == per_replica_sync_model) {
        write_int64_element(writer, "ReplicaServerGen", ReplicaServerGen);
        write_int64_element(writer, "ReplicaClientDownloadGen", ReplicaClientDownloadGen);
        write_int64_element(writer, "ReplicaClientUploadGen", ReplicaClientUploadGen);
        write_int64_element(writer, "ReplicaClientAcknowledgeUploadGen", ReplicaClientAcknowledgeUploadGen);
    }
    write_bool_element(writer, "ReturnsAttachments", ReturnsAttachments);
    write_text_element(writer, "SpatialRelation", SpatialRelation);
    QueryGeometry.write_xml(writer);
    typed_start(writer, "GPSyncDatasets", "typens:ArrayOfGPSyncDataset");
    for (const Sync_dataset_definition& dataset : datasets_)
        dataset.write_xml(writer, false);
    writer.write_end_element("GPSyncDatasets");
    writer.write_end_element(root);
}

void Sync_replica_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "GPSyncReplica") || !reader.enter_element())
        raise<Bad_xml_exception>();
    set_name(parse_identifier_list(reader.read_string_element("ReplicaName", true)));
    set_dsid(reader.read_int64_element("ID"));
    ReplicaID = reader.read_replica_id();
    ServiceName = reader.read_string_element("ServiceName", true);
    Owner = reader.read_string_element("Owner", true);
    reader.skip_element("Role", true);
    SyncModel = reader.read_string_element("SyncModel", true) == per_layer_model ? per_layer_sync_model
                                                                                 : per_replica_sync_model;
    if (reader.is_element("Direction"))
        Direction = sync_direction_code(reader.read_string_element("Direction", true));
    CreationDate = read_date_element(reader, "CreationDate");
    LastSyncDate = read_date_element(reader, "LastSyncDate");
    if (SyncModel == per_replica_sync_model) {
        ReplicaServerGen = reader.read_int64_element("ReplicaServerGen");
        ReplicaClientDownloadGen = reader.read_int64_element("ReplicaClientDownloadGen");
        ReplicaClientUploadGen = reader.read_int64_element("ReplicaClientUploadGen");
        if (reader.is_element("ReplicaClientAcknowledgeUploadGen"))
            ReplicaClientAcknowledgeUploadGen = reader.read_int64_element("ReplicaClientAcknowledgeUploadGen");
    }
    ReturnsAttachments = reader.read_bool_element("ReturnsAttachments", true);
    SpatialRelation = reader.read_string_element("SpatialRelation", true);
    QueryGeometry.read_xml(reader);
    reader.expect_element("GPSyncDatasets");
    if (reader.enter_element()) {
        while (reader.is_element("GPSyncDataset")) {
            Sync_dataset_definition dataset;
            dataset.read_xml(reader);
            datasets_.push_back(std::move(dataset));
            if (!reader.next_element())
                break;
        }
        reader.leave_element();
    }
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
