/*
 * Reads, writes and links the catalog items behind tables, relationship classes and domains,
 * keeping no state of its own. Each function gets the catalog from the database at the time of the
 * call: the readers answer empty when there is none, and the writers go through one helper that
 * raises instead. Reading a table's definition also reads its relationship classes, because facts
 * about attachments are derived from them. No transaction is begun here, so a caller whose writes
 * must stand or fall together needs one around them.
 */
#include "geodatabase/database/catalog_items.h"

#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/name_ordering.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

using catalog_code::dataset_related_through;
using catalog_code::domain_in_dataset;
using catalog_code::domain_item;
using catalog_code::relationship_class_item;
using catalog_code::table_item;

// Asks item_exists before get_item, so an absent item is an empty optional and not a failed read.
// Definition must be default constructible, since the record's document fills an instance made
// here.
template <typename Definition>
std::optional<Definition> stored_item(Database& database, const Item_key& key)
{
    Catalog_dataset_base* catalog = database.catalog();
    if (catalog == nullptr || !catalog->item_exists(key))
        return std::nullopt;
    Catalog_table_info record = catalog->get_item(key);
    // A GeoPackage's tables have no document: the file describes them.
    if (record.definition().empty())
        return std::nullopt;
    Definition definition;
    record.read_definition(definition);
    return definition;
}

// item_name serves only the exception's message. The catalog still belongs to the database; the
// reference is for use within the call.
Catalog_dataset_base& catalog_for(Database& database, const std::string& item_name)
{
    Catalog_dataset_base* catalog = database.catalog();
    if (catalog == nullptr)
        raise<Item_not_found_exception>(item_name);
    return *catalog;
}

} // namespace

std::optional<Table_definition> stored_table_definition(Database& database, const std::string& name)
{
    std::optional<Table_definition> definition = stored_item<Table_definition>(database, { table_item, name });
    // Nothing stored ends the read here, before the relationship lookup, which would need a name
    // from the definition.
    if (!definition)
        return definition;
    // The item document does not say it: a table has attachments when it is
    // the origin of an attachment relationship class, and an attachment table
    // linked by GlobalID takes its parent as its base.
    for (const Relationship_class_definition& relationship : related_relationship_classes(database, name)) {
        if (!relationship.is_attachment_relationship())
            continue;
        // Example: an attachment relationship from Roads to Roads_files marks the definition of
        // Roads as having attachments. Reading Roads_files instead takes the second branch and
        // gets Roads and its origin key as base, but only with the foreign key REL_GLOBALID; with
        // another key the base stays unset. Names compare without letter case, against the name in
        // the definition and not the one passed in.
        if (compare_text_nocase(relationship.origin_class_name(), definition->name()) == 0)
            definition->set_has_attachments(true);
        else if (compare_text_nocase(relationship.destination_class_name(), definition->name()) == 0
            && relationship.origin_foreign_key() == "REL_GLOBALID")
            definition->set_attachment_base(relationship.origin_class_name(), relationship.origin_primary_key());
    }
    return definition;
}

std::optional<Relationship_class_definition> stored_relationship_class(Database& database, const std::string& name)
{
    return stored_item<Relationship_class_definition>(database, { relationship_class_item, name });
}

// The catalog is asked for what hangs off the table's key, and each match is then read in full,
// one get_item per relationship class. The result keeps the order in which the catalog lists them.
std::vector<Relationship_class_definition> related_relationship_classes(
    Database& database, const std::string& table_name)
{
    std::vector<Relationship_class_definition> related;
    Catalog_dataset_base* catalog = database.catalog();
    if (catalog == nullptr)
        return related;
    for (const Related_item& item : catalog->get_destination_items({ table_item, table_name })) {
        // Both tests are needed: the table has links of other kinds too, such as those to its
        // domains, and their documents must not be read as relationship classes.
        if (item.relationship != dataset_related_through || item.type != relationship_class_item)
            continue;
        Relationship_class_definition definition;
        catalog->get_item({ item.type, item.name }).read_definition(definition);
        related.push_back(std::move(definition));
    }
    return related;
}

// The key is built from the definition itself, so type and name in the key agree with the content
// being stored.
void insert_catalog_item(Database& database, const Item_definition& definition)
{
    catalog_for(database, definition.name())
        .insert_item({ definition.item_type(), definition.name() }, definition, nullptr);
}

// The key comes from the arguments and not from the definition, so a renamed item is still found:
// with stored_name Roads and a definition named Streets, the row of Roads is the one updated.
void update_catalog_item(
    Database& database, std::int32_t item_type, const std::string& stored_name, const Item_definition& definition)
{
    catalog_for(database, stored_name).update_item({ item_type, stored_name }, definition);
}

void delete_catalog_item(Database& database, std::int32_t item_type, const std::string& name)
{
    catalog_for(database, name).delete_item({ item_type, name });
}

// Without a catalog the exception names the origin; the destination is not mentioned.
void add_catalog_relationship(
    Database& database, Item_relationship_type type, const Item_key& origin, const Item_key& destination)
{
    catalog_for(database, origin.name).add_relationship(type, origin, destination);
}

// Works on the difference of the two sets: from {A, B} to {B, C} the link to A goes, B is not
// touched and C is linked. The sets compare names exactly, so a change of letter case counts as
// one removal and one addition. Equal sets never reach the catalog.
void update_domain_links(Database& database, const std::string& table_name, const std::set<std::string>& old_names,
    const std::set<std::string>& new_names)
{
    const Item_key table { table_item, table_name };
    for (const std::string& name : old_names)
        if (new_names.count(name) == 0)
            catalog_for(database, table_name).delete_relationships(table, { domain_item, name });
    for (const std::string& name : new_names) {
        if (old_names.count(name) != 0)
            continue;
        // Linked by a subquery on the domain's row: a missing domain would
        // surface as a constraint failure of the link.
        Catalog_dataset_base& catalog = catalog_for(database, table_name);
        // Removals and earlier links are already made when this raises, so an all-or-nothing
        // change needs a transaction around the call.
        if (!catalog.item_exists({ domain_item, name }))
            raise<Item_not_found_exception>(name);
        catalog.add_relationship(domain_in_dataset, table, { domain_item, name });
    }
}

} // namespace Vexa_runtimecore::Geodatabase
