// Next_RowID, the SQL function every connection gets: the next object id of a
// registered table from its row-id generator.

#include "Scratch_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

namespace {

class Next_rowid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = create_database(scratch_path("generators.geodatabase"));
        execute("create table GDB_TableRegistry(registration_id integer, table_name text)");
        execute("create table GDB_RowIDGenerators(registration_id integer, base_id integer, num_ids integer, "
                "last_id integer)");
        execute("create table keep(a)");
    }

    void execute(const std::string& sql) { database->connection().execute(sql); }

    // The function's result as text, or its error text.
    std::string call(const std::string& arguments)
    {
        sqlite3* handle = database->connection().handle();
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "select Next_RowID(" + arguments + ")";
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(handle);
        std::string result = sqlite3_step(statement) == SQLITE_ROW
                                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                 : sqlite3_errmsg(handle);
        sqlite3_finalize(statement);
        return result;
    }

    std::string generator() { return query_text(*database, "select base_id || ' ' || num_ids from GDB_RowIDGenerators"); }

    std::shared_ptr<Gdb::Database> database;
};

TEST_F(Next_rowid, counts_decide_between_advancing_and_deleting_the_generator)
{
    execute("insert into GDB_TableRegistry values (1, 'Parcels')");
    execute("insert into GDB_RowIDGenerators values (1, 10, 2, 0)");
    EXPECT_EQ(call("NULL, 'parcels'"), "10");
    EXPECT_EQ(generator(), "11 1");
    EXPECT_EQ(call("'Parcels'"), "11");
    EXPECT_EQ(generator(), "<no row>"); // the last id handed out deletes the row

    execute("insert into GDB_RowIDGenerators values (1, 100, -1, 0)");
    EXPECT_EQ(call("'main', 'Parcels'"), "100");
    EXPECT_EQ(call("'main', 'Parcels'"), "101");
    EXPECT_EQ(generator(), "102 -1");

    execute("update GDB_RowIDGenerators set num_ids = 0");
    EXPECT_EQ(call("'Parcels'"), "Next_RowID: Corrupted Generator entry.");
}

TEST_F(Next_rowid, names_are_bound_or_quoted_never_spliced)
{
    const std::string hostile = "x\"; drop table keep; --";
    execute("insert into GDB_TableRegistry values (1, 'x\"; drop table keep; --')");
    execute("insert into GDB_RowIDGenerators values (1, 5, 3, 0)");
    EXPECT_EQ(call("'x\"; drop table keep; --'"), "5");
    EXPECT_EQ(call("'x''; drop table keep; --'"), "Next_RowID: table not found or is not registered with geodatabase.");
    EXPECT_EQ(call("'main\"; drop table keep; --', 'T'"), "Next_RowID requires a Geodatabase.");
    // An attached database whose name holds a quote is reached by its name.
    execute("attach ':memory:' as 'o\"d'");
    execute("create table \"o\"\"d\".GDB_TableRegistry(registration_id integer, table_name text)");
    execute("create table \"o\"\"d\".GDB_RowIDGenerators(registration_id integer, base_id integer, "
            "num_ids integer, last_id integer)");
    execute("insert into \"o\"\"d\".GDB_TableRegistry values (4, 'T')");
    execute("insert into \"o\"\"d\".GDB_RowIDGenerators values (4, 40, -1, 0)");
    EXPECT_EQ(call("'o\"d', 'T'"), "40");
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name = 'keep'"), "1");
}

TEST_F(Next_rowid, wrong_arguments_and_missing_tables)
{
    EXPECT_EQ(call("1, 'Parcels'"), "Invalid type for argument 1 for Next_RowID");
    EXPECT_EQ(call("NULL, 7"), "Invalid type for table argument for Next_RowID");
    EXPECT_EQ(call("'Nowhere'"), "Next_RowID: table not found or is not registered with geodatabase.");
    execute("drop table GDB_RowIDGenerators");
    EXPECT_EQ(call("'Parcels'"), "Next_RowID requires a Geodatabase.");
}

} // namespace
