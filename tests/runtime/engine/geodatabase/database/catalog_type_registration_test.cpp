/*
 * Checks how the two catalog type tables are filled, using real geodatabase files.
 * create_type_tables gives a new database the empty tables, the two register calls insert their
 * rows, and the test reads those rows back as joined text along with the base of each table's
 * row-id generator. The register calls depend on the tables being there: the second test skips
 * create_type_tables and expects both calls to throw.
 */
#include "Scratch_database.h"
#include "geodatabase/database/catalog_type_registration.h"
#include "geodatabase/definitions/Table_definition.h"

#include <gtest/gtest.h>

namespace {

using namespace geodatabase_test;

// The two type tables as the catalog creates them in a new geodatabase.
void create_type_tables(Gdb::Database& database)
{
    Gdb::Table_definition items;
    items.set_name("GDB_ItemTypes");
    items.add_field(Gdb::Field_definition("ObjectID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    items.add_field(Gdb::Field_definition("UUID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    items.add_field(Gdb::Field_definition("ParentTypeID", Gdb::Value_type::guid, 0), Gdb::Add_field_mode::fail);
    items.add_field(Gdb::Field_definition("Name", Gdb::Value_type::string, 160), Gdb::Add_field_mode::fail);
    database.create_table_schema(items);
    Gdb::Table_definition relationships;
    relationships.set_name("GDB_ItemRelationshipTypes");
    relationships.add_field(
        Gdb::Field_definition("ObjectID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    relationships.add_field(Gdb::Field_definition("UUID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    // Both ends of a relationship type are given as item-type UUIDs. Row 3's destination below,
    // for instance, is the same UUID that row 20 of GDB_ItemTypes has as its parent.
    for (const char* name : { "OrigItemTypeID", "DestItemTypeID" })
        relationships.add_field(Gdb::Field_definition(name, Gdb::Value_type::guid, 0), Gdb::Add_field_mode::fail);
    for (const char* name : { "Name", "ForwardLabel", "BackwardLabel" })
        relationships.add_field(Gdb::Field_definition(name, Gdb::Value_type::string, 226), Gdb::Add_field_mode::fail);
    relationships.add_field(
        Gdb::Field_definition("IsContainment", Gdb::Value_type::int16, 0), Gdb::Add_field_mode::fail);
    database.create_table_schema(relationships);
}

// Generators are keyed by registration id, not by table name, so the lookup goes through
// GDB_TableRegistry. The base comes back as text, hence the string comparisons in the test.
std::string generator_base(Gdb::Database& database, const std::string& table)
{
    return query_text(database,
        "select base_id from GDB_RowIDGenerators g join GDB_TableRegistry r on g.registration_id = "
        "r.registration_id where r.table_name = '"
            + table + "'");
}

TEST(Catalog_type_registration, fills_both_type_tables_in_list_order_and_moves_the_generators_on)
{
    const auto database
        = Gdb::Database::create(scratch_path("types.geodatabase").string(), Gdb::Create_mode::fail_existing);
    create_type_tables(*database);
    Gdb::register_item_types(*database);
    Gdb::register_relationship_types(*database);

    // Each row becomes one text, so a single comparison covers all its columns, and a null in any
    // of them makes the whole || result null and fails the match. Ordering by rowid puts rowid n
    // at index n - 1.
    const auto items = query_texts(*database,
        "select rowid || '|' || UUID || '|' || ParentTypeID || '|' || Name "
        "from GDB_ItemTypes order by rowid");
    // ASSERT rather than EXPECT, because index 33 is read below.
    ASSERT_EQ(items.size(), 34u);
    EXPECT_EQ(items[0], "1|{8405ADD5-8DF8-4227-8FAC-3FCADE073386}|{00000000-0000-0000-0000-000000000000}|Item");
    EXPECT_EQ(items[19],
        "20|{DC64B6E4-DC0F-43BD-B4F5-F22385DCF055}|{28DA9E89-FF80-4D6D-8926-4EE2B161677D}|Historical Marker");
    EXPECT_EQ(items[33],
        "34|{8C368B12-A12E-4C7E-9638-C9C64E69E98F}|{8637F1ED-8C04-4866-A44A-1CB8288B3C63}|Coded Value Domain");
    // Every parent but the root's is a type of the same table.
    EXPECT_EQ(query_text(*database,
                  "select count(*) from GDB_ItemTypes t where not exists (select 1 from GDB_ItemTypes p where "
                  "p.UUID = t.ParentTypeID)"),
        "1");

    // quote() turns an empty label into two quote marks and a null one into NULL, so the four
    // marks expected below mean two empty labels, not missing ones.
    const auto relationships = query_texts(*database,
        "select rowid || '|' || UUID || '|' || OrigItemTypeID || '|' || DestItemTypeID || '|' || Name || '|' || "
        "quote(ForwardLabel) || quote(BackwardLabel) || '|' || IsContainment from GDB_ItemRelationshipTypes order by "
        "rowid");
    ASSERT_EQ(relationships.size(), 18u);
    EXPECT_EQ(relationships[2],
        "3|{A1633A59-46BA-4448-8706-D8ABE2B2B02E}|{74737149-DCB5-4257-8904-B9724E32A530}|"
        "{28DA9E89-FF80-4D6D-8926-4EE2B161677D}|DatasetInFeatureDataset|''''|1");
    EXPECT_EQ(relationships[15],
        "16|{D022DE33-45BD-424C-88BF-5B1B6B957BD3}|{D98421EB-D582-4713-9484-43304D0810F6}|"
        "{28DA9E89-FF80-4D6D-8926-4EE2B161677D}|DatasetOfReplicaDataset|''''|0");

    // The base has to lie past the registered rows: 34 rows give 35, 18 rows give 19. Left behind,
    // it could hand out an id that is already taken.
    EXPECT_EQ(generator_base(*database, "GDB_ItemTypes"), "35");
    EXPECT_EQ(generator_base(*database, "GDB_ItemRelationshipTypes"), "19");
}

TEST(Catalog_type_registration, fails_without_the_catalog_tables)
{
    const auto database
        = Gdb::Database::create(scratch_path("no-types.geodatabase").string(), Gdb::Create_mode::fail_existing);
    EXPECT_ANY_THROW(Gdb::register_item_types(*database));
    EXPECT_ANY_THROW(Gdb::register_relationship_types(*database));
}

} // namespace
