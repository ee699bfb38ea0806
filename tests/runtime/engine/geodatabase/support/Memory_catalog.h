/*
 * Keeps tables and relationship classes in two maps keyed by name, and recorded relationships in a
 * list of links. Definitions are written out as XML on each read, so a change made directly to an
 * object in a map shows in the next get_item. Which classes a table belongs to is worked out from
 * the class definitions when asked, while the origin lookup relies on recorded links alone. The
 * sync replica lives apart from the items: a stored one wins over one composed from plain fields.
 */
#pragma once

#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace geodatabase_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// The whole catalog interface in memory, for tests and benchmarks that need
// a catalog without the GDB_ system tables. Definitions are kept as objects
// (a test sets and inspects them) and handed out as their item documents,
// the way a stored catalog hands them out. A table takes part in every
// relationship class that names it (code 1); other links are recorded.
class Memory_catalog : public Gdb::Catalog_dataset_base
{
public:
    using Link = std::tuple<int, int, std::string, int, std::string>;

    bool is_geodatabase_catalog() const override { return true; }
    // There is no storage behind this catalog, so opening and creating have nothing to do and it
    // can be used as soon as it is constructed.
    void open(const Gdb::Schema_access&) override { }
    void create(const Gdb::Schema_access&) override { }
    void no_op() override { }

    // Names come in the maps' Identifier_less order. Any other item type, the workspace included,
    // gives an empty list.
    std::vector<std::string> get_item_names(const Gdb::Item_key& key) override
    {
        std::vector<std::string> names;
        if (key.type == Gdb::catalog_code::table_item)
            for (const auto& entry : definitions)
                names.push_back(entry.first);
        if (key.type == Gdb::catalog_code::relationship_class_item)
            for (const auto& entry : classes)
                names.push_back(entry.first);
        return names;
    }

    // Tables come first, then relationship classes. The workspace is not listed, although
    // item_exists answers true for it.
    std::vector<Gdb::Item_key> get_items() override
    {
        std::vector<Gdb::Item_key> items;
        for (const auto& entry : definitions)
            items.push_back({ Gdb::catalog_code::table_item, entry.first });
        for (const auto& entry : classes)
            items.push_back({ Gdb::catalog_code::relationship_class_item, entry.first });
        return items;
    }

    // The workspace exists whatever name the key carries. Types this catalog does not hold are
    // answered with false, which get_item relies on.
    bool item_exists(const Gdb::Item_key& key) override
    {
        switch (key.type) {
        case Gdb::catalog_code::workspace_item:
            return true;
        case Gdb::catalog_code::table_item:
            return definitions.count(key.name) != 0;
        case Gdb::catalog_code::relationship_class_item:
            return classes.count(key.name) != 0;
        default:
            return false;
        }
    }

    Gdb::Catalog_table_info get_item(const Gdb::Item_key& key) override
    {
        // This check also settles the type: past the two branches below only a relationship class
        // can remain, and neither at() call can miss.
        if (!item_exists(key))
            Gdb::raise<Gdb::Item_not_found_exception>(key.name);
        if (key.type == Gdb::catalog_code::workspace_item) {
            Gdb::Workspace_definition workspace;
            workspace.set_user(user);
            workspace.set_realm(realm);
            return { key.type, document_of(workspace), 1 };
        }
        if (key.type == Gdb::catalog_code::table_item) {
            const Gdb::Table_definition& table = definitions.at(key.name);
            return { key.type, document_of(table), table.indexes(), table.fields(), table.extent(), table.dsid() };
        }
        // As the geodatabase catalog does, with the relationship table's
        // fields and indexes beside the document.
        const Gdb::Relationship_class_definition& relationship = classes.at(key.name);
        // The empty envelope fills the extent's place, so that the dsid lands in the same position
        // as for a table.
        return { key.type, document_of(relationship), relationship.indexes(), relationship.fields(),
            Vexa_runtimecore::Geometry::Envelope(), relationship.dsid() };
    }

