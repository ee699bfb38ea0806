/*
 * Keeps the links between catalog items, which are rows of GDB_ItemRelationships joining an origin
 * UUID to a destination UUID under a relationship type, and deletes items together with their
 * links. Callers name items by key, and the SQL turns a key into a UUID through a join or subquery
 * on GDB_Items. Item types have one or two identifiers, so statements are assembled to fit and
 * bind_item passes along the next free parameter number. Changes run in a transaction and are
 * counted before the commit.
 */
#include "geodatabase/catalog/Catalog_dataset.h"

#include "geodatabase/catalog/catalog_names.h"
#include "geodatabase/catalog/geodatabase_system_tables.h"
#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/row_id_generators.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Left open after Type: the caller appends a test for one or two identifiers and the closing
// bracket.
constexpr char item_uuid_subquery[] = "(SELECT UUID FROM GDB_Items WHERE Name = ? collate nocase AND Type";

// The item's name and type identifiers from parameter first on; answers the
// next parameter.
int bind_item(Database_command& command, int first, const Item_key& key, bool pair = false)
{
    command.bind_string(first, catalog_name(key.type, key.name));
    return bind_type_identifiers(command, first + 1, key.type, pair);
}

} // namespace

// Collects the UUIDs of the item and of its related datasets first, then deletes by UUID. The
// collecting has to finish before any link row goes, since the join reads those rows. For an item
// A related to B and C the list is A, B, C, and each loses its links and then its row.
void Catalog_dataset::delete_item(const Item_key& key)
{
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    auto select = database.create_select(
        "SELECT UUID FROM GDB_Items WHERE Name = ? collate nocase AND " + type_filter(key.type));
    bind_item(*select, 1, key);
    if (!select->next_row())
        raise<Item_not_found_exception>(key.name);
    std::vector<std::string> doomed { select->get_string(0) };
    select.reset();

    // The datasets related through the item go with it, one level deep.
    auto related = database.create_select(
        "SELECT r.DestID as DestID from GDB_ItemRelationships r JOIN GDB_Items i on (r.OriginID = i.UUID) WHERE "
        "i.UUID = ? AND r.Type = ?");
    related->bind_string(1, doomed.front());
    related->bind_guid(2, relationship_type_identifier(1));
    while (related->next_row())
        doomed.push_back(related->get_string(0));
    related.reset();

    // Each UUID is bound; no relationship row is left pointing at a deleted
    // item.
    auto delete_links = database.prepare_sql("DELETE FROM GDB_ItemRelationships WHERE OriginID = ?1 OR DestID = ?1");
    auto delete_item = database.prepare_sql("DELETE FROM GDB_Items WHERE UUID = ?");
    for (const std::string& uuid : doomed) {
        // The two statements are prepared once and reset before each new binding.
        delete_links->reset();
        delete_links->bind_string(1, uuid);
        delete_links->execute();
        delete_item->reset();
        delete_item->bind_string(1, uuid);
        delete_item->execute();
    }
    count_catalog_change(database, "GDB_Items");
    count_catalog_change(database, "GDB_ItemRelationships");
    transaction->commit();
}

bool Catalog_dataset::relationship_exists(
    Item_relationship_type type, const Item_key& origin, const Item_key& destination)
{
    // A missing item makes its subquery NULL, and a comparison with NULL never holds, so the
    // answer is false rather than an exception.
    auto command = access().create_select(
        "SELECT *                                  FROM GDB_ItemRelationships                                  WHERE "
        "GDB_ItemRelationships.Type = ? AND                                  GDB_ItemRelationships.OriginID = (SELECT "
        "UUID FROM GDB_Items WHERE Name = ? collate nocase AND Type IN (?,?)) AND                                  "
        "GDB_ItemRelationships.DestID = (SELECT UUID FROM GDB_Items WHERE Name = ? collate nocase AND Type IN "
        "(?,?));");
    command->bind_guid(1, relationship_type_identifier(type));
    // The relationship type is parameter 1; the origin takes 2 (name), 3 and 4 (identifiers) and
    // returns 5, where the destination begins.
    const int next = bind_item(*command, 2, origin, true);
    bind_item(*command, next, destination, true);
    return command->next_row();
}

