/*
 * Deletes parcels and owners through opened tables and checks with plain SQL what each
 * relationship class did to the rows linked to them. A case calls fill() for the tables and their
 * rows, creates one or more classes from link() or many_to_many(), deletes, and then reads the
 * database back with query() or current(). The classes have to exist before the delete, because
 * they decide whether linked rows are unlinked, deleted or left alone.
 */
#include "Relationship_fixture.h"

namespace cascade_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

// Parcels 1-2; owners Ann and Bob of parcel 1, Cy of parcel 2.
class Cascade : public Relationship_fixture
{
protected:
    // The tests name rows by object id and so rely on ids running from 1 in insertion order: North
    // 1, South 2, and Ann 1, Bob 2, Cy 3. Adding or reordering rows here changes what their
    // deletes hit.
    void fill(bool change_tracked)
    {
        create(parcels(false, change_tracked));
        create(owners(change_tracked));
        auto p = open("Parcels");
        p->insert_row({ { "NAME", Gdb::Row_value("North") } });
        p->insert_row({ { "NAME", Gdb::Row_value("South") } });
        auto o = open("Owners");
        const std::pair<const char*, std::int64_t> rows[] = { { "Ann", 1 }, { "Bob", 1 }, { "Cy", 2 } };
        for (const auto& [name, parcel] : rows)
            o->insert_row({ { "NAME", Gdb::Row_value(name) }, { "ParcelID", Gdb::Row_value(parcel) } });
    }

    // Joins one value per row into a single string. The inner select sorts by OBJECTID before
    // group_concat() sees the rows, which gives the string a fixed order to compare with. The
    // columns argument goes into the SQL as it stands, so it may be an expression.
    std::string current(const std::string& table, const std::string& columns, bool change_tracked)
    {
        std::string sql = "select group_concat(" + columns + ", ',') from (select * from " + table;
        // A tracked table also keeps closed versions of its rows; this far end date marks the ones
        // still current.
        if (change_tracked)
            sql += " where gdb_to_date = julianday('9999-12-31 23:59:59')";
        return query(sql + " order by OBJECTID)");
    }
};

TEST_F(Cascade, a_simple_relationship_nulls_the_foreign_keys_of_the_children)
{
    fill(false);
    Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    Sql_trace trace(database->connection());
    open("Parcels")->delete_rows({ 1 });
    // Without ifnull() an unlinked owner would vanish from the string, as joining text to null
    // gives null and group_concat() skips nulls.
    EXPECT_EQ(current("Owners", "NAME || ':' || ifnull(ParcelID, 'null')", false), "Ann:null,Bob:null,Cy:2");
    // The ids go in as SQL strings.
    bool quoted = false;
    // The match depends on the exact spacing of the statement, down to the blank between the two
    // closing brackets.
    for (const std::string& text : trace.texts())
        quoted = quoted || text.find("\"OBJECTID\" in ('1' ))") != std::string::npos;
    EXPECT_TRUE(quoted);
    // Deleting a child leaves its origin alone: the cascade runs from the
    // origin only.
    open("Owners")->delete_rows({ 3 });
    EXPECT_EQ(query("select count(*) from Parcels"), "1");
}

TEST_F(Cascade, composite_children_go_with_their_parent_through_the_archive)
{
    fill(true);
    auto composite = link("ParcelOwners", Cardinality::one_to_many);
    composite.set_composite(true);
    Gdb::create_relationship_class(database, composite);
    // Counts every version, open or closed, so an equal count after the delete shows that no row
    // was physically removed.
    const std::string versions_before = query("select count(*) from Owners");
    *clock.now += 1000;
    open("Parcels")->delete_rows({ 1 });
    EXPECT_EQ(current("Owners", "NAME", true), "Cy");
    // Deleted through the view: the old versions stay, closed.
    EXPECT_EQ(query("select count(*) from Owners"), versions_before);
    // The two closed versions are those of Ann and Bob, the owners of parcel 1.
    EXPECT_EQ(query("select count(*) from Owners where gdb_to_date < julianday('9999-12-31 23:59:59')"), "2");
}

