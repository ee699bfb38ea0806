// Selection sets: temporary tables whose rows are an id list read in place,
// one module per connection, each table finding its set by its name.

#include "geodatabase/sql/Selection_set.h"

#include "sql_connection.h"

#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace Selection_set_test {

using namespace sql_test;
namespace Gdb = Vexa_runtimecore::Geodatabase;

std::string rows(const Sql_connection& db, const std::string& table)
{
    return db.value("select ifnull(group_concat(value || ':' || rowid, ' '), 'none') from " + table);
}

void point_at(Gdb::Selection_set& set, const std::vector<std::int64_t>& ids)
{
    set.ids_begin = ids.data();
    set.ids_end = ids.data() + ids.size();
    set.active = true;
}

TEST(Selection_set, rows_are_the_ids_in_list_order_read_in_place)
{
    Sql_connection db(scratch_path("selection.sqlite"));
    Gdb::Selection_set set(db.get(), "selection_0123456789abcdef0123456789abcdef");
    const std::string table = "temp.selection_0123456789abcdef0123456789abcdef";
    EXPECT_EQ(rows(db, table), "none");
    std::vector<std::int64_t> ids = { 5, 3, 5 };
    point_at(set, ids);
    EXPECT_EQ(rows(db, table), "5:5 3:3 5:5");
    // Any column number reads the id.
    EXPECT_EQ(db.value("select group_concat(value) from " + table), "5,3,5");
    // No copy: the list as it is when the statement runs.
    ids[1] = 42;
    EXPECT_EQ(rows(db, table), "5:5 42:42 5:5");
    EXPECT_EQ(db.value("select count(*) from (select 1 from " + table + " a, " + table + " b)"), "9");
    set.active = false;
    EXPECT_EQ(rows(db, table), "none");
    const std::vector<std::int64_t> empty;
    point_at(set, empty);
    EXPECT_EQ(rows(db, table), "none");
}

TEST(Selection_set, the_inner_side_of_a_join_reads_every_id_each_time)
{
    Sql_connection db(scratch_path("join.sqlite"));
    ASSERT_EQ(db.execute("create table t (x integer primary key, name text);"
                         "insert into t values (1, 'a'), (2, 'b'), (3, 'c')"),
        "");
    Gdb::Selection_set set(db.get(), "selection_join");
    const std::vector<std::int64_t> ids = { 3, 1 };
    point_at(set, ids);
    EXPECT_EQ(
        db.value("select group_concat(name, '') from (select name from t where x in selection_join order by x)"), "ac");
    EXPECT_EQ(db.value("select count(*) from t cross join temp.selection_join s where s.value >= t.x"), "4");
}

TEST(Selection_set, sets_of_one_connection_and_their_lifetimes)
{
    Sql_connection db(scratch_path("sets.sqlite"));
    const std::vector<std::int64_t> first_ids = { 1 };
    const std::vector<std::int64_t> second_ids = { 2, 2 };
    {
        Gdb::Selection_set first(db.get(), "selection_a");
        auto second = std::make_unique<Gdb::Selection_set>(db.get(), "selection_b");
        point_at(first, first_ids);
        point_at(*second, second_ids);
        EXPECT_EQ(rows(db, "selection_a") + "|" + rows(db, "selection_b"), "1:1|2:2 2:2");
        second.reset();
        EXPECT_EQ(rows(db, "temp.selection_b"), "error: no such table: temp.selection_b");
        EXPECT_EQ(rows(db, "selection_a"), "1:1");
        // The same name again: a new table of the same module.
        Gdb::Selection_set again(db.get(), "selection_b");
        EXPECT_EQ(rows(db, "selection_b"), "none");
        // The module makes no table for a name no set holds.
        EXPECT_EQ(db.execute("create virtual table temp.other using selection_set"), "no selection set named other");
    }
    EXPECT_EQ(rows(db, "temp.selection_a"), "error: no such table: temp.selection_a");
}

TEST(Selection_set, names_are_quoted_and_failures_name_their_step)
{
    Sql_connection db(scratch_path("names.sqlite"));
    {
        Gdb::Selection_set odd(db.get(), "selection \"odd\"");
        const std::vector<std::int64_t> ids = { 7 };
        point_at(odd, ids);
        EXPECT_EQ(rows(db, "temp.\"selection \"\"odd\"\"\""), "7:7");
    }
    ASSERT_EQ(db.execute("create temp table selection_taken (a)"), "");
    try {
        Gdb::Selection_set taken(db.get(), "selection_taken");
        ADD_FAILURE();
    } catch (const Vexa_runtimecore::Common::Sqlite_error_exception& caught) {
        EXPECT_EQ(caught.message(), "Create virtual table for selection failed.");
    }
    // The failed set left nothing behind: a set of another name works.
    Gdb::Selection_set next(db.get(), "selection_next");
    EXPECT_EQ(rows(db, "selection_next"), "none");
}

TEST(Selection_set, a_set_outliving_its_connection)
{
    auto db = std::make_unique<Sql_connection>(scratch_path("closed.sqlite"));
    Gdb::Selection_set set(db->get(), "selection_closed");
    db.reset();
    // Its table and the module's registry went with the connection.
    set.connection = nullptr;
    Sql_connection other(scratch_path("other.sqlite"));
    Gdb::Selection_set fresh(other.get(), "selection_closed");
    EXPECT_EQ(rows(other, "selection_closed"), "none");
}

} // namespace Selection_set_test