    // Files a copy under the definition's own name, not the key's, and replaces an entry of that
    // name. The document bytes are not used, and a definition of any other kind is ignored without
    // an error.
    void insert_item(
        const Gdb::Item_key&, const Gdb::Item_definition& definition, const std::vector<std::uint8_t>*) override
    {
        // The relationship class is tried first, so a definition that matched both casts would be
        // filed as a class.
        if (const auto* relationship = dynamic_cast<const Gdb::Relationship_class_definition*>(&definition))
            classes.insert_or_assign(relationship->name(), Gdb::Relationship_class_definition(*relationship));
        else if (const auto* table = dynamic_cast<const Gdb::Table_definition*>(&definition))
            definitions[table->name()] = *table;
    }

    void update_item(const Gdb::Item_key& key, const Gdb::Item_definition& definition) override
    {
        // Of a workspace only the user and realm are kept, and get_item builds its document from
        // them again.
        if (const auto* workspace = dynamic_cast<const Gdb::Workspace_definition*>(&definition)) {
            user = workspace->user();
            realm = workspace->realm();
            return;
        }
        // Erasing first makes a rename work: updating key A with a definition named B leaves only
        // B. It also lets the key take the new spelling, since a map keeps its old key when a
        // value is assigned. A key that is not there erases nothing, so the update then acts as an
        // insert.
        delete_item(key);
        insert_item({ key.type, definition.name() }, definition, nullptr);
    }

    // A name that is not there is no error. Links that mention the item stay until
    // delete_relationships removes them.
    void delete_item(const Gdb::Item_key& key) override
    {
        if (key.type == Gdb::catalog_code::relationship_class_item)
            classes.erase(key.name);
        else
            definitions.erase(key.name);
    }

    // Looks for a recorded link equal in all five parts, with names compared exactly, unlike the
    // case-blind lookups below. A table's part in a class counts here only if it was also added as
    // a link.
    bool relationship_exists(
        Gdb::Item_relationship_type type, const Gdb::Item_key& origin, const Gdb::Item_key& destination) override
    {
        return std::find(
                   links.begin(), links.end(), Link(type, origin.type, origin.name, destination.type, destination.name))
            != links.end();
    }

    std::vector<Gdb::Related_item> get_destination_items(const Gdb::Item_key& origin) override
    {
        std::vector<Gdb::Related_item> related;
        // A class that names the table at both ends is still listed once, because names_table is
        // one test over both.
        if (origin.type == Gdb::catalog_code::table_item)
            for (const auto& [name, definition] : classes)
                if (names_table(definition, origin.name))
                    related.push_back({ Gdb::catalog_code::relationship_class_item, name,
                        Gdb::catalog_code::dataset_related_through });
        // Recorded links of this one type are skipped, because the loop above already derives them
        // from the classes. With a class R that names table A and a recorded link from A to R, R
        // would otherwise appear twice.
        for (const auto& [type, origin_type, origin_name, destination_type, destination_name] : links)
            if (type != Gdb::catalog_code::dataset_related_through && origin_type == origin.type
                && Gdb::compare_text_nocase(origin_name, origin.name) == 0)
                related.push_back({ destination_type, destination_name, type });
        return related;
    }

    // Reads the recorded links alone and skips no type, so a class's tables are found here only if
    // they were added with add_relationship.
    std::vector<Gdb::Related_item> get_origin_items(const Gdb::Item_key& destination) override
    {
        std::vector<Gdb::Related_item> related;
        for (const auto& [type, origin_type, origin_name, destination_type, destination_name] : links)
            if (destination_type == destination.type
                && Gdb::compare_text_nocase(destination_name, destination.name) == 0)
                related.push_back({ origin_type, origin_name, type });
        return related;
    }

    void edit_related_relationship_classes(
        const Gdb::Item_key& key, const std::function<bool(Gdb::Relationship_class_definition&)>& edit) override
    {
        for (auto& [name, definition] : classes)
            if (names_table(definition, key.name)) {
                // The callback works on a copy, so its changes are dropped when it returns false.
                // The entry keeps its map key even if the callback changes the definition's name.
                Gdb::Relationship_class_definition edited = definition;
                if (edit(edited))
                    definition = edited;
            }
    }

