// The connection's pool of selection sets.

#include "geodatabase/sqlite/Selection_set.h"

#include "Scratch_database.h"
#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

namespace {

TEST(Selection_set, the_pool_hands_out_the_last_returned_set_and_replaces_a_dropped_one)
{
    const auto database = create_database(scratch_path("selections.geodatabase"));
    Gdb::Sqlite_database& connection = database->connection();
    auto first = connection.acquire_selection_set();
    auto second = connection.acquire_selection_set();
    EXPECT_TRUE(std::regex_match(first->name(), std::regex("selection_[0-9A-F]{32}"))) << first->name();
    EXPECT_NE(first->name(), second->name());
    const std::string first_name = first->name();
    const std::string second_name = second->name();

    second->set_row_ids(std::make_shared<Gdb::Row_id_set>(Gdb::Row_id_set { 1 }));
    connection.return_selection_set(std::move(first));
    connection.return_selection_set(std::move(second));
    auto again = connection.acquire_selection_set();
    EXPECT_EQ(again->name(), second_name);
    EXPECT_FALSE(again->row_ids_present()); // returned sets forget their ids
    EXPECT_EQ(query_text(*database, "select count(*) from temp.\"" + second_name + "\""), "0");

    // The other one's table is dropped behind the pool's back: a new set
    // takes its place.
    connection.execute("drop table temp.\"" + first_name + "\"");
    auto replaced = connection.acquire_selection_set();
    EXPECT_NE(replaced->name(), first_name);
    EXPECT_NE(replaced->name(), second_name);
}

TEST(Selection_set, a_failed_create_names_its_step)
{
    const auto database = create_database(scratch_path("selection_failures.geodatabase"));
    sqlite3* handle = database->connection().handle();
    database->connection().execute("create temp table selection_taken(a)");
    try {
        Gdb::Selection_set taken(handle, "selection_taken");
        ADD_FAILURE();
    } catch (const Common::Sqlite_error_exception& caught) {
        EXPECT_EQ(caught.message(), "Create virtual table for selection failed.");
    }
}

} // namespace
