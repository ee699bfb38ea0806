#pragma once

#include "geodatabase/catalog/Catalog_database.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"

namespace Vexa_runtimecore::Geodatabase {

// The catalog of a GeoPackage, read from gpkg_contents,
// gpkg_geometry_columns and gpkg_spatial_ref_sys and never written: feature
// tables are items of type 2, tile tables of type 12, other contents
// entries of type 0, and the workspace is a fixed document. Contents rows
// naming tables the file does not have are not listed. Every write raises
// Common::Not_implemented_exception; relationships and replicas are none.
class Geopackage_catalog : public Catalog_dataset_base
{
public:
    bool is_geodatabase_catalog() const override { return false; }
    // Item_not_found_exception "gpkg_contents" without that table.
    void open(const Schema_access& database) override;
    void create(const Schema_access& database) override;
    void no_op() override { }

    // Item_not_found_exception "Item type not supported in Geopackage" for
    // types other than 2 and 12.
    std::vector<std::string> get_item_names(const Item_key& key) override;
    std::vector<Item_key> get_items() override;
    // Feature tables only.
    bool item_exists(const Item_key& key) override;
    // The workspace (type 1) or a feature table (type 2) with its columns,
    // geometry field, indexes and extent, without a document.
    Catalog_table_info get_item(const Item_key& key) override;
    void insert_item(const Item_key& key, const Item_definition& definition,
        const std::vector<std::uint8_t>* documentation) override;
    void update_item(const Item_key& key, const Item_definition& definition) override;
    void delete_item(const Item_key& key) override;

    bool relationship_exists(Item_relationship_type, const Item_key&, const Item_key&) override { return false; }
    std::vector<Related_item> get_destination_items(const Item_key&) override { return {}; }
    std::vector<Related_item> get_origin_items(const Item_key&) override { return {}; }
    void edit_related_relationship_classes(
        const Item_key&, const std::function<bool(Relationship_class_definition&)>&) override
    { }
    void add_relationship(Item_relationship_type type, const Item_key& origin, const Item_key& destination) override;
    void delete_relationships(const Item_key& origin, const Item_key& destination) override;

    bool get_sync_replica(Sync_replica_definition&) override { return false; }
    void update_sync_replica(const Sync_replica_definition& replica) override;
    void forget_sync_replica() override { }

private:
    Schema_access access() const { return database_.lock(); }

    Catalog_database database_;
};

// The engine's geometry type code of a gpkg_geometry_columns type name, any
// letter case; 0 for GEOMETRY, GEOMETRYCOLLECTION and names it does not
// know.
std::int32_t geometry_type_from_gpkg_name(const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
