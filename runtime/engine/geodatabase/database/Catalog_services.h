#pragma once

#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The names and keys of a relationship class a table takes part in.
struct Relationship_class_keys
{
    std::string name;
    std::string origin_class;
    std::string destination_class;
    std::string origin_primary_key;
    std::string origin_foreign_key;
};

// What the tables need of a database's catalog and sync replica. The catalog
// of a geodatabase brings its own answers; a database without one (and every
// database until the catalog is opened with it) answers as a file with no
// catalog items, no workspace user and no replica.
class Catalog_services
{
public:
    virtual ~Catalog_services() = default;

    // The stored definition of a table or feature class (item type 2).
    virtual std::optional<Table_definition> table_definition(const std::string& name);
    // The relationship classes the table takes part in.
    virtual std::vector<Relationship_class_keys> relationship_classes(const std::string& table_name);
    // The workspace item's "User" and "Realm"; empty without one.
    virtual std::string workspace_user();
    virtual std::string workspace_realm();
    // Milliseconds since 1970 of the replica's upload (kind 1) or
    // acknowledged upload (kind 2) generation for the table; kind 0 is the
    // last sync. 0 without a replica.
    virtual std::int64_t replica_generation(const std::string& table_name, int kind);
    // Whether the replica is the "local replica"; false without one.
    virtual bool is_local_replica();
    virtual bool is_replica_dataset(const std::string& table_name);

    // --- items and their links, as relationship classes need them ---
    // Without a catalog there is nowhere to keep an item: the writers throw
    // Item_not_found_exception rather than lose it.

    // The stored definition of a relationship class (item type 6).
    virtual std::optional<Relationship_class_definition> relationship_class_definition(const std::string& name);
    // The definitions of the relationship classes related to the table.
    virtual std::vector<Relationship_class_definition> relationship_class_definitions(const std::string& table_name);
    virtual void insert_item(const Item_definition& definition);
    // Stored under stored_name; the definition carries the new name.
    virtual void replace_item(
        std::int32_t item_type, const std::string& stored_name, const Item_definition& definition);
    virtual void delete_item(std::int32_t item_type, const std::string& name);
    // A link of the relationship type (1 dataset to relationship class, 3
    // workspace to item) from the origin item to the destination item.
    virtual void relate_items(std::int32_t relationship_type, std::int32_t origin_type, const std::string& origin_name,
        std::int32_t destination_type, const std::string& destination_name);
};

} // namespace Vexa_runtimecore::Geodatabase
