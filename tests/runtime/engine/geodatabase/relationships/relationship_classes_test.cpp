/*
 * Creates, queries, alters and deletes relationship classes between Parcels and Owners, and checks
 * the rows returned, the SQL that was run, the tables left in SQLite and the entries in the test
 * catalog. Most cases start with fill(), since a class is created between tables that exist
 * already. A one-to-many class joins the two tables through a key in Owners, while a many-to-many
 * class has a table of its own that is created, renamed, rebuilt and dropped with it. Several
 * cases compare object identity, because opening a class again has to give the object already
 * open.
 */
#include "Relationship_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

#include <algorithm>

namespace relationship_classes_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

// Besides the rows, this fixture offers related() and columns(), which flatten a cursor or a
// table's schema into strings that one expectation can compare.
class Relationship_classes : public Relationship_fixture
{
protected:
    // Parcels 1-3 and owners: Ann and Bob of parcel 1, Cy of parcel 2.
    void fill()
    {
        // Expected results build on object ids counted from 1 in insertion order: North 1, South
        // 2, East 3, and Ann 1, Bob 2, Cy 3. East has no owner, which gives the queries a parcel
        // without a match.
        create(parcels(false));
        create(owners());
        auto p = open("Parcels");
        for (const char* name : { "North", "South", "East" })
            p->insert_row({ { "NAME", Gdb::Row_value(name) } });
        auto o = open("Owners");
        const std::pair<const char*, std::int64_t> rows[] = { { "Ann", 1 }, { "Bob", 1 }, { "Cy", 2 } };
        for (const auto& [name, parcel] : rows)
            o->insert_row({ { "NAME", Gdb::Row_value(name) }, { "ParcelID", Gdb::Row_value(parcel) } });
    }

    // "NAME<-source object id" of every returned row, sorted.
    static std::vector<std::string> related(Gdb::Row_cursor cursor, const std::string& key_alias)
    {
        // Reads the cursor to its end. NAME comes from the returned side, while key_alias, such as
        // Parcels.OBJECTID, names the column that tells which of the ids asked for led to the row.
        // Sorting frees the comparison from the order in which the query delivers its rows.
        std::vector<std::string> rows;
        while (cursor->next_row())
            rows.push_back(cursor->bound_value("NAME").get_string() + "<-"
                + std::to_string(cursor->bound_value(key_alias).get_int64()));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    std::vector<std::string> columns(const std::string& table)
    {
        // The types are those declared for the columns, and cid is the column's position, so the
        // result also pins the column order.
        return rows("select name || ':' || type from pragma_table_info('" + table + "') order by cid");
    }
};

TEST_F(Relationship_classes, one_to_many_joins_both_tables_directly_from_either_side)
{
    fill();
    auto created = Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    // Both calls give the same object, not two equal ones.
    EXPECT_EQ(created, Gdb::open_relationship_class(database, "ParcelOwners"));
    // The link is held in the ParcelID field of Owners, so this class needs no table of its own.
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "ParcelOwners"));
    // Dataset links inside the transaction, the workspace link after it.
    ASSERT_EQ(relationships->links.size(), 3u);
    EXPECT_EQ(relationships->links[0], std::make_tuple(1, 2, std::string("Parcels"), 6, std::string("ParcelOwners")));
    EXPECT_EQ(relationships->links[1], std::make_tuple(1, 2, std::string("Owners"), 6, std::string("ParcelOwners")));
    EXPECT_EQ(relationships->links[2], std::make_tuple(3, 8, std::string(), 6, std::string("ParcelOwners")));
    EXPECT_EQ(relationships->links_in_transaction, (std::vector<bool> { true, true, false }));

    Sql_trace trace(database->connection());
    const std::string parcel_key = std::string("Parcels.OBJECTID");
    // Parcel 3 is asked for too but has no owner, and the join returns no row for it.
    EXPECT_EQ(related(created->query_related_rows("Parcels", { 1, 2, 3 }, nullptr), parcel_key),
        (std::vector<std::string> { "Ann<-1", "Bob<-1", "Cy<-2" }));
    ASSERT_FALSE(trace.texts().empty());
    EXPECT_NE(trace.texts().back().find("\"Parcels\" as \"Parcels\" join \"Owners\" as \"Owners\" on "
                                        "(\"Parcels\".\"OBJECTID\" = \"Owners\".\"ParcelID\")"),
        std::string::npos)
        << trace.texts().back();

    // An empty list selects nothing.
    trace.clear();
    auto none = created->query_related_rows("Parcels", {}, nullptr);
    // The statement is still run with an empty list, which SQLite accepts as a condition that no
    // row meets.
    EXPECT_FALSE(none->next_row());
    EXPECT_NE(trace.texts().back().find("\"Parcels\".\"OBJECTID\" in ()"), std::string::npos);

    // A name differing in letter case only asks from the destination side.
    const std::string owner_key = std::string("Owners.OBJECTID");
    // Since "parcels" is not taken for the origin's name, 3 is read as an owner's id: that is Cy,
    // whose parcel is South.
    EXPECT_EQ(related(created->query_related_rows("parcels", { 3 }, nullptr), owner_key),
        (std::vector<std::string> { "South<-3" }));
    // Ann and Bob share parcel 1, so North comes back twice, once for each id asked for.
    EXPECT_EQ(related(created->query_related_rows("Owners", { 1, 2 }, nullptr), owner_key),
        (std::vector<std::string> { "North<-1", "North<-2" }));
}

