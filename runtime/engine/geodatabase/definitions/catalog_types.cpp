#include "geodatabase/definitions/catalog_types.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/catalog_type_tables.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"

#include <array>
#include <utility>

namespace Vexa_runtimecore::Geodatabase {

namespace {

Guid parse_uuid(std::string_view text)
{
    // The tables hold valid texts only; a test reads every row back.
    return *guid_from_string(text);
}

Guid type_uuid(std::string_view name)
{
    for (const Catalog_item_type& type : catalog_item_types)
        if (type.name == name)
            return parse_uuid(type.uuid);
    for (const Catalog_relationship_type& type : catalog_relationship_types)
        if (type.name == name)
            return parse_uuid(type.uuid);
    raise<Common::Internal_error_exception>();
}

// Kind and the type names item_type_uuids gives for it.
struct Kind_types
{
    std::int32_t kind;
    std::vector<std::string_view> names;
};

const std::vector<Kind_types>& kind_types()
{
    static const std::vector<Kind_types> table = {
        { 1, { "Workspace" } },
        { 2, { "Table", "Feature Class" } },
        { 3, { "Range Domain", "Coded Value Domain" } },
        { 4, { "Range Domain" } },
        { 5, { "Coded Value Domain" } },
        { 6, { "Relationship Class" } },
        { 7, { "Network Dataset" } },
        { 8, { "Folder" } },
        { 9, { "Historical Marker" } },
        { 10, { "Sync Replica" } },
        { 11, { "Sync Dataset" } },
    };
    return table;
}

} // namespace

std::vector<Guid> item_type_uuids(std::int32_t kind)
{
    std::vector<Guid> uuids;
    for (const Kind_types& entry : kind_types())
        if (entry.kind == kind)
            for (std::string_view name : entry.names)
                uuids.push_back(type_uuid(name));
    return uuids;
}

std::int32_t item_kind_of(const Guid& uuid)
{
    // Tested in this order; the plain domain and the sync types map to no kind.
    static const std::array<std::pair<std::string_view, std::int32_t>, 9> order = { {
        { "Table", 2 },
        { "Feature Class", 2 },
        { "Workspace", 1 },
        { "Relationship Class", 6 },
        { "Range Domain", 4 },
        { "Coded Value Domain", 5 },
        { "Folder", 8 },
        { "Network Dataset", 7 },
        { "Historical Marker", 9 },
    } };
    for (const auto& [name, kind] : order)
        if (type_uuid(name) == uuid)
            return kind;
    return 0;
}

Guid item_type_uuid(std::int32_t kind, const Table_definition& definition)
{
    if (kind == 2)
        return type_uuid(definition.is_feature_class() ? "Feature Class" : "Table");
    const std::vector<Guid> uuids = item_type_uuids(kind);
    if (uuids.size() != 1)
        raise<Common::Internal_error_exception>();
    return uuids.front();
}

namespace {

// Kind, the type written for it and the type it is read back from.
struct Relationship_kind
{
    std::int32_t kind;
    std::string_view written;
    std::string_view read;
};

constexpr Relationship_kind relationship_kinds[] = {
    { 1, "DatasetsRelatedThrough", "DatasetsRelatedThrough" },
    { 2, "DomainInDataset", "DomainInDataset" },
    { 3, "DatasetInFolder", "DatasetInFolder" },
    { 4, "SyncDatasetInSyncReplica", "SyncDatasetInSyncReplica" },
    { 5, "DatasetOfReplicaDataset", "DatasetOfSyncDataset" },
};

} // namespace

Guid relationship_type_uuid(std::int32_t kind)
{
    for (const Relationship_kind& entry : relationship_kinds)
        if (entry.kind == kind)
            return type_uuid(entry.written);
    return Guid {};
}

std::int32_t relationship_kind_of(const Guid& uuid)
{
    for (const Relationship_kind& entry : relationship_kinds)
        if (type_uuid(entry.read) == uuid)
            return entry.kind;
    return 0;
}

} // namespace Vexa_runtimecore::Geodatabase
