#pragma once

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
};

} // namespace Vexa_runtimecore::Geodatabase
