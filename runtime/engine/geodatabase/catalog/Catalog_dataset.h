#pragma once

#include "geodatabase/catalog/Catalog_database.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"

#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// The catalog of a mobile geodatabase, over its GDB_Items and
// GDB_ItemRelationships tables. Items are stored under their catalog name
// (catalog_names.h) and their type identifier; look-ups ignore letter case.
// Every operation that changes the file runs in one transaction of its own
// (a savepoint inside the caller's), so a failure leaves no partial rows.
// The catalog holds its database weakly: the database owns it.
class Catalog_dataset : public Catalog_dataset_base
{
public:
    bool is_geodatabase_catalog() const override { return true; }
    // Checks the workspace item (Item_not_found_exception "Workspace"
    // without it) and raises a file of release 103001 or lower to 103003,
    // rebuilding the update triggers of its editable views on the way.
    void open(const Schema_access& database) override;
    // The system tables and the root folder, workspace and "DEFAULT" marker
    // items, in one transaction: a failure leaves the file as it was.
    void create(const Schema_access& database) override;
    void no_op() override { }

    std::vector<std::string> get_item_names(const Item_key& key) override;
    // Rows of unknown or unreadable type are skipped.
    std::vector<Item_key> get_items() override;
    bool item_exists(const Item_key& key) override;
    // A table that is not in the catalog but exists in SQLite comes back
    // without a document and with ObjectID -1.
    Catalog_table_info get_item(const Item_key& key) override;
    void insert_item(const Item_key& key, const Item_definition& definition,
        const std::vector<std::uint8_t>* documentation) override;
    void update_item(const Item_key& key, const Item_definition& definition) override;
    // The item, the items related to it as datasets related through it, and
    // every relationship row of them all.
    void delete_item(const Item_key& key) override;

    bool relationship_exists(Item_relationship_type type, const Item_key& origin, const Item_key& destination) override;
    std::vector<Related_item> get_destination_items(const Item_key& origin) override;
    std::vector<Related_item> get_origin_items(const Item_key& destination) override;
    void edit_related_relationship_classes(
        const Item_key& key, const std::function<bool(Relationship_class_definition&)>& edit) override;
    void add_relationship(Item_relationship_type type, const Item_key& origin, const Item_key& destination) override;
    void delete_relationships(const Item_key& origin, const Item_key& destination) override;

    // GDB_Items is read once; later answers come from the replica kept.
    bool get_sync_replica(Sync_replica_definition& replica) override;
    void update_sync_replica(const Sync_replica_definition& replica) override;
    void forget_sync_replica() override { sync_replica_.reset(); }

    // Answered from the stored replica: a file without one has no
    // generations and no replica datasets.

private:
    Schema_access access() const { return database_.lock(); }
    void insert_initial_items(const Schema_access& database);
    std::vector<Related_item> related_items(const char* sql_start, const char* type_column, const Item_key& key);
    // Rewrites the item's document; false when no row of its name and type
    // is stored.
    bool update_replica_row(const Schema_access& database, const Item_definition& definition);

    Catalog_database database_;
    std::shared_ptr<const Sync_replica_definition> sync_replica_;
    // The file's data version (PRAGMA data_version) when the replica was
    // read: another connection's commit, another process's sync say, moves
    // it on, and the replica is read again.
    std::int64_t sync_replica_version_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
