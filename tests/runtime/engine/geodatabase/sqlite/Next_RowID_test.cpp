// Next_RowID, the SQL function every connection gets: the next object id of a
// registered table from its row-id generator.

#include "Scratch_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace Next_RowID_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// The fixture builds by hand the two tables the function reads. The registry turns a table name
// into a registration id, and the generator row of that id holds the next id to give out (base_id)
// and how many are left (num_ids). Tests fill these rows, run the function through call and look
// at the row again through generator.
class Next_rowid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = create_database(scratch_path("generators.geodatabase"));
        execute("create table GDB_TableRegistry(registration_id integer, table_name text)");
        execute("create table GDB_RowIDGenerators(registration_id integer, base_id integer, num_ids integer, "
                "last_id integer)");
        // No test reads or writes this table's rows. It is the target of the drop statements
        // hidden in table names, and its survival shows that they never ran.
        execute("create table keep(a)");
    }

    void execute(const std::string& sql) { database->connection().execute(sql); }

    // The function's result as text, or its error text.
    std::string call(const std::string& arguments)
    {
        // The arguments are SQL source pasted into the statement, so tests write their own quotes
        // and can pass NULL or a number as easily as a string.
        sqlite3* handle = database->connection().handle();
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "select Next_RowID(" + arguments + ")";
        // A failed prepare leaves the statement null, so this early return has nothing to
        // finalise.
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(handle);
        // Both the column text and the error message belong to SQLite and may go away with the
        // statement or the next call. They are copied into the string before the finalise below.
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
    // NULL in the schema's place is accepted, and 'parcels' finds 'Parcels' whatever the case. The
    // row (10, 2) gives 10 and becomes (11, 1), and the next call gives 11 and leaves nothing to
    // count.
    EXPECT_EQ(call("NULL, 'parcels'"), "10");
    EXPECT_EQ(generator(), "11 1");
    EXPECT_EQ(call("'Parcels'"), "11");
    EXPECT_EQ(generator(), "<no row>"); // the last id handed out deletes the row

    // A count of -1 never runs down: two calls move base_id from 100 to 102 and leave num_ids at
    // -1.
    execute("insert into GDB_RowIDGenerators values (1, 100, -1, 0)");
    EXPECT_EQ(call("'main', 'Parcels'"), "100");
    EXPECT_EQ(call("'main', 'Parcels'"), "101");
    EXPECT_EQ(generator(), "102 -1");

    // A count of 0 is an error and not a used-up generator, because a generator that hands out its
    // last id is deleted and never stored with 0.
    execute("update GDB_RowIDGenerators set num_ids = 0");
    EXPECT_EQ(call("'Parcels'"), "Next_RowID: Corrupted Generator entry.");
}

TEST_F(Next_rowid, names_are_bound_or_quoted_never_spliced)
{
    const std::string hostile = "x\"; drop table keep; --";
    execute("insert into GDB_TableRegistry values (1, 'x\"; drop table keep; --')");
    execute("insert into GDB_RowIDGenerators values (1, 5, 3, 0)");
    // The argument equals the registered name character for character, double quote included, so
    // it is found as plain data.
    EXPECT_EQ(call("'x\"; drop table keep; --'"), "5");
    // The doubled quote stands for one single quote, so this name differs from the registered one
    // in a single character and is not found.
    EXPECT_EQ(call("'x''; drop table keep; --'"), "Next_RowID: table not found or is not registered with geodatabase.");
    // A first argument that names no attached database gives the same answer as a database without
    // the geodatabase tables.
    EXPECT_EQ(call("'main\"; drop table keep; --', 'T'"), "Next_RowID requires a Geodatabase.");
    // An attached database whose name holds a quote is reached by its name.
    execute("attach ':memory:' as 'o\"d'");
    // Inside a quoted identifier a doubled quote stands for one, so "o""d" names the schema o"d.
    // The call below passes the plain name, and the function has to do the doubling itself.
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
    // With two arguments the first is the schema and must be text or NULL. The type errors come
    // although no table is registered here.
    EXPECT_EQ(call("1, 'Parcels'"), "Invalid type for argument 1 for Next_RowID");
    EXPECT_EQ(call("NULL, 7"), "Invalid type for table argument for Next_RowID");
    EXPECT_EQ(call("'Nowhere'"), "Next_RowID: table not found or is not registered with geodatabase.");
    // 'Parcels' is not registered either, yet the answer changes once the generator table is gone.
    // The missing table is reported ahead of the unknown name.
    execute("drop table GDB_RowIDGenerators");
    EXPECT_EQ(call("'Parcels'"), "Next_RowID requires a Geodatabase.");
}

