#pragma once

#include "Tables_fixture.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"

#include <tuple>

namespace geodatabase_test {

// A catalog that keeps relationship classes and item links in memory and
// records, for each link, whether a transaction was open when it was made.
class Relationship_catalog : public Test_catalog
{
public:
    explicit Relationship_catalog(Gdb::Database& database)
        : database_(database)
    { }

    std::optional<Gdb::Relationship_class_definition> relationship_class_definition(const std::string& name) override
    {
        const auto found = classes.find(name);
        return found == classes.end() ? std::nullopt : std::optional<Gdb::Relationship_class_definition>(found->second);
    }
    std::vector<Gdb::Relationship_class_definition> relationship_class_definitions(const std::string& table) override
    {
        std::vector<Gdb::Relationship_class_definition> related;
        for (const auto& [name, definition] : classes)
            if (Gdb::compare_text_nocase(definition.origin_class_name(), table) == 0
                || Gdb::compare_text_nocase(definition.destination_class_name(), table) == 0)
                related.push_back(definition);
        return related;
    }
    void insert_item(const Gdb::Item_definition& definition) override
    {
        if (const auto* r = dynamic_cast<const Gdb::Relationship_class_definition*>(&definition))
            classes[r->name()] = *r;
        else if (const auto* t = dynamic_cast<const Gdb::Table_definition*>(&definition))
            definitions[t->name()] = *t;
    }
    void replace_item(std::int32_t type, const std::string& stored, const Gdb::Item_definition& definition) override
    {
        delete_item(type, stored);
        insert_item(definition);
    }
    void delete_item(std::int32_t type, const std::string& name) override
    {
        if (type == 6)
            classes.erase(name);
        else
            definitions.erase(name);
    }
    void relate_items(std::int32_t relationship, std::int32_t origin_type, const std::string& origin,
        std::int32_t destination_type, const std::string& destination) override
    {
        links.emplace_back(relationship, origin_type, origin, destination_type, destination);
        links_in_transaction.push_back(database_.inside_transaction());
    }

    std::map<std::string, Gdb::Relationship_class_definition, Gdb::Identifier_less> classes;
    std::vector<std::tuple<int, int, std::string, int, std::string>> links;
    std::vector<bool> links_in_transaction;

private:
    Gdb::Database& database_;
};

// Parcels (OBJECTID, GlobalID, ...) and Owners (OBJECTID, GlobalID, NAME,
// ParcelID integer, ParcelGUID guid) with the relationship catalog.
class Relationship_fixture : public Tables_fixture
{
protected:
    void SetUp() override
    {
        Tables_fixture::SetUp();
        relationships = std::make_shared<Relationship_catalog>(*database);
        catalog = relationships;
        database->set_catalog(relationships);
    }

    static Gdb::Table_definition owners(bool change_tracked = false)
    {
        Gdb::Table_definition definition = named_table("Owners", change_tracked);
        definition.add_field(Gdb::Field_definition("ParcelID", Gdb::Value_type::int64, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition("ParcelGUID", Gdb::Value_type::guid, 0), Gdb::Add_field_mode::fail);
        return definition;
    }

    // A new definition of the same name and fields, less the GlobalID field.
    static Gdb::Table_definition without_global_id(const Gdb::Table_definition& all)
    {
        Gdb::Table_definition definition;
        definition.set_name(all.name());
        for (const Gdb::Field_definition& field : all.fields())
            if (field.type() != Gdb::Value_type::global_id)
                definition.add_field(field, Gdb::Add_field_mode::fail);
        return definition;
    }

    static Gdb::Relationship_class_definition link(
        const std::string& name, Gdb::Relationship_cardinality cardinality, std::string origin_primary = "OBJECTID")
    {
        Gdb::Relationship_class_definition definition;
        definition.set_name(name);
        definition.set_origin_class_name("Parcels");
        definition.set_destination_class_name("Owners");
        definition.set_origin_keys(std::move(origin_primary), "ParcelID");
        definition.set_cardinality(cardinality);
        return definition;
    }

    // Parcels to Owners through a relationship table keyed by OBJECTID on
    // both sides (ParcelID, OwnerID).
    static Gdb::Relationship_class_definition many_to_many(const std::string& name)
    {
        Gdb::Relationship_class_definition definition = link(name, Gdb::Relationship_cardinality::many_to_many);
        definition.set_destination_keys("OBJECTID", "OwnerID");
        return definition;
    }

    std::shared_ptr<Relationship_catalog> relationships;
};

} // namespace geodatabase_test
