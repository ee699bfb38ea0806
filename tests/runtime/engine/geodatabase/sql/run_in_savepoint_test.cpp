// The savepoint around schema-changing functions: kept on success, undone
// on failure inside and outside a transaction, never left behind after out
// of memory, and not taken with the journal off.

#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/run_in_savepoint.h"

#include "sql_connection.h"

#include <gtest/gtest.h>

namespace run_in_savepoint_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace sql_test;

// MakeTable(name, outcome): creates the table, then ends with outcome 0
// (result 1), 1 (an error) or 7 (out of memory).
int make_table_body(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::string name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_exec(
        sqlite3_context_db_handle(context), ("create table " + name + " (a)").c_str(), nullptr, nullptr, nullptr);
    switch (sqlite3_value_int(argv[1])) {
    case 0:
        sqlite3_result_int(context, 1);
        return Gdb::body_success;
    case 7:
        return Gdb::body_out_of_memory;
    default:
        Gdb::set_error(context, "MakeTable failed on purpose");
        return Gdb::body_failure;
    }
}

void make_table(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Gdb::run_in_savepoint(context, argc, argv, make_table_body, "MakeTable");
}

class Savepoint : public ::testing::Test
{
protected:
    Savepoint()
        : db(scratch_path("savepoint.db"))
    {
        sqlite3_create_function_v2(
            db.get(), "MakeTable", 2, SQLITE_UTF8, nullptr, make_table, nullptr, nullptr, nullptr);
    }

    std::string tables() const { return db.value("select group_concat(name) from sqlite_master"); }

    Sql_connection db;
};

TEST_F(Savepoint, success_keeps_and_failure_undoes_in_autocommit)
{
    EXPECT_EQ(db.value("select MakeTable('kept', 0)"), "1");
    EXPECT_EQ(db.value("select MakeTable('undone', 1)"), "error: MakeTable failed on purpose");
    EXPECT_EQ(tables(), "kept");
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 1);
    EXPECT_EQ(db.value("select MakeTable('undone', 7)"), "error: out of memory");
    EXPECT_EQ(tables(), "kept");
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 1);
}

TEST_F(Savepoint, inside_a_transaction_only_the_function_is_undone)
{
    ASSERT_EQ(db.execute("begin; create table before (a);"), "");
    EXPECT_EQ(db.value("select MakeTable('undone', 1)"), "error: MakeTable failed on purpose");
    EXPECT_EQ(db.value("select MakeTable('undone_too', 7)"), "error: out of memory");
    EXPECT_EQ(sqlite3_get_autocommit(db.get()), 0);
    // No savepoint of the function is left: releasing it fails.
    EXPECT_EQ(db.execute("release MakeTable"), "no such savepoint: MakeTable");
    ASSERT_EQ(db.execute("commit"), "");
    EXPECT_EQ(tables(), "before");
}

TEST_F(Savepoint, with_the_journal_off_the_body_runs_alone)
{
    ASSERT_EQ(db.value("pragma journal_mode = off"), "off");
    EXPECT_EQ(db.value("select MakeTable('stays', 1)"), "error: MakeTable failed on purpose");
    EXPECT_EQ(tables(), "stays");
}

} // namespace run_in_savepoint_test
