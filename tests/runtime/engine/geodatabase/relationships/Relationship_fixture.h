#pragma once

#include "Tables_fixture.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/relationships/Relationship_class.h"
#include "geodatabase/relationships/relationship_classes.h"

namespace geodatabase_test {

// The memory catalog that records, for each link, whether a transaction
// was open when it was made.
class Relationship_catalog : public Memory_catalog
{
public:
    explicit Relationship_catalog(Gdb::Database& database)
        : database_(database)
    { }

    void add_relationship(
        Gdb::Item_relationship_type type, const Gdb::Item_key& origin, const Gdb::Item_key& destination) override
    {
        Memory_catalog::add_relationship(type, origin, destination);
        links_in_transaction.push_back(database_.inside_transaction());
    }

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
        relationships = attach(std::make_unique<Relationship_catalog>(*database));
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

    Relationship_catalog* relationships = nullptr;
};

} // namespace geodatabase_test