// Serves both directions. The SQL passed in must select name, type and relationship type in that
// order, take the item's name as its first parameter and end in AND, so that the type test can
// follow.
std::vector<Related_item> Catalog_dataset::related_items(
    const char* sql_start, const char* type_column, const Item_key& key)
{
    const std::string filter = has_two_type_identifiers(key.type) ? " in (?,?);" : " = ?;";
    auto command = access().create_select(std::string(sql_start) + " " + type_column + filter);
    bind_item(*command, 1, key);
    std::vector<Related_item> related;
    while (command->next_row()) {
        const auto type = command->is_null(1) ? std::nullopt : guid_from_string(command->get_string(1));
        const auto link = command->is_null(2) ? std::nullopt : guid_from_string(command->get_string(2));
        // A type or relationship that is NULL or unreadable gives code 0 and the row is kept,
        // unlike in get_items, which drops such rows.
        related.push_back({ type ? item_type_of(*type) : 0,
            parse_identifier_list(command->is_null(0) ? std::string() : command->get_string(0)),
            link ? relationship_type_of(*link) : 0 });
    }
    return related;
}

std::vector<Related_item> Catalog_dataset::get_destination_items(const Item_key& origin)
{
    return related_items("select d.Name as Name, d.Type as Type, r.Type as RelType         from GDB_Items o join "
                         "GDB_ItemRelationships r on (o.UUID = r.OriginID) join GDB_Items d on (r.DestID = d.UUID)  "
                         "       where o.Name = ? collate nocase AND",
        "o.Type", origin);
}

std::vector<Related_item> Catalog_dataset::get_origin_items(const Item_key& destination)
{
    return related_items("select o.Name as Name, o.Type as Type, r.Type as RelType         from GDB_Items o join "
                         "GDB_ItemRelationships r on (o.UUID = r.OriginID) join GDB_Items d on (r.DestID = d.UUID)  "
                         "       where d.Name = ? collate nocase AND",
        "d.Type", destination);
}

void Catalog_dataset::edit_related_relationship_classes(
    const Item_key& key, const std::function<bool(Relationship_class_definition&)>& edit)
{
    // The list is complete before the first edit, so update_item does not change rows under an
    // open select. Each rewrite commits on its own, so several classes change as one only inside a
    // caller's transaction.
    for (const Related_item& item : get_destination_items(key)) {
        if (item.relationship != 1)
            continue;
        Relationship_class_definition definition;
        get_item({ 6, item.name }).read_definition(definition);
        if (edit(definition))
            update_item({ 6, item.name }, definition);
    }
}

void Catalog_dataset::add_relationship(Item_relationship_type type, const Item_key& origin, const Item_key& destination)
{
    const auto end_of = [](const Item_key& key, const char* two) {
        return has_two_type_identifiers(key.type) ? std::string(two) : std::string(" = ?),");
    };
    const std::string sql
        = std::string("INSERT INTO GDB_ItemRelationships (UUID, OriginID, DestID, Type, Properties) VALUES (?,")
        + item_uuid_subquery + end_of(origin, " in (?,?)),") + item_uuid_subquery + end_of(destination, "  in (?,?)),")
        + "?, ?);";
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    auto command = database.prepare_sql(sql);
    command->bind_guid(1, database.owner->new_guid());
    // With one identifier for the origin and two for the destination: UUID 1, origin 2 and 3,
    // destination 4 to 6, relationship type 7, Properties 8.
    int parameter = bind_item(*command, 2, origin);
    parameter = bind_item(*command, parameter, destination);
    command->bind_guid(parameter, relationship_type_identifier(type));
    command->bind_int32(parameter + 1, 1);
    command->execute();
    command.reset();
    count_catalog_change(database, "GDB_ItemRelationships");
    increment_row_id_base(database, "GDB_ItemRelationships");
    transaction->commit();
}

// Only rows running from origin to destination go; a link stored the other way round stays. An
// item that is not found leaves its IN subquery empty, so nothing is deleted.
void Catalog_dataset::delete_relationships(const Item_key& origin, const Item_key& destination)
{
    const std::string sql = std::string("DELETE FROM GDB_ItemRelationships                     WHERE OriginID IN ")
        + item_uuid_subquery + " " + (has_two_type_identifiers(origin.type) ? " in (?,?)) " : " = ?) ")
        + "AND DestID IN " + item_uuid_subquery + " "
        + (has_two_type_identifiers(destination.type) ? "  in (?,?));" : " = ?);");
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    auto command = database.prepare_sql(sql);
    // The inner call binds the origin, and its result is where the destination starts: 3 when the
    // origin has one identifier, 4 when it has two.
    bind_item(*command, bind_item(*command, 1, origin), destination);
    command->execute();
    command.reset();
    count_catalog_change(database, "GDB_ItemRelationships");
    transaction->commit();
}

} // namespace Vexa_runtimecore::Geodatabase