TEST_F(Relationship_classes, a_caller_filter_becomes_a_sub_select_of_the_returned_side)
{
    fill();
    auto created = Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    // Both tables have a NAME field. Inside a sub-select of Owners the bare name can only mean the
    // owner's, so the caller need not qualify it.
    Gdb::Query_filter filter("*", "NAME <> 'Bob'", "");
    Sql_trace trace(database->connection());
    const std::string parcel_key = std::string("Parcels.OBJECTID");
    EXPECT_EQ(related(created->query_related_rows("Parcels", { 1, 2 }, &filter), parcel_key),
        (std::vector<std::string> { "Ann<-1", "Cy<-2" }));
    // The sub-select takes the alias Owners, so the rest of the statement can name its columns as
    // if it were the table.
    EXPECT_NE(trace.texts().back().find("join (select"), std::string::npos) << trace.texts().back();
    EXPECT_NE(trace.texts().back().find(") as \"Owners\""), std::string::npos);
}

TEST_F(Relationship_classes, a_second_class_between_the_same_tables_is_refused_and_stores_nothing)
{
    fill();
    Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    try {
        // Name and cardinality both differ from the first class, so it is the pair of tables that
        // causes the refusal.
        Gdb::create_relationship_class(database, link("Again", Cardinality::many_to_many));
        ADD_FAILURE();
    } catch (const Gdb::Item_already_exists_exception& error) {
        EXPECT_EQ(error.code(), 3054);
        EXPECT_EQ(error.facility(), Vexa_runtimecore::Common::facility_geodatabase);
    }
    // As a many-to-many class, Again would have added a catalog entry and a table. Neither may
    // remain, and no transaction may be left open.
    EXPECT_EQ(relationships->classes.count("Again"), 0u);
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Again"));
    EXPECT_FALSE(database->inside_transaction());
}

TEST_F(Relationship_classes, relationship_tables_take_their_key_types_from_the_primary_keys)
{
    fill();
    // Both keys GlobalIDs (the origin's defaulted): GUID foreign keys and a
    // GlobalID column.
    auto by_guid = link("ByGuid", Cardinality::many_to_many, "");
    by_guid.set_origin_keys("", "ParcelGUID");
    by_guid.set_destination_keys("GlobalID", "OwnerGUID");
    auto guid_class = Gdb::create_relationship_class(database, by_guid);
    EXPECT_EQ(guid_class->definition().origin_primary_key(), "GlobalID");
    EXPECT_EQ(columns("ByGuid"),
        (std::vector<std::string> { "GlobalID:uuidtext", "RID:INTEGER", "ParcelGUID:uuidtext", "OwnerGUID:uuidtext" }));
    // The class has to go first, as ById joins the same two tables and would be refused beside it.
    delete_relationship_class(database, "ByGuid");

    // Object-id keys with an attribute: 64-bit foreign keys, no GlobalID.
    auto by_id = many_to_many("ById");
    by_id.set_fields({ Gdb::Field_definition("Share", Gdb::Value_type::float64, 0) });
    auto id_class = Gdb::create_relationship_class(database, by_id);
    EXPECT_EQ(columns("ById"),
        (std::vector<std::string> { "RID:INTEGER", "ParcelID:int64", "OwnerID:int64", "Share:float64" }));
    EXPECT_GE(id_class->definition().indexes().size(), 2u);
    // The row links parcel 3 to owner 2, Bob, although Bob's own ParcelID is 1. Finding Bob from
    // parcel 3 therefore proves that the query goes through the relationship table.
    database->connection().execute("insert into ById (RID, ParcelID, OwnerID, Share) values (1, 3, 2, 0.5)");
    auto cursor = id_class->query_related_rows("Parcels", { 3 }, nullptr);
    ASSERT_TRUE(cursor->next_row());
    EXPECT_EQ(cursor->bound_value("NAME").get_string(), "Bob");
    // An attribute of the link is read under the class's name, next to the fields of the returned
    // row.
    EXPECT_EQ(cursor->bound_value("ById.Share").get_double(), 0.5);
    EXPECT_FALSE(cursor->next_row());
}

