// Ownership-based access control: who may update, delete and see rows.

#include "Tables_fixture.h"

#include "geodatabase/errors/Geodatabase_exception.h"

namespace Table_ownership_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

class Ownership : public Tables_fixture
{
protected:
    // Parcels with rows created by alice (1), bob (2), the anonymous user (3)
    // and nobody (4, empty creator); the current user is then "ALICE".
    void SetUp() override
    {
        Tables_fixture::SetUp();
        create(parcels(true));
        auto table = open("Parcels");
        // Ids follow the insert order, so alice's row is 1 and the row with the empty creator is
        // 4. The tests count on each Creator being stored as given here.
        for (const char* creator : { "alice", "bob", "Vexa_Anonymous", "" })
            table->insert_row({ { "Creator", Gdb::Row_value(creator) } }, true);
        database->connection().execute(
            "create table GDB_ServiceItems (ItemId integer, DatasetName text, ItemInfo text)");
    }

    std::shared_ptr<Gdb::Table> open_with_rules(const std::string& rules, const std::string& user = "ALICE")
    {
        // Earlier rules are removed first, so a test can call this twice and leave a single row
        // for Parcels.
        database->connection().execute("delete from GDB_ServiceItems");
        auto insert = database->prepare_sql("insert into GDB_ServiceItems values (1, 'Parcels', ?)");
        // The text is bound as a parameter, so its quotes need no escaping. The rules must be a
        // complete JSON value, such as {"allowOthersToUpdate":false}.
        insert->bind_string(1, "{\"ownershipBasedAccessControlForFeatures\":" + rules + "}");
        insert->execute();
        database->set_user(user);
        return open("Parcels");
    }
};

TEST_F(Ownership, updates_of_other_users_rows_are_refused)
{
    auto table = open_with_rules(R"({"allowOthersToUpdate":false})");
    // Row 1 belongs to "alice" while the user is "ALICE", so names match without regard to case.
    // Rows 3 and 4, anonymous and without a creator, are open to every user.
    for (const std::int64_t id : { 1, 3, 4 })
        EXPECT_NO_THROW(table->update_row(id, { { "NAME", Gdb::Row_value("mine") } })) << id;
    // Row 2 is bob's and row 99 does not exist. Both get the same refusal, because the check looks
    // for a row the user may edit and finds none.
    for (const std::int64_t id : { 2, 99 }) {
        try {
            table->update_row(id, { { "NAME", Gdb::Row_value("theirs") } });
            ADD_FAILURE() << id;
        } catch (const Gdb::Access_control_denied& caught) {
            EXPECT_EQ(caught.code(), 3075);
            EXPECT_EQ(caught.message(), "Feature is owned by a different user and allow others to update is false.");
        }
    }
    // The refusal has to come before the write, so no row may carry the refused value.
    EXPECT_EQ(query("select count(*) from Parcels where NAME = 'theirs'"), "0");
}

TEST_F(Ownership, the_check_quotes_names_and_binds_the_user)
{
    auto table = open_with_rules(R"({"allowOthersToUpdate":false})");
    // The rules are read before the trace starts. Otherwise the first traced statement could be
    // the one that reads them, and front() would not be the ownership check.
    table->load_service_info();
    Sql_trace trace(database->connection());
    EXPECT_FALSE(table->may_update_row(2));
    ASSERT_FALSE(trace.texts().empty());
    EXPECT_EQ(trace.texts().front(),
        "SELECT 1 FROM \"Parcels\" WHERE \"OBJECTID\" = ? AND (\"Creator\" = ? COLLATE NOCASE or \"Creator\" = "
        "'Vexa_Anonymous' or \"Creator\" = '')");
}

