/*
 * Translates between the small integer codes used in the program and the UUIDs stored in catalog
 * rows, with type names as the bridge. Each function scans a short constant table for a code or
 * name, and identifier_of turns the name into a Guid by parsing its text from
 * catalog_type_tables.h. Items need separate tables for the two directions because one code can
 * cover several identifiers; relationships use one table both ways. Nothing is cached, so calls
 * may come in any order.
 */
#include "geodatabase/catalog/type_identifiers.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/catalog_type_tables.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// An item type code and the names (in catalog_item_types) of its
// identifiers.
struct Code_types
{
    std::int32_t code;
    const char* first;
    const char* second;
};

constexpr Code_types code_types[] = {
    { 1, "Workspace", nullptr },
    { 2, "Table", "Feature Class" },
    { 3, "Range Domain", "Coded Value Domain" },
    { 4, "Range Domain", nullptr },
    { 5, "Coded Value Domain", nullptr },
    { 6, "Relationship Class", nullptr },
    { 7, "Network Dataset", nullptr },
    { 8, "Folder", nullptr },
    { 9, "Historical Marker", nullptr },
    { 10, "Sync Replica", nullptr },
    { 11, "Sync Dataset", nullptr },
};

// Pairs one name with one code. A code may repeat, as 2 does for "Table" and "Feature Class".
struct Type_code
{
    const char* name;
    std::int32_t code;
};

// The reverse map, tested in this order.
constexpr Type_code stored_type_codes[] = {
    { "Table", 2 },
    { "Feature Class", 2 },
    { "Workspace", 1 },
    { "Relationship Class", 6 },
    { "Range Domain", 4 },
    { "Coded Value Domain", 5 },
    { "Folder", 8 },
    { "Network Dataset", 7 },
    { "Historical Marker", 9 },
};

// Every name and every code occurs once, which lets the same table be read in both directions.
constexpr Type_code relationship_codes[] = {
    { "DatasetsRelatedThrough", 1 },
    { "DomainInDataset", 2 },
    { "DatasetInFolder", 3 },
    { "SyncDatasetInSyncReplica", 4 },
    { "DatasetOfReplicaDataset", 5 },
};

// Item types are searched before relationship types, by exact name.
Guid identifier_of(std::string_view name)
{
    // The tables hold valid texts only; a test reads every row back.
    for (const Catalog_item_type& type : catalog_item_types)
        if (type.name == name)
            return *guid_from_string(type.uuid);
    for (const Catalog_relationship_type& type : catalog_relationship_types)
        if (type.name == name)
            return *guid_from_string(type.uuid);
    // Reached when a name in the tables above has no row in catalog_type_tables.h, which is a
    // programming error and not bad file data.
    raise<Common::Internal_error_exception>();
}

} // namespace

std::vector<Guid> type_identifiers(std::int32_t code)
{
    for (const Code_types& entry : code_types) {
        if (entry.code != code)
            continue;
        // Code 3 gives two identifiers, "Range Domain" then "Coded Value Domain"; code 6 gives
        // one.
        std::vector<Guid> identifiers { identifier_of(entry.first) };
        if (entry.second != nullptr)
            identifiers.push_back(identifier_of(entry.second));
        return identifiers;
    }
    return {};
}

// A "Range Domain" identifier gives 4, the specific code, although type_identifiers lists it under
// 3 as well.
std::int32_t item_type_of(const Guid& identifier)
{
    for (const Type_code& entry : stored_type_codes)
        if (identifier_of(entry.name) == identifier)
            return entry.code;
    return 0;
}

Guid single_type_identifier(std::int32_t code, const Item_definition& definition)
{
    // Code 2 has two identifiers and would fail the size test below, so the definition decides. It
    // must really be a Table_definition.
    if (code == 2) {
        const auto* table = dynamic_cast<const Table_definition*>(&definition);
        if (table == nullptr)
            raise<Common::Internal_error_exception>();
        return identifier_of(table->is_feature_class() ? "Feature Class" : "Table");
    }
    // For other codes the definition is not looked at. Code 3 yields two identifiers and an
    // unknown code none; both raise.
    const std::vector<Guid> identifiers = type_identifiers(code);
    if (identifiers.size() != 1)
        raise<Common::Internal_error_exception>();
    return identifiers.front();
}

Guid relationship_type_identifier(std::int32_t code)
{
    for (const Type_code& entry : relationship_codes)
        if (entry.code == code)
            return identifier_of(entry.name);
    return Guid {};
}

std::int32_t relationship_type_of(const Guid& identifier)
{
    for (const Type_code& entry : relationship_codes)
        if (identifier_of(entry.name) == identifier)
            return entry.code;
    return 0;
}

} // namespace Vexa_runtimecore::Geodatabase
