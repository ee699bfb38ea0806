/*
 * Runs the Database connection class and its Transaction helper against a real SQLite file. Each
 * test opens its own connection in a folder that is made before the test and removed after it.
 * Statements are prepared from the connection, bound and stepped through static functions on the
 * raw handle, and failures show up as false or null with the code kept in last_result_code. Where
 * the stored result matters, the separate sqlite3 tool reads the file, so what is checked is what
 * reached the database and not the connection's own view.
 */
#include "map_renderer/tiles/Database_connection.h"
#include "map_renderer/tiles/Database_transaction.h"

#include "sqlite3_tool.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Database_connection_test {

using namespace Vexa_runtimecore::Map_renderer;
using Tiles_testing::sqlite3_tool;
namespace fs = std::filesystem;

// The path is built from folder, so folder has to be declared first. Connections are locals of the
// test bodies and are gone before TearDown removes the files.
struct Database_connection : ::testing::Test
{
    fs::path folder = fs::temp_directory_path() / ("database_" + std::to_string(::getpid()));
    std::string path = (folder / "store.sqlite").string();
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(Database_connection, open_refuses_an_empty_path_and_a_missing_folder)
{
    const auto before = fs::current_path();
    EXPECT_EQ(Database::open(""), nullptr);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(Database::open((folder / "missing" / "store.sqlite").string()), nullptr);
    // A refused open must not create the missing folder as a side effect.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(Database_connection, open_sets_an_in_memory_journal_and_utf8)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    // The in-memory journal mode belongs to the connection and is not stored in the file, so it
    // has to be asked for here. The encoding is stored, and the outside tool can read it.
    auto statement = connection->prepare("PRAGMA journal_mode");
    ASSERT_NE(statement, nullptr);
    int result = 0;
    ASSERT_TRUE(Database::step(result, statement->handle(), true));
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement->handle(), 0)), "memory");
    statement.reset();
    // SQLite fixes the encoding when it first writes the database, so a table is created before
    // the encoding is read.
    EXPECT_TRUE(connection->execute("CREATE TABLE t (v TEXT)"));
    EXPECT_EQ(sqlite3_tool(path, "PRAGMA encoding"), "UTF-8\n");
}

TEST_F(Database_connection, failures_keep_the_last_result_code)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->prepare("SELECT nothing FROM nowhere"), nullptr);
    EXPECT_EQ(connection->last_result_code(), SQLITE_ERROR);
    ASSERT_TRUE(connection->execute("CREATE TABLE t (v INTEGER NOT NULL)"));
    // A successful execute leaves SQLITE_DONE, the code of the last step, and not SQLITE_OK.
    EXPECT_EQ(connection->last_result_code(), SQLITE_DONE);
    EXPECT_FALSE(connection->execute("INSERT INTO t VALUES (NULL)"));
    // This is an extended code: its low byte is the plain SQLITE_CONSTRAINT, and the higher bits
    // tell which constraint failed.
    EXPECT_EQ(connection->last_result_code(), SQLITE_CONSTRAINT_NOTNULL);
}

TEST_F(Database_connection, step_expecting_a_row_of_an_empty_query_resets_and_answers_false)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->execute("CREATE TABLE t (v INTEGER)"));
    auto statement = connection->prepare("SELECT v FROM t");
    int result = 0;
    EXPECT_FALSE(Database::step(result, statement->handle(), true));
    EXPECT_EQ(result, SQLITE_DONE);
    // The statement has been reset although the step answered false, so it holds no read open and
    // can be run again below, where it sees the new row.
    EXPECT_EQ(sqlite3_stmt_busy(statement->handle()), 0);
    ASSERT_TRUE(connection->execute("INSERT INTO t VALUES (7)"));
    ASSERT_TRUE(Database::step(result, statement->handle(), true));
    EXPECT_EQ(sqlite3_column_int(statement->handle(), 0), 7);
    // Without a row expected every row is stepped over to the end.
    EXPECT_TRUE(Database::step(result, statement->handle(), false));
    EXPECT_EQ(result, SQLITE_DONE);
}

// The low half counts as unsigned: low -1 with high 0 is 4294967295, where sign extension would
// have given -1. The sign comes from the high half alone, so low 0 with high -1 is -4294967296.
TEST_F(Database_connection, row_ids_are_high_times_two_to_the_32_plus_unsigned_low)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    auto statement = connection->prepare("SELECT :row_id");
    struct Case
    {
        std::int32_t low, high;
        std::int64_t row_id;
    };
    for (const Case c :
        { Case { 5, 3, 3 * 4294967296LL + 5 }, Case { -1, 0, 4294967295LL }, Case { 0, -1, -4294967296LL } }) {
        ASSERT_TRUE(Database::bind_row_id(statement->handle(), c.low, c.high));
        int result = 0;
        ASSERT_TRUE(Database::step(result, statement->handle(), true));
        EXPECT_EQ(sqlite3_column_int64(statement->handle(), 0), c.row_id);
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the next
        // case would fail without this.
        sqlite3_reset(statement->handle());
    }
    // A statement without the parameter refuses the bind.
    auto other = connection->prepare("SELECT 1");
    EXPECT_FALSE(Database::bind_row_id(other->handle(), 1, 1));
    EXPECT_FALSE(Database::bind_data(other->handle(), "x", 1));
}