TEST_F(Ownership, a_creator_column_named_like_sql_names_a_column)
{
    Gdb::Table_definition notes;
    notes.set_name("Notes");
    notes.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    // Pasted into SQL without quotes, this column name would be a condition that holds for every
    // row. In double quotes it is just the name of a column, here holding "bob".
    notes.set_editor_tracking("x = x or 1", "", "", "");
    create(notes);
    auto table = open("Notes");
    table->insert_row({ { "x = x or 1", Gdb::Row_value("bob") } }, true);
    database->connection().execute("insert into GDB_ServiceItems values (2, 'Notes', "
                                   "'{\"ownershipBasedAccessControlForFeatures\":{\"allowOthersToUpdate\":false,"
                                   "\"allowOthersToDelete\":false}}')");
    database->set_user("alice");
    // An open table is shared by name, so the old object is let go first; the next open then
    // starts afresh with the new rules and user.
    table.reset();
    table = open("Notes");
    // The creator is bob and the user is alice, so both answers are no. They would turn to yes if
    // the name were evaluated as an expression.
    EXPECT_FALSE(table->may_update_row(1));
    EXPECT_FALSE(table->may_delete_rows({ 1 }));
}

TEST_F(Ownership, the_anonymous_user_owns_anonymous_rows)
{
    auto table = open_with_rules(R"({"allowOthersToUpdate":false,"allowOthersToDelete":false})", "");
    database->set_user("");
    EXPECT_EQ(database->owner_name(), "Vexa_Anonymous");
    EXPECT_FALSE(table->may_update_row(1));
    EXPECT_TRUE(table->may_update_row(3));
    EXPECT_TRUE(table->may_update_row(4));
    EXPECT_TRUE(table->may_delete_rows({ 3, 4 }));
}

TEST_F(Ownership, deletes_need_every_listed_row_to_be_the_users)
{
    auto table = open_with_rules(R"({"allowOthersToDelete":false})");
    // One foreign row in the list refuses the whole call. Row 1 is the user's own, yet it must
    // survive as well, which the count of 4 confirms.
    EXPECT_THROW(table->delete_rows({ 1, 2 }), Gdb::Access_control_denied);
    EXPECT_EQ(table->row_count(), 4);
    try {
        // A list in which no id exists is refused too, rather than passing because it holds no
        // foreign row.
        table->delete_rows({ 98, 99 });
        ADD_FAILURE() << "a list without existing rows passed";
    } catch (const Gdb::Access_control_denied& caught) {
        EXPECT_EQ(caught.message(), "Feature is owned by a different user and allow others to delete is false.");
    }
    // The missing id 99 does no harm here, since the rows that do exist are all open to the user.
    // Only bob's row 2 is left.
    table->delete_rows({ 1, 3, 4, 99 });
    EXPECT_EQ(rows("select OBJECTID from Parcels"), std::vector<std::string>({ "2" }));
}

TEST_F(Ownership, others_rows_are_hidden_when_others_may_not_query)
{
    {
        // The inner scope drops the table and its cursor, so the second open_with_rules gets a new
        // object that reads the changed rules.
        auto table = open_with_rules(R"({"allowOthersToQuery":true})");
        Gdb::Query_filter filter;
        auto cursor = table->search(filter);
        int count = 0;
        while (cursor->next_row())
            ++count;
        EXPECT_EQ(count, 4);
    }
    // The apostrophe in the name tests how the user is put into the search condition, and the
    // different case of the stored creator tests the comparison.
    auto table = open_with_rules(R"({"allowOthersToQuery":false})", "Al'ice");
    database->connection().execute("update Parcels set Creator = 'al''ICE' where OBJECTID = 1");
    // The filter admits rows 1 to 3 and the ownership condition hides row 2. That condition has
    // "or" parts, so it must be joined to the filter as one group, or row 4 would slip past
    // "OBJECTID < 4".
    Gdb::Query_filter filter("OBJECTID", "OBJECTID < 4", "OBJECTID");
    auto cursor = table->search(filter);
    std::vector<std::int64_t> ids;
    while (cursor->next_row())
        ids.push_back(cursor->get_object_id());
    EXPECT_EQ(ids, (std::vector<std::int64_t> { 1, 3 }));
    // The caller's filter is left as it was.
    EXPECT_EQ(filter.where_clause, "OBJECTID < 4");

    // Without editor tracking every user edits every row.
    Gdb::Table_definition plain = parcels(false);
    plain.set_name("Open");
    create(plain);
    auto open_table = open("Open");
    // No such row exists, and still the answer is yes: without a creator column there is no owner
    // to look up.
    EXPECT_TRUE(open_table->may_update_row(12345));
    EXPECT_TRUE(open_table->may_delete_rows({ 1 }));
}

} // namespace Table_ownership_test
