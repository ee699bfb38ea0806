#pragma once

#include "geodatabase/catalog/Catalog_table_info.h"
#include "geodatabase/catalog/Item_key.h"
#include "geodatabase/catalog/Related_item.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Item_definition;
class Relationship_class_definition;
class Sync_replica_definition;
struct Schema_access;

// A relationship code: 1 datasets related through a relationship class,
// 2 domain in dataset, 3 dataset in folder, 4 sync dataset in sync replica,
// 5 dataset of a replica dataset; 0 for any other stored relationship.
using Item_relationship_type = std::int32_t;

// The catalog of one geodatabase file: which items it holds, their stored
// definition documents and the relationships between them. Owned by its
// Database, which chooses the kind when it opens a file (the geodatabase
// catalog over the GDB_ system tables, or the GeoPackage catalog) and calls
// open or create once before anything else. The catalog reaches the file
// through the owner-and-connection pair it is given and keeps no strong
// reference to its database. Names compare without regard to letter case;
// listed names come back unqualified. A missing item is
// Item_not_found_exception with the asked name; what a catalog kind cannot
// do is Common::Not_implemented_exception.
class Catalog_dataset_base
{
public:
    virtual ~Catalog_dataset_base() = default;

    virtual bool is_geodatabase_catalog() const = 0;
    virtual void open(const Schema_access& database) = 0;
    virtual void create(const Schema_access& database) = 0;
    virtual void no_op() = 0;

    // Only the key's type is used.
    virtual std::vector<std::string> get_item_names(const Item_key& key) = 0;
    virtual std::vector<Item_key> get_items() = 0;
    virtual bool item_exists(const Item_key& key) = 0;
    // Never an empty record for a missing item.
    virtual Catalog_table_info get_item(const Item_key& key) = 0;
    // Documentation bytes may be absent (null).
    virtual void insert_item(
        const Item_key& key, const Item_definition& definition, const std::vector<std::uint8_t>* documentation)
        = 0;
    // The key names the item as stored (the definition's stored_name); a
    // renamed definition leaves one item, under its new name.
    virtual void update_item(const Item_key& key, const Item_definition& definition) = 0;
    virtual void delete_item(const Item_key& key) = 0;

    virtual bool relationship_exists(Item_relationship_type type, const Item_key& origin, const Item_key& destination)
        = 0;
    virtual std::vector<Related_item> get_destination_items(const Item_key& origin) = 0;
    virtual std::vector<Related_item> get_origin_items(const Item_key& destination) = 0;
    // Each relationship class related to the item (code 1), stored again when
    // the callback answers true.
    virtual void edit_related_relationship_classes(
        const Item_key& key, const std::function<bool(Relationship_class_definition&)>& edit)
        = 0;
    virtual void add_relationship(Item_relationship_type type, const Item_key& origin, const Item_key& destination) = 0;
    // Every relationship between the two, whatever its type.
    virtual void delete_relationships(const Item_key& origin, const Item_key& destination) = 0;

    // Fills replica from the stored sync replica; false, replica untouched,
    // when the file has none.
    virtual bool get_sync_replica(Sync_replica_definition& replica) = 0;
    // Rewrites the stored replica (never inserts it) and brings its sync
    // dataset items and their relationships in line with its datasets.
    virtual void update_sync_replica(const Sync_replica_definition& replica) = 0;
    // What the catalog keeps in memory of the replica goes: a rollback took
    // back the write it was taken from.
    virtual void forget_sync_replica() = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