TEST_F(Database_connection, bound_data_is_copied_before_the_step)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->execute("CREATE TABLE t (data BLOB)"));
    auto statement = connection->prepare("INSERT INTO t VALUES (:data)");
    {
        std::string bytes = "abc";
        ASSERT_TRUE(Database::bind_data(statement->handle(), bytes.data(), bytes.size()));
        // The buffer is changed and then destroyed before the step. Had the bind kept only the
        // pointer, the insert would read xyz or freed memory; 616263 is abc in hexadecimal.
        bytes = "xyz";
    }
    int result = 0;
    ASSERT_TRUE(Database::step(result, statement->handle(), false));
    EXPECT_EQ(sqlite3_tool(path, "SELECT hex(data) FROM t"), "616263\n");
}

// Only the outermost level ends the real SQLite transaction; the inner ones count depth. The
// middle one goes out of scope without a commit, which dooms the whole, so the row of the
// committed inner one is lost too.
TEST_F(Database_connection, a_nested_rollback_rolls_the_outermost_back)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->execute("CREATE TABLE t (v INTEGER)"));
    {
        Database::Transaction outer(connection);
        ASSERT_TRUE(outer.is_active());
        ASSERT_TRUE(connection->execute("INSERT INTO t VALUES (1)"));
        {
            Database::Transaction middle(connection);
            ASSERT_TRUE(connection->execute("INSERT INTO t VALUES (2)"));
            {
                Database::Transaction inner(connection);
                ASSERT_TRUE(connection->execute("INSERT INTO t VALUES (3)"));
                EXPECT_TRUE(inner.commit());
                // Three levels were open, and the commit of the inner one takes the depth from 3
                // to 2 at once, before its destructor runs.
                EXPECT_EQ(connection->transaction_depth(), 2);
            }
        }
        EXPECT_EQ(connection->transaction_depth(), 1);
        // The depth drops to 0, but the row count below shows that this commit rolled back.
        outer.commit();
    }
    EXPECT_EQ(connection->transaction_depth(), 0);
    EXPECT_EQ(sqlite3_tool(path, "SELECT count(*) FROM t"), "0\n");
    // The next transaction commits again.
    Database::Transaction next(connection);
    ASSERT_TRUE(connection->execute("INSERT INTO t VALUES (4)"));
    EXPECT_TRUE(next.commit());
    EXPECT_EQ(sqlite3_tool(path, "SELECT v FROM t"), "4\n");
    // A transaction can be committed once. With none open, end_transaction fails as well.
    EXPECT_FALSE(next.commit());
    EXPECT_FALSE(connection->end_transaction(false));
}

TEST_F(Database_connection, a_failed_commit_rolls_back_and_reports)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    // SQLite enforces foreign keys per connection, and the switch has no effect inside a
    // transaction, so it comes first.
    ASSERT_TRUE(connection->execute("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(connection->execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
    ASSERT_TRUE(connection->execute(
        "CREATE TABLE child (parent INTEGER REFERENCES parent (id) DEFERRABLE INITIALLY DEFERRED)"));
    {
        Database::Transaction transaction(connection);
        // No parent 42 exists, yet the insert passes because the key is deferred.
        ASSERT_TRUE(connection->execute("INSERT INTO child VALUES (42)"));
        // The deferred key fails only at COMMIT, which SQLite leaves open.
        EXPECT_FALSE(transaction.commit());
    }
    // The code of the failed commit survives the rollback that follows it, so the caller can still
    // learn the reason.
    EXPECT_EQ(connection->last_result_code(), SQLITE_CONSTRAINT_FOREIGNKEY);
    EXPECT_EQ(connection->transaction_depth(), 0);
    // Nonzero autocommit means SQLite has no transaction open, so the depth of 0 agrees with
    // SQLite's state and a new transaction can begin.
    EXPECT_NE(sqlite3_get_autocommit(connection->handle()), 0);
    EXPECT_TRUE(connection->begin_transaction());
    EXPECT_TRUE(connection->end_transaction(false));
    EXPECT_EQ(sqlite3_tool(path, "SELECT count(*) FROM child"), "0\n");
}

TEST_F(Database_connection, a_locked_database_fails_with_busy_instead_of_waiting_forever)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->execute("CREATE TABLE t (v INTEGER)"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(connection->execute("INSERT INTO t VALUES (1)"));
    // The mask keeps the primary code, so any extended form of busy matches too.
    EXPECT_EQ(connection->last_result_code() & 0xff, SQLITE_BUSY);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same insert works once the other connection lets go, so a busy failure leaves the
    // connection usable.
    EXPECT_TRUE(connection->execute("INSERT INTO t VALUES (1)"));
}

TEST_F(Database_connection, closing_a_delete_on_close_connection_removes_the_file)
{
    {
        auto connection = Database::open(path);
        ASSERT_NE(connection, nullptr);
        ASSERT_TRUE(connection->execute("CREATE TABLE t (v INTEGER)"));
        // The cached statement is still held when the connection goes. SQLite does not fully close
        // a connection with unfinalized statements, so the cache has to be emptied before the
        // close.
        connection->cache_statement(1, connection->prepare("SELECT v FROM t"));
        connection->set_delete_on_close(true);
        ASSERT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
    {
        auto kept = Database::open(path);
        ASSERT_NE(kept, nullptr);
    }
    EXPECT_TRUE(fs::exists(path));
}

// Caching under a key already in use leaves the first statement in place, so pointers handed out
// earlier stay the cached ones. An unknown key gives null.
TEST_F(Database_connection, the_statement_cache_keeps_the_first_entry_of_a_key)
{
    auto connection = Database::open(path);
    ASSERT_NE(connection, nullptr);
    const auto first = connection->prepare("SELECT 1");
    connection->cache_statement(7, first);
    connection->cache_statement(7, connection->prepare("SELECT 2"));
    EXPECT_EQ(connection->cached_statement(7), first);
    EXPECT_EQ(connection->cached_statement(8), nullptr);
}

} // namespace Database_connection_test