    // Does not look for duplicates: the same link added twice is held twice and listed twice.
    void add_relationship(
        Gdb::Item_relationship_type type, const Gdb::Item_key& origin, const Gdb::Item_key& destination) override
    {
        links.emplace_back(type, origin.type, origin.name, destination.type, destination.name);
    }

    // Removes every link between the two items whatever its relationship type, duplicates
    // included. Names must match exactly.
    void delete_relationships(const Gdb::Item_key& origin, const Gdb::Item_key& destination) override
    {
        links.erase(std::remove_if(links.begin(), links.end(),
                        [&](const Link& link) {
                            return std::get<1>(link) == origin.type && std::get<2>(link) == origin.name
                                && std::get<3>(link) == destination.type && std::get<4>(link) == destination.name;
                        }),
            links.end());
    }

    // The stored replica; without one, a per-replica replica made from the
    // fields below once any of them is set: named "local replica" when
    // local_replica is set, both upload generations at generation, listing
    // the datasets.
    bool get_sync_replica(Gdb::Sync_replica_definition& definition) override
    {
        // Counts each call, also those that find no replica.
        ++replica_reads;
        if (replica) {
            definition = *replica;
            return true;
        }
        // With all three fields at their defaults there is no replica, and the caller's definition
        // is left untouched.
        if (!local_replica && generation == 0 && datasets.empty())
            return false;
        // Starts from an empty definition, so nothing the caller's object held before is mixed in.
        // For example, generation 5 with datasets A and B gives "service replica", both
        // generations 5 and two datasets.
        definition = Gdb::Sync_replica_definition();
        definition.set_name(local_replica ? "local replica" : "service replica");
        definition.ReplicaClientUploadGen = generation;
        definition.ReplicaClientAcknowledgeUploadGen = generation;
        for (const std::string& name : datasets) {
            Gdb::Sync_dataset_definition dataset;
            dataset.set_name(name);
            definition.add_dataset(dataset);
        }
        return true;
    }
    // Once a replica is stored, get_sync_replica no longer looks at generation, local_replica or
    // datasets.
    void update_sync_replica(const Gdb::Sync_replica_definition& definition) override { replica = definition; }
    // The replica is held here, not read from a file: no copy to forget.
    void forget_sync_replica() override { }

    // Empty until update_sync_replica or a test sets it.
    std::optional<Gdb::Sync_replica_definition> replica;
    // Keyed by the definition's name when filled through insert_item. Code that fills the map
    // directly has to keep key and name in step, because lookups use the key and the document
    // carries the name.
    std::map<std::string, Gdb::Table_definition, Gdb::Identifier_less> definitions;
    std::map<std::string, Gdb::Relationship_class_definition, Gdb::Identifier_less> classes;
    // Every relationship added, in order.
    std::vector<Link> links;
    // The workspace item exists when either is set.
    std::string user;
    std::string realm;
    // Together with local_replica and datasets this describes the composed replica. Any non-zero
    // value is enough to make one exist.
    std::int64_t generation = 0;
    bool local_replica = false;
    int replica_reads = 0;
    std::set<std::string, Gdb::Identifier_less> datasets;

private:
    // Writes the definition afresh on each call. The text is copied into the returned vector while
    // the writer that produced it is still alive.
    static std::vector<std::uint8_t> document_of(const Gdb::Item_definition& definition)
    {
        Gdb::Xml_item_writer writer;
        definition.write_xml(writer, true);
        const std::string_view text = writer.text();
        return { text.begin(), text.end() };
    }

    // True when the table is at either end of the class, ignoring case. Both get_destination_items
    // and edit_related_relationship_classes use it, so they agree on which classes belong to a
    // table.
    static bool names_table(const Gdb::Relationship_class_definition& definition, const std::string& table)
    {
        return Gdb::compare_text_nocase(definition.origin_class_name(), table) == 0
            || Gdb::compare_text_nocase(definition.destination_class_name(), table) == 0;
    }
};

} // namespace geodatabase_test