TEST_F(Next_rowid, a_call_inside_a_call_and_generators_changed_between_calls)
{
    execute("insert into GDB_TableRegistry values (1, 'Parcels'), (2, 'Log')");
    execute("insert into GDB_RowIDGenerators values (1, 10, -1, 0), (2, 500, -1, 0)");
    // Handing out a Parcels id hands out a Log id from inside the first call.
    execute("create table log(id integer)");
    // The WHEN clause limits the trigger to the Parcels row. The inner call updates the Log row,
    // which has registration id 2, so it does not set the trigger off again.
    execute("create trigger next_log after update on GDB_RowIDGenerators when new.registration_id = 1 "
            "begin insert into log values (Next_RowID('Log')); end");
    EXPECT_EQ(call("'Parcels'"), "10");
    EXPECT_EQ(call("'Parcels'"), "11");
    // One Log id for each outer call: the inner call does not disturb the id the outer one
    // returns, and neither id is given out twice.
    EXPECT_EQ(query_text(*database, "select group_concat(id) from log"), "500,501");
    // The kept statements read the rows as they are now.
    execute("update GDB_RowIDGenerators set base_id = 70, num_ids = 1 where registration_id = 1");
    // The changed row allows one more id, so 70 is handed out and the generator deleted. The next
    // call then finds no generator and reports the table as not found, although it is still
    // registered.
    EXPECT_EQ(call("'Parcels'"), "70");
    EXPECT_EQ(call("'Parcels'"), "Next_RowID: table not found or is not registered with geodatabase.");
}

TEST(Next_rowid_connection, a_connection_that_handed_out_ids_still_closes)
{
    // A statement left unfinalised would keep the connection, and its
    // scratch file, open.
    const std::string path = scratch_path("closing.geodatabase");
    Gdb::Sqlite_database connection;
    connection.create(path, true);
    connection.execute("create table GDB_TableRegistry(registration_id integer, table_name text)");
    connection.execute("create table GDB_RowIDGenerators(registration_id integer, base_id integer, num_ids integer, "
                       "last_id integer)");
    connection.execute("insert into GDB_TableRegistry values (1, 'T')");
    connection.execute("insert into GDB_RowIDGenerators values (1, 1, -1, 0)");
    connection.execute("create table t(id)");
    // Both call forms run on this connection, with and without a schema argument, so whatever
    // statements either of them keeps must be released before the close.
    connection.execute("insert into t values (Next_RowID('T')), (Next_RowID(NULL, 'T'))");
    connection.close();
    EXPECT_TRUE(connection.is_closed());
    // The file goes away with the connection, so its absence is a second sign that the close
    // really happened.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Next_rowid_extension, every_connection_of_the_process_has_the_function)
{
    // The geodatabase installs it as an automatic extension, so a connection
    // opened around the engine has it too.
    const auto database = create_database(scratch_path("extension.geodatabase"));
    sqlite3* bare = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &bare), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite resolves function names while preparing, so a connection without the function would
    // fail here. The missing tables show only when the statement is stepped.
    ASSERT_EQ(sqlite3_prepare_v2(bare, "select Next_RowID(NULL, 'T')", -1, &statement, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ERROR);
    EXPECT_STREQ(sqlite3_errmsg(bare), "Next_RowID requires a Geodatabase.");
    sqlite3_finalize(statement);
    sqlite3_close(bare);
}

} // namespace Next_RowID_test
