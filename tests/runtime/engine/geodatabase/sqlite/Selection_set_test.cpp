// The connection's pool of selection sets.

#include "geodatabase/sql/Selection_set.h"

#include "Scratch_database.h"
#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Selection_set_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

TEST(Selection_set, the_pool_hands_out_the_last_returned_set_and_replaces_a_dropped_one)
{
    const auto database = create_database(scratch_path("selections.geodatabase"));
    Gdb::Sqlite_database& connection = database->connection();
    // Two sets are held at once, so the pool cannot answer the second request with the first set,
    // and the names must differ.
    auto first = connection.acquire_selection_set();
    auto second = connection.acquire_selection_set();
    EXPECT_TRUE(is_prefix_and_32_hex_digits(first->name, "selection_")) << first->name;
    EXPECT_NE(first->name, second->name);
    const std::string first_name = first->name;
    const std::string second_name = second->name;

    const std::int64_t ids[] = { 1 };
    // The set is returned with ids still attached. ids is a local array, so a pooled set that kept
    // these pointers could later read memory that is gone.
    second->ids_begin = ids;
    second->ids_end = ids + 1;
    second->active = true;
    connection.return_selection_set(std::move(first));
    // The return order decides the test: second goes back last and so comes out first, which
    // leaves first alone in the pool for the dropped-table case below.
    connection.return_selection_set(std::move(second));
    auto again = connection.acquire_selection_set();
    EXPECT_EQ(again->name, second_name);
    // Returned sets forget their ids.
    EXPECT_FALSE(again->active);
    EXPECT_EQ(again->ids_begin, nullptr);
    // The set's table outlives the return, and with no ids attached it holds no rows.
    EXPECT_EQ(query_text(*database, "select count(*) from temp.\"" + second_name + "\""), "0");

    // The other one's table is dropped behind the pool's back: a new set
    // takes its place.
    connection.execute("drop table temp.\"" + first_name + "\"");
    auto replaced = connection.acquire_selection_set();
    EXPECT_NE(replaced->name, first_name);
    EXPECT_NE(replaced->name, second_name);
}

TEST(Selection_set, a_failed_create_names_its_step)
{
    const auto database = create_database(scratch_path("selection_failures.geodatabase"));
    sqlite3* handle = database->connection().handle();
    // An ordinary temporary table takes the name first, so creating the virtual table under that
    // name has to fail.
    database->connection().execute("create temp table selection_taken(a)");
    try {
        Gdb::Selection_set taken(handle, "selection_taken");
        // Reached only when the constructor does not throw.
        ADD_FAILURE();
    } catch (const Common::Sqlite_error_exception& caught) {
        EXPECT_EQ(caught.message(), "Create virtual table for selection failed.");
    }
}

TEST(Selection_set, a_command_outliving_the_close_gives_its_set_back_harmlessly)
{
    const auto database = create_database(scratch_path("selection_close.geodatabase"));
    auto command = database->new_command();
    // Asking for the name makes the command take a set, which it then still holds when the
    // database closes.
    command->selection_name();
    database->close();
    EXPECT_EQ(database->connection().handle(), nullptr);
    command.reset(); // its set's table went with the connection
}

} // namespace Selection_set_test
