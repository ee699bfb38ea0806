#pragma once

#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// The items tables and relationship classes keep in a database's catalog.
// A database whose catalog is not yet open holds no items: the readers find
// nothing, and the writers raise Item_not_found_exception with the item's
// name rather than lose it.

// The stored definition of a table or feature class.
std::optional<Table_definition> stored_table_definition(Database& database, const std::string& name);
std::optional<Relationship_class_definition> stored_relationship_class(Database& database, const std::string& name);
// The relationship classes the table takes part in (related with code 1).
std::vector<Relationship_class_definition> related_relationship_classes(
    Database& database, const std::string& table_name);

void insert_catalog_item(Database& database, const Item_definition& definition);
// Stored under stored_name; the definition carries the new name.
void update_catalog_item(
    Database& database, std::int32_t item_type, const std::string& stored_name, const Item_definition& definition);
void delete_catalog_item(Database& database, std::int32_t item_type, const std::string& name);
void add_catalog_relationship(
    Database& database, Item_relationship_type type, const Item_key& origin, const Item_key& destination);
// Brings the table's links to domains from the domains of old_names to
// those of new_names: links of names only the old set holds are removed,
// names only the new set holds are linked. A domain the catalog does not
// hold raises Item_not_found_exception with its name.
void update_domain_links(Database& database, const std::string& table_name, const std::set<std::string>& old_names,
    const std::set<std::string>& new_names);

} // namespace Vexa_runtimecore::Geodatabase