TEST_F(Relationship_classes, a_relationship_table_is_described_by_its_class)
{
    fill();
    auto by_id = many_to_many("ById");
    Gdb::Field_definition share("Share", "Share of ownership", Gdb::Value_type::float64, 0);
    by_id.set_fields({ share });
    Gdb::create_relationship_class(database, by_id);
    const Gdb::Table_definition table = Gdb::get_table_definition_by_name(*database, "ById");
    EXPECT_EQ(table.name(), "ById");
    // A SQLite column declaration has no place for an alias, so this value has to come from the
    // stored definition of the class.
    EXPECT_EQ(table.field("Share").alias(), "Share of ownership");
    EXPECT_EQ(table.field_name_of_type(Gdb::Value_type::object_id), "RID");
    EXPECT_TRUE(table.has_field("ParcelID"));
    // A view made in SQLite is found in any letter case.
    database->connection().execute("create view Owner_Names as select NAME from Owners");
    EXPECT_TRUE(Gdb::table_or_view_exists(*database, "OWNER_NAMES"));
    // Quotes around the name are accepted as well and are not taken as part of it.
    EXPECT_TRUE(Gdb::table_or_view_exists(*database, "\"owner_names\""));
    // An open table answers from its own definition.
    auto owners = Gdb::Table::open(database, "Owners");
    EXPECT_EQ(Gdb::get_table_definition_by_name(*database, "Owners"), owners->definition());
}

TEST_F(Relationship_classes, deleting_makes_the_open_object_stale_and_drops_the_table)
{
    fill();
    auto by_id = many_to_many("ById");
    auto first = Gdb::create_relationship_class(database, by_id);
    Gdb::delete_relationship_class(database, "ById");
    // The test still holds the deleted class's object, and its empty database is how a holder can
    // tell that the class is gone.
    EXPECT_FALSE(first->database());
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "ById"));
    EXPECT_EQ(relationships->classes.count("ById"), 0u);
    // The stale object is still alive here, yet opening by name must not hand it out.
    EXPECT_THROW(Gdb::open_relationship_class(database, "ById"), Gdb::Item_not_found_exception);
    auto second = Gdb::create_relationship_class(database, by_id);
    // Because first is still held, its address cannot be reused, so the inequality really means a
    // new object.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->database());
}

TEST_F(Relationship_classes, alter_renames_and_adds_fields_in_place)
{
    fill();
    auto by_id = many_to_many("ById");
    auto opened = Gdb::create_relationship_class(database, by_id);
    Gdb::Relationship_class_definition changed = opened->definition();
    changed.set_name("Holdings");
    // set_fields() takes the whole list, so the existing fields are read first and the new one is
    // appended. A field left out of the list would count as removed.
    auto fields = changed.fields();
    fields.push_back(Gdb::Field_definition("Since", Gdb::Value_type::date, 0));
    changed.set_fields(fields);
    Gdb::alter_relationship_class(database, changed);
    EXPECT_EQ(changed.stored_name(), "Holdings");
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "ById"));
    EXPECT_EQ(columns("Holdings").back(), "Since:realdate");
    EXPECT_EQ(relationships->classes.count("ById"), 0u);
    // The catalog has to follow as well: the old name is gone and the entry under the new one
    // includes the added field.
    EXPECT_EQ(relationships->classes.at("Holdings").fields().size(), fields.size());
    // The open object follows under its new name.
    EXPECT_EQ(Gdb::open_relationship_class(database, "Holdings"), opened);
    EXPECT_EQ(opened->definition().name(), "Holdings");
}

TEST_F(Relationship_classes, a_failed_rebuild_leaves_the_old_schema_whole)
{
    fill();
    auto by_id = many_to_many("ById");
    by_id.set_fields({ Gdb::Field_definition("Share", Gdb::Value_type::float64, 0) });
    Gdb::create_relationship_class(database, by_id);
    // This row gives the rebuild data to lose; its Share value is read again at the end.
    database->connection().execute("insert into ById (RID, ParcelID, OwnerID, Share) values (1, 3, 2, 0.5)");
    // sqlite_master lists indexes, views and triggers as well as tables, so comparing the names
    // later also catches a lost index or a leftover table.
    const auto before = rows("select name from sqlite_master order by name");

    // Renamed, a field removed (a rebuild) and a field the rebuild cannot
    // create.
    Gdb::Relationship_class_definition changed = relationships->classes.at("ById");
    changed.set_name("Holdings");
    auto fields = changed.fields();
    fields.erase(std::remove_if(
                     fields.begin(), fields.end(), [](const Gdb::Field_definition& f) { return f.name() == "Share"; }),
        fields.end());
    fields.push_back(Gdb::Field_definition("Picture", Gdb::Value_type::none, 0));
    changed.set_fields(fields);
    EXPECT_ANY_THROW(Gdb::alter_relationship_class(database, changed));
    // The failed call has to end its own transaction, or later statements on this database would
    // run inside it.
    EXPECT_FALSE(database->inside_transaction());
    EXPECT_EQ(rows("select name from sqlite_master order by name"), before);
    // In LIKE each underscore matches any one character, so the pattern covers more names than
    // those with two real underscores, which only makes the check stricter.
    EXPECT_EQ(rows("select name from sqlite_master where name like '%__temp%'"), std::vector<std::string> {});
    // Share is the field the change was to remove, so reading 0.5 shows that both the column and
    // its value are still there.
    EXPECT_EQ(query("select Share from ById where RID = 1"), "0.5");
    // The catalog's classes are held in memory, where a SQLite rollback does not reach, so the
    // entry is checked separately.
    EXPECT_EQ(relationships->classes.count("ById"), 1u);
}

} // namespace relationship_classes_test