TEST_F(Cascade, rows_of_a_relationship_table_go_with_their_origin)
{
    fill(false);
    auto many = many_to_many("Holdings");
    Gdb::create_relationship_class(database, many);
    database->connection().execute("insert into Holdings (RID, ParcelID, OwnerID) values (1, 1, 1), (2, 1, 2), "
                                   "(3, 2, 3)");
    open("Parcels")->delete_rows({ 1 });
    // Rows 1 and 2 link parcel 1 and go with it; row 3 links parcel 2 and stays.
    EXPECT_EQ(query("select group_concat(RID) from Holdings"), "3");
    EXPECT_EQ(query("select count(*) from Owners"), "3");
}

TEST_F(Cascade, emptying_a_table_empties_its_relationship_tables_but_not_simple_children)
{
    fill(true);
    auto many = many_to_many("Holdings");
    Gdb::create_relationship_class(database, many);
    // This class runs the other way from Holdings: Owners is the origin, and NAME in Parcels is
    // the foreign key.
    Gdb::create_relationship_class(database, [] {
        auto simple = link("Simple", Cardinality::one_to_many);
        simple.set_destination_class_name("Parcels");
        simple.set_origin_class_name("Owners");
        simple.set_origin_keys("OBJECTID", "NAME");
        return simple;
    }());
    // Holdings is tracked like the tables it joins, so a row written by hand has to bring its own
    // dates, with the far end date making it current.
    database->connection().execute(
        "insert into Holdings (RID, ParcelID, OwnerID, gdb_from_date, gdb_to_date) values (1, 1, 1, 1, "
        "julianday('9999-12-31 23:59:59'))");
    open("Parcels")->delete_all_rows();
    // No date filter here: delete_all_rows() leaves no closed versions behind, unlike
    // delete_rows() on a tracked table.
    EXPECT_EQ(query("select count(*) from Parcels"), "0");
    EXPECT_EQ(query("select count(*) from Holdings"), "0");
    EXPECT_EQ(query("select count(*) from Owners"), "3");
}

// A class that would unlink its children by nulling their object id (keys
// turned round: the destination's OBJECTID named as its foreign key) stops
// the delete before any class changed a row, in the delete's own
// transaction or in the caller's.
TEST_F(Cascade, a_class_that_would_null_an_object_id_refuses_the_delete_before_any_change)
{
    fill(false);
    create(named_table("Sites", false));
    open("Sites")->insert_row({});
    // This class could do its work: it would null the keys of Ann and Bob. Finding them unchanged
    // later shows that the refusal of B_ParcelSites came before any work for this class.
    Gdb::create_relationship_class(database, link("A_ParcelOwners", Cardinality::one_to_many));
    auto turned = link("B_ParcelSites", Cardinality::one_to_many);
    turned.set_destination_class_name("Sites");
    turned.set_origin_keys("OBJECTID", "OBJECTID");
    Gdb::create_relationship_class(database, turned);
    for (const bool in_callers_transaction : { false, true }) {
        auto transaction = database->begin_transaction();
        if (in_callers_transaction)
            transaction->begin();
        try {
            open("Parcels")->delete_rows({ 1 });
            ADD_FAILURE() << "the delete went through";
        } catch (const Gdb::Id_field_not_nullable_exception& refused) {
            const std::string message = refused.message();
            EXPECT_NE(message.find("B_ParcelSites"), std::string::npos) << message;
            EXPECT_NE(message.find("OBJECTID"), std::string::npos) << message;
        }
        // These checks run before the rollback below, which would otherwise hide a change left
        // half done in the caller's transaction.
        EXPECT_EQ(query("select count(*) from Parcels"), "2");
        EXPECT_EQ(current("Owners", "NAME || ':' || ifnull(ParcelID, 'null')", false), "Ann:1,Bob:1,Cy:2");
        EXPECT_EQ(query("select group_concat(OBJECTID) from Sites"), "1");
        if (in_callers_transaction)
            transaction->rollback();
    }
    // A class keyed the right way round deletes as before.
    open("Owners")->delete_rows({ 3 });
    EXPECT_EQ(query("select count(*) from Owners"), "2");
}

} // namespace cascade_test
