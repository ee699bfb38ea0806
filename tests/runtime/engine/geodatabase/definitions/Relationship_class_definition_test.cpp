#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;

Gdb::Relationship_class_definition parcel_owners(Gdb::Relationship_cardinality cardinality)
{
    Gdb::Relationship_class_definition definition;
    definition.set_name("ParcelOwners");
    definition.set_origin_class_name("Parcels");
    definition.set_destination_class_name("Owners");
    definition.set_origin_keys("GlobalID", "ParcelGUID");
    definition.set_destination_keys("OwnerKey", "OwnerGUID");
    definition.set_cardinality(cardinality);
    return definition;
}

Gdb::Field_definition field(const std::string& name)
{
    return Gdb::Field_definition(name, Gdb::Value_type::int32, 0);
}

TEST(Relationship_class_definition, starts_one_to_many_without_keys_or_flags)
{
    const Gdb::Relationship_class_definition definition;
    EXPECT_EQ(definition.item_type(), 6);
    EXPECT_EQ(definition.cardinality(), Gdb::Relationship_cardinality::one_to_many);
    EXPECT_FALSE(definition.is_composite());
    EXPECT_FALSE(definition.is_attachment_relationship());
    EXPECT_FALSE(definition.is_change_tracked());
    EXPECT_FALSE(definition.has_relationship_table());
    EXPECT_TRUE(definition.origin_primary_key().empty());
}

TEST(Relationship_class_definition, round_trips_through_its_catalog_document)
{
    auto definition = parcel_owners(Gdb::Relationship_cardinality::many_to_many);
    definition.set_composite(true);
    definition.set_change_tracked(true);
    definition.set_dsid(12);
    definition.set_fields({ field("Share") });
    definition.set_indexes({ { Gdb::Index_kind::plain, "GDB_1_ParcelGUID", { "ParcelGUID" } } });
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, true);

    const std::string reader_document = std::string(writer.text());
    Gdb::Xml_item_reader reader;
    reader.open(reader_document.data(), reader_document.size());
    Gdb::Relationship_class_definition read;
    read.read_xml(reader);
    EXPECT_EQ(read.name(), "ParcelOwners");
    EXPECT_TRUE(read.previous_name().empty());
    EXPECT_EQ(read.dsid(), 12);
    EXPECT_TRUE(read.is_change_tracked());
    EXPECT_TRUE(read.is_composite());
    EXPECT_FALSE(read.is_attachment_relationship());
    EXPECT_EQ(read.cardinality(), Gdb::Relationship_cardinality::many_to_many);
    EXPECT_EQ(read.origin_class_name(), "Parcels");
    EXPECT_EQ(read.destination_class_name(), "Owners");
    EXPECT_EQ(read.origin_primary_key(), "GlobalID");
    EXPECT_EQ(read.origin_foreign_key(), "ParcelGUID");
    EXPECT_EQ(read.destination_primary_key(), "OwnerKey");
    EXPECT_EQ(read.destination_foreign_key(), "OwnerGUID");
    ASSERT_EQ(read.fields().size(), 1u);
    EXPECT_EQ(read.fields()[0].name(), "Share");
    EXPECT_EQ(read.indexes(), definition.indexes());

    const std::string table_document = "<DETableInfo/>";
    Gdb::Xml_item_reader table;
    table.open(table_document.data(), table_document.size());
    EXPECT_THROW(read.read_xml(table), Gdb::Bad_xml_exception);
}

TEST(Relationship_class_definition, stored_name_is_the_previous_name_until_the_rename_is_saved)
{
    auto definition = parcel_owners(Gdb::Relationship_cardinality::one_to_many);
    definition.clear_pending_changes();
    definition.set_name("Ownership");
    EXPECT_EQ(definition.stored_name(), "ParcelOwners");
    definition.clear_pending_changes();
    EXPECT_EQ(definition.stored_name(), "Ownership");
}

TEST(Relationship_class_definition, renames_the_key_by_which_a_table_takes_part)
{
    struct Case
    {
        Gdb::Relationship_cardinality cardinality;
        std::string table;
        std::string old_column;
        bool renamed;
        std::string origin_primary;
        std::string origin_foreign;
        std::string destination_primary;
    };
    using C = Gdb::Relationship_cardinality;
    const std::vector<Case> cases = {
        { C::one_to_many, "PARCELS", "globalid", true, "New", "ParcelGUID", "OwnerKey" },
        // The origin side answers for its primary key only.
        { C::one_to_many, "Parcels", "ParcelGUID", false, "GlobalID", "ParcelGUID", "OwnerKey" },
        { C::one_to_many, "owners", "OWNERKEY", true, "GlobalID", "ParcelGUID", "New" },
        // Without a relationship table the destination holds the foreign key.
        { C::one_to_many, "Owners", "parcelguid", true, "GlobalID", "New", "OwnerKey" },
        { C::many_to_many, "Owners", "ParcelGUID", false, "GlobalID", "ParcelGUID", "OwnerKey" },
        { C::one_to_many, "Roads", "GlobalID", false, "GlobalID", "ParcelGUID", "OwnerKey" },
    };
    for (const Case& c : cases) {
        auto definition = parcel_owners(c.cardinality);
        EXPECT_EQ(definition.rename_key_field(c.table, c.old_column, field("New")), c.renamed) << c.table;
        EXPECT_EQ(definition.origin_primary_key(), c.origin_primary) << c.table;
        EXPECT_EQ(definition.origin_foreign_key(), c.origin_foreign) << c.table;
        EXPECT_EQ(definition.destination_primary_key(), c.destination_primary) << c.table;
        // A key that can be renamed cannot be deleted; the others can.
        const auto unchanged = parcel_owners(c.cardinality);
        if (c.renamed) {
            try {
                unchanged.check_key_field_deletion(c.table, c.old_column);
                ADD_FAILURE() << c.table;
            } catch (const Gdb::Relationship_class_key_exception& error) {
                EXPECT_EQ(error.code(), 3029);
                EXPECT_EQ(error.message(), c.table + "." + c.old_column);
            }
        } else {
            EXPECT_NO_THROW(unchanged.check_key_field_deletion(c.table, c.old_column)) << c.table;
        }
    }
}

TEST(Relationship_class_definition, follows_a_renamed_table)
{
    auto definition = parcel_owners(Gdb::Relationship_cardinality::one_to_many);
    EXPECT_TRUE(definition.replace_class_name("parcels", "Lots"));
    EXPECT_EQ(definition.origin_class_name(), "Lots");
    EXPECT_TRUE(definition.replace_class_name("OWNERS", "People"));
    EXPECT_EQ(definition.destination_class_name(), "People");
    EXPECT_TRUE(definition.replace_class_name("Roads", "Streets"));
    EXPECT_EQ(definition.origin_class_name(), "Lots");
}

} // namespace
