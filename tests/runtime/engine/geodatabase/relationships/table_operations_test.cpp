#include "Relationship_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>

namespace {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

class Table_operations : public Relationship_fixture
{
protected:
    std::vector<std::string> columns(const std::string& table)
    {
        return rows("select name from pragma_table_info('" + table + "') order by cid");
    }
};

TEST_F(Table_operations, create_adds_an_object_id_and_refuses_a_spatial_index_name_in_use)
{
    Gdb::Table_definition notes;
    notes.set_name("Notes");
    notes.add_field(Gdb::Field_definition("TEXT", Gdb::Value_type::string, 40), Gdb::Add_field_mode::fail);
    auto table = Gdb::create_table(database, notes);
    EXPECT_EQ(columns("Notes"), (std::vector<std::string> { "TEXT", "ObjectID" }));
    EXPECT_EQ(table->insert_row({ { "TEXT", Gdb::Row_value("a") } }), 1);
    EXPECT_EQ(relationships->definitions.count("Notes"), 1u);
    EXPECT_TRUE(relationships->definitions.at("Notes").pending_field_changes().empty());

    Gdb::Table_definition features = parcels(false);
    features.add_index(Gdb::Index_kind::spatial, {}, { "Shape" });
    ASSERT_FALSE(features.spatial_index_name().empty());
    Gdb::Table_definition squatter;
    squatter.set_name(features.spatial_index_name());
    squatter.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    database->create_table_schema(squatter);
    try {
        Gdb::create_table(database, features);
        ADD_FAILURE();
    } catch (const Gdb::Invalid_spatial_index_name_exception& error) {
        EXPECT_EQ(error.code(), 3055);
    }
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Parcels"));
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
}

TEST_F(Table_operations, a_renamed_open_table_keeps_working_under_its_new_name)
{
    Gdb::Table_definition definition = parcels(false);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    definition.set_name("Lots");
    definition.add_field(Gdb::Field_definition("ZONE", Gdb::Value_type::string, 8), Gdb::Add_field_mode::fail);
    Gdb::alter_table(database, definition);
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Parcels"));
    EXPECT_EQ(columns("Lots").back(), "ZONE");
    EXPECT_EQ(table->definition().name(), "Lots");
    EXPECT_EQ(Gdb::Table::open(database, "Lots"), table);
    table->insert_row({ { "NAME", Gdb::Row_value("South") }, { "ZONE", Gdb::Row_value("R1") } });
    EXPECT_EQ(table->row_count(), 2);
    EXPECT_EQ(relationships->definitions.count("Lots"), 1u);
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
}

// SQLite adds only columns that may stay empty: a GlobalID (unique, never
// null) or another field that may not be null is added by rebuilding the
// table, which keeps its rows.
TEST_F(Table_operations, fields_sqlite_cannot_add_in_place_are_added_by_a_rebuild)
{
    Gdb::Table_definition definition;
    definition.set_name("Parcels");
    const Gdb::Table_definition all = parcels(false);
    for (const Gdb::Field_definition& field : all.fields())
        if (field.type() != Gdb::Value_type::global_id)
            definition.add_field(field, Gdb::Add_field_mode::fail);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    table->insert_row({ { "NAME", Gdb::Row_value("South") } });
    definition.add_field(Gdb::Field_definition("GlobalID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    Gdb::alter_table(database, definition);
    const std::vector<std::string> names = columns("Parcels");
    EXPECT_NE(std::find(names.begin(), names.end(), "GlobalID"), names.end());
    EXPECT_EQ(rows("select NAME from Parcels order by OBJECTID"), (std::vector<std::string> { "North", "South" }));
    EXPECT_EQ(query("select count(distinct GlobalID) from Parcels where GlobalID is not null"), "2");
    table->insert_row({ { "NAME", Gdb::Row_value("East") } });
    EXPECT_EQ(table->row_count(), 3);
}

TEST_F(Table_operations, an_alter_touches_only_the_indexes_that_differ)
{
    Gdb::Table_definition definition = parcels(false);
    definition.add_index(Gdb::Index_kind::spatial, {}, { "Shape" });
    definition.add_index(Gdb::Index_kind::plain, "NAME_IX", { "NAME" });
    auto table = Gdb::create_table(database, definition);
    table->insert_row(
        { { "NAME", Gdb::Row_value("North") }, { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 1,1 1,1 0,0 0))")) } });
    definition.set_name("Lots");
    definition.add_index(Gdb::Index_kind::plain, "Z_IX", { "AREA" });
    definition.add_index(Gdb::Index_kind::plain, "A_IX", { "AREA" });
    Gdb::alter_table(database, definition);
    // The unchanged index is kept (its schema row is the oldest), the new
    // ones are made in name order.
    EXPECT_EQ(rows("select name from sqlite_master where type = 'index' and name like '%\\_IX' escape '\\' "
                   "order by rowid"),
        (std::vector<std::string> { "NAME_IX", "A_IX", "Z_IX" }));
    // The spatial index follows the new name and still finds the row.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like '%Parcels%'"), "0");
    EXPECT_EQ(query("select count(*) from st_spindex__Lots_Shape"), "1");
    Gdb::Query_filter filter("OBJECTID", "", "OBJECTID");
    filter.set_spatial_filter(4, shape("POLYGON ((0.5 0.5,0.5 2,2 2,2 0.5,0.5 0.5))"),
        Vexa_runtimecore::Geometry::Spatial_reference::create(4326));
    auto found = table->search(filter);
    ASSERT_TRUE(found->next_row());
    EXPECT_EQ(found->get_object_id(), 1);
}

TEST_F(Table_operations, deleting_a_relationship_key_is_refused_and_rolled_back)
{
    Gdb::Table_definition definition = parcels(false);
    Gdb::create_table(database, definition);
    create(owners());
    auto by_name = link("ByName", Cardinality::one_to_many, "NAME");
    Gdb::create_relationship_class(database, by_name);
    definition.delete_field("NAME");
    try {
        Gdb::alter_table(database, definition);
        ADD_FAILURE();
    } catch (const Gdb::Relationship_class_key_exception& error) {
        EXPECT_EQ(error.code(), 3029);
        EXPECT_EQ(error.message(), "Parcels.NAME");
    }
    EXPECT_FALSE(database->inside_transaction());
    EXPECT_EQ(columns("Parcels")[2], "NAME");
    EXPECT_EQ(query("select count(*) from sqlite_master where name like '%temp%'"), "0");
}

TEST_F(Table_operations, a_table_that_stays_change_tracked_loses_no_field)
{
    Gdb::Table_definition definition = parcels(false, true);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    definition.delete_field("AREA");
    try {
        Gdb::alter_table(database, definition);
        ADD_FAILURE();
    } catch (const Gdb::Cannot_update_schema_if_change_tracking_exception& error) {
        EXPECT_EQ(error.code(), 3058);
    }
    EXPECT_EQ(query("select count(*) from pragma_table_info('Parcels') where name = 'AREA'"), "1");
}

TEST_F(Table_operations, drop_takes_the_attachment_table_and_relationship_classes_along)
{
    Gdb::Table_definition definition = parcels(false);
    definition.set_has_attachments(true);
    auto table = Gdb::create_table(database, definition);
    EXPECT_TRUE(Gdb::table_or_view_exists(*database, "Parcels__ATTACH"));
    create(owners());
    Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    Gdb::drop_table(database, "Parcels");
    EXPECT_FALSE(table->database());
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'Parcels%'"), "0");
    EXPECT_TRUE(relationships->classes.empty());
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
    EXPECT_EQ(relationships->definitions.count("Parcels__ATTACH"), 0u);
    // A physical table without a catalog item is dropped too.
    database->connection().execute("create table Loose (a)");
    Gdb::drop_table(database, "Loose");
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Loose"));
}

} // namespace
