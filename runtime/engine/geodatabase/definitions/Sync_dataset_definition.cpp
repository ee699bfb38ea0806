#include "geodatabase/definitions/Sync_dataset_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/sync_xml_texts.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* table_type = "vexaDTTable";
constexpr const char* feature_class_type = "vexaDTFeatureClass";
constexpr const char* relationship_class_type = "vexaDTRelationshipClass";
constexpr const char* unsupported_dataset = "Dataset type not supported for local replica";

bool has_geometry_field(const Item_definition& definition)
{
    const auto* table = dynamic_cast<const Table_definition*>(&definition);
    return table && std::any_of(table->fields().begin(), table->fields().end(), [](const Field_definition& field) {
        return field.type() == Value_type::geometry;
    });
}

// The optional element name, when the reader stands on it: its 64-bit value,
// after which a sibling must follow.
void read_optional_int64(Xml_item_reader& reader, std::string_view name, std::int64_t& value)
{
    if (reader.is_element(name))
        value = reader.read_int64_element(name);
}

} // namespace

Sync_dataset_definition& Sync_dataset_definition::operator=(const Sync_dataset_definition& other)
{
    if (this == &other)
        return *this;
    set_name(other.name());
    set_dsid(other.dsid());
    set_change_tracked(other.is_change_tracked());
    LayerName = other.LayerName;
    Where = other.Where;
    DatasetType = other.DatasetType;
    RelExtractDirection = other.RelExtractDirection;
    QueryOption = other.QueryOption;
    LayerID = other.LayerID;
    ReplicaServerGen = other.ReplicaServerGen;
    ReplicaClientUploadGen = other.ReplicaClientUploadGen;
    ReplicaClientAcknowledgeUploadGen = other.ReplicaClientAcknowledgeUploadGen;
    ReplicaClientDownloadGen = other.ReplicaClientDownloadGen;
    IncludeRelated = other.IncludeRelated;
    UseGeometry = other.UseGeometry;
    IsAttachment = other.IsAttachment;
    HasAttachments = other.HasAttachments;
    Direction = other.Direction;
    return *this;
}

Sync_dataset_definition Sync_dataset_definition::from_table(const Item_definition& definition, std::int32_t kind)
{
    Sync_dataset_definition dataset;
    dataset.set_dsid(definition.dsid());
    dataset.set_name(definition.name());
    dataset.clear_previous_name();
    if (definition.item_type() == 2)
        dataset.DatasetType = kind == 6      ? relationship_class_type
            : has_geometry_field(definition) ? feature_class_type
                                             : table_type;
    else if (definition.item_type() == 6)
        dataset.DatasetType = relationship_class_type;
    else
        raise<Common::Not_implemented_exception>(unsupported_dataset);
    dataset.Direction = 0;
    dataset.IncludeRelated = true;
    dataset.UseGeometry = true;
    dataset.QueryOption = "vexaRowsTypeFilter";
    return dataset;
}

std::int32_t Sync_dataset_definition::dataset_item_type() const
{
    if (DatasetType == table_type || DatasetType == feature_class_type)
        return 2;
    if (DatasetType == relationship_class_type)
        return 6;
    raise<Common::Not_implemented_exception>(unsupported_dataset);
}

void Sync_dataset_definition::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    const std::string root = start_sync_document(writer, "GPSyncDataset", with_namespaces);
    write_int64_element(writer, "DatasetID", dsid());
    write_text_element(writer, "DatasetName", name());
    write_text_element(writer, "DatasetType", DatasetType);
    if (LayerID >= 0)
        write_int64_element(writer, "LayerID", LayerID);
    if (!LayerName.empty())
        write_text_element(writer, "LayerName", LayerName);
    write_text_element(writer, "Direction", sync_direction_text(Direction));
    if (ReplicaServerGen > 0) {
        write_int64_element(writer, "ReplicaServerGen", ReplicaServerGen);
        write_int64_element(writer, "ReplicaClientDownloadGen", ReplicaClientDownloadGen);
        write_int64_element(writer, "ReplicaClientUploadGen", ReplicaClientUploadGen);
        write_int64_element(writer, "ReplicaClientAcknowledgeUploadGen", ReplicaClientAcknowledgeUploadGen);
    }
    write_bool_element(writer, "UseGeometry", UseGeometry);
    write_text_element(writer, "Where", Where);
    if (DatasetType == relationship_class_type)
        write_text_element(writer, "RelExtractDirection", RelExtractDirection);
    write_bool_element(writer, "IncludeRelated", IncludeRelated);
    write_text_element(writer, "QueryOption", QueryOption);
    if (IsAttachment)
        write_text_element(writer, "IsAttachment", "true");
    if (HasAttachments)
        write_text_element(writer, "HasAttachments", "true");
    writer.write_end_element(root);
}

void Sync_dataset_definition::read_xml(Xml_item_reader& reader)
{
    if (!is_root_element(reader, "GPSyncDataset") || !reader.enter_element())
        raise<Bad_xml_exception>();
    set_dsid(reader.read_int64_element("DatasetID"));
    set_name(parse_identifier_list(reader.read_string_element("DatasetName", true)));
    DatasetType = reader.read_string_element("DatasetType", true);
    read_optional_int64(reader, "LayerID", LayerID);
    if (reader.is_element("LayerName"))
        LayerName = reader.read_string_element("LayerName", true);
    if (reader.is_element("Direction"))
        Direction = sync_direction_code(reader.read_string_element("Direction", true));
    ReplicaServerGen = 0;
    for (auto [element, value] : { std::pair { "ReplicaServerGen", &ReplicaServerGen },
             std::pair { "ReplicaClientDownloadGen", &ReplicaClientDownloadGen },
             std::pair { "ReplicaClientUploadGen", &ReplicaClientUploadGen },
             std::pair { "ReplicaClientAcknowledgeUploadGen", &ReplicaClientAcknowledgeUploadGen } })
        read_optional_int64(reader, element, *value);
    UseGeometry = reader.read_bool_element("UseGeometry", true);
    if (reader.is_element("Where"))
        Where = reader.read_string_element("Where", true);
    if (DatasetType == relationship_class_type)
        RelExtractDirection = reader.read_string_element("RelExtractDirection", true);
    IncludeRelated = reader.read_bool_element("IncludeRelated", true);
    QueryOption = reader.read_string_element("QueryOption", false);
    // A dataset is an attachment table or has attachments, never both: only
    // the one element after QueryOption is looked at.
    if (reader.next_element()) {
        if (reader.is_element("IsAttachment"))
            IsAttachment = reader.text_as_bool();
        else if (reader.is_element("HasAttachments"))
            HasAttachments = reader.text_as_bool();
    }
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
