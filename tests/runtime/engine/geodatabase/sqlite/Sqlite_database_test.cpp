// Opening, executing and closing a connection on real files.

#include "geodatabase/sqlite/Sqlite_database.h"

#include "Scratch_database.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace Sqlite_database_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;
using namespace geodatabase_test;

// Opens a file that cannot be written: it reads, and a write fails as such.
std::string read_only_outcome(const fs::path& path)
{
    // The outer handler sees a failed opening or count and the inner one only the refused insert,
    // so the text tells how far the file could be used: "open N" when reading already fails, "rows
    // 1, write 1008" when only the write does.
    try {
        const auto database = open_database(path);
        std::string outcome = "rows " + query_text(*database, "select count(*) from t");
        try {
            database->connection().execute("insert into t values (2)");
            return outcome + ", write accepted";
        } catch (const Common::Exception& caught) {
            return outcome + ", write " + std::to_string(caught.code());
        }
    } catch (const Common::Exception& caught) {
        return "open " + std::to_string(caught.code());
    }
}

TEST(Sqlite_database, the_system_sqlite_has_rtree_and_connections_keep_full_durability)
{
    const auto database = create_database(scratch_path("options.geodatabase"));
    // SQLite answers one row per option and leaves out the SQLITE_ prefix, hence the bare
    // ENABLE_RTREE in the search.
    const std::vector<std::string> options = query_texts(*database, "PRAGMA compile_options");
    EXPECT_NE(std::find(options.begin(), options.end(), "ENABLE_RTREE"), options.end());
    // No synchronous = OFF, no journal in memory or switched off.
    EXPECT_EQ(query_text(*database, "PRAGMA synchronous"), "2");
    // The 2 above is SQLite's FULL level (0 is OFF, 1 is NORMAL). "delete" is the on-disk rollback
    // journal that is removed when a transaction ends.
    EXPECT_EQ(query_text(*database, "PRAGMA journal_mode"), "delete");
}

TEST(Sqlite_database, opening_missing_and_read_only_files)
{
    Gdb::Sqlite_database missing;
    try {
        missing.open(scratch_path("missing.geodatabase").string());
        ADD_FAILURE();
    } catch (const Common::Sqlite_cantopen_exception& caught) {
        EXPECT_EQ(caught.code(), 1014);
        EXPECT_EQ(caught.facility(), 6);
    }
    // A failed open must leave the object closed, not half open.
    EXPECT_TRUE(missing.is_closed());

    const fs::path path = scratch_path("read_only.geodatabase");
    // The table and its row have to exist before the permissions go, since nothing can be added
    // afterwards.
    create_database(path)->connection().execute("create table t(a); insert into t values (1)");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permission bits do not bind root, so the direct check means something only for another user.
    if (geteuid() != 0) {
        EXPECT_EQ(read_only_outcome(path), "rows 1, write 1008");
        return;
    }
    // Root writes any file: the opening runs in a child process as nobody.
    for (fs::path folder = path.parent_path(); folder != folder.root_path(); folder = folder.parent_path())
        fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    int pipe_ends[2];
    // Checks made in a child process are lost with it, so the child sends its outcome as text and
    // the parent does the comparing.
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only writes, the parent only reads; each closes the end it does not use.
        close(pipe_ends[0]);
        std::string outcome = "could not become nobody";
        // The group has to change first: once the user id is no longer root, setgid would be
        // refused. If either call fails, the prepared text is sent and the comparison in the
        // parent shows why.
        if (setgid(65534) == 0 && setuid(65534) == 0)
            outcome = read_only_outcome(path);
        (void)!write(pipe_ends[1], outcome.data(), outcome.size());
        // _exit leaves at once, without the exit handlers and buffered output copied from the
        // parent, and keeps the child from running the remaining tests.
        _exit(0);
    }
    // read returns 0 only when no write end is left open. If the parent kept its own, the loop
    // below would never end.
    close(pipe_ends[1]);
    std::string outcome;
    char buffer[256];
    ssize_t read_bytes = 0;
    while ((read_bytes = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        outcome.append(buffer, static_cast<std::size_t>(read_bytes));
    close(pipe_ends[0]);
    int status = 0;
    // The child is reaped but its status is not looked at: a child that died early sent no text,
    // and the comparison fails on that.
    waitpid(child, &status, 0);
    EXPECT_EQ(outcome, "rows 1, write 1008");
}

TEST(Sqlite_database, a_read_only_open_reads_refuses_writes_and_creates_nothing)
{
    const fs::path path = scratch_path("dictionary.dat");
    create_database(path)->connection().execute("create table t(a); insert into t values (1)");
    const auto bytes_of = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The empty braces make a default iterator, which stands for the end of the stream, so the
        // whole file is read.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes_of(path);
    {
        // The block ends the connection before the file's bytes are compared, so anything written
        // during closing would show as well.
        Gdb::Sqlite_database connection;
        connection.open_read_only(path.string());
        EXPECT_FALSE(connection.is_closed());
        // Declared after the connection, the statement handle is destroyed before it.
        const Gdb::Statement_handle count = connection.prepare("select count(*) from t");
        ASSERT_EQ(sqlite3_step(count.get()), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count.get(), 0), 1);
        // The file is writable, the connection is not.
        EXPECT_EQ(sqlite3_db_readonly(connection.handle(), "main"), 1);
        // A row, the schema and a header field: three different kinds of change, each to be
        // refused with the same code.
        for (const char* write : {"insert into t values (2)", "create table u(b)", "PRAGMA user_version = 7"}) {
            try {
                connection.execute(write);
                ADD_FAILURE() << write;
            } catch (const Common::Exception& caught) {
                EXPECT_EQ(caught.code(), 1008) << write;
            }
        }
    }
    EXPECT_EQ(bytes_of(path), before);

    Gdb::Sqlite_database missing;
    const fs::path missing_path = scratch_path("missing.dat");
    EXPECT_THROW(missing.open_read_only(missing_path.string()), Common::Sqlite_cantopen_exception);
    EXPECT_TRUE(missing.is_closed());
    // SQLite can create a missing file when it opens one, so the exception alone would not prove
    // that none was left behind.
    EXPECT_FALSE(fs::exists(missing_path));
}

TEST(Sqlite_database, paths_execute_and_changes)
{
    const fs::path path = scratch_path("paths.geodatabase");
    const auto database = create_database(path);
    Gdb::Sqlite_database& connection = database->connection();
    // Both sides are resolved, so a symbolic link or another spelling of the same path makes no
    // difference.
    EXPECT_EQ(fs::canonical(connection.get_path()), fs::canonical(path));
    connection.execute("create table t(a)");
    connection.execute("insert into t values (1), (2), (3)");
    // The count is that of the insert just run: three value lists, three rows.
    EXPECT_EQ(connection.get_changes(), 3);
    // A statement that answers rows is no failure.
    connection.execute("PRAGMA journal_mode = DELETE");
    EXPECT_THROW(connection.execute("select * from nowhere"), Common::Sqlite_error_exception);

    Gdb::Sqlite_database temporary;
    temporary.create_temporary();
    EXPECT_EQ(temporary.get_path(), "");
    EXPECT_FALSE(temporary.is_closed());
}

TEST(Sqlite_database, close_leaves_a_wal_file_in_rollback_journal_mode_without_companions)
{
    const fs::path path = scratch_path("wal.geodatabase");
    {
        const auto database = create_database(path);
        database->connection().execute("PRAGMA journal_mode = WAL");
        database->connection().execute("create table t(a); insert into t values (1)");
        // The -wal file has to be there while the connection is open; otherwise its absence after
        // closing would prove nothing.
        ASSERT_TRUE(fs::exists(path.string() + "-wal"));
        database->close();
        EXPECT_TRUE(database->connection().is_closed());
    }
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    EXPECT_FALSE(fs::exists(path.string() + "-shm"));
    // Header bytes 18 and 19 are 1 for a rollback-journal file, 2 for WAL.
    std::ifstream file(path, std::ios::binary);
    // Twenty bytes reach just past offsets 18 and 19. The array starts zeroed, so a short read
    // leaves 0 there and fails both checks.
    char header[20] {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[18], 1);
    EXPECT_EQ(header[19], 1);
    EXPECT_EQ(query_text(*open_database(path), "select a from t"), "1");
}

TEST(Sqlite_database, a_scratch_file_is_removed_by_close_and_a_failed_removal_is_reported)
{
    const fs::path path = scratch_path("scratch.geodatabase");
    Gdb::Sqlite_database scratch;
    // With true as second argument, close deletes the file as well.
    scratch.create(path.string(), true);
    scratch.execute("create table t(a)");
    ASSERT_TRUE(fs::exists(path));
    scratch.close();
    EXPECT_FALSE(fs::exists(path));
    scratch.close(); // closing again does nothing

#ifndef NDEBUG
    // The skip returns from the test here; the checks above have already run in either build.
    GTEST_SKIP() << "a failed removal is reported as an internal error, which asserts in debug builds";
#endif
    Gdb::Sqlite_database gone;
    gone.create(path.string(), true);
    // An open file can be unlinked on POSIX systems, so the connection stays open and its close
    // finds nothing left to remove.
    fs::remove(path);
    EXPECT_THROW(gone.close(), Gdb::Database_does_not_exist_exception);
    // The exception comes from the removal; the connection counts as closed all the same.
    EXPECT_TRUE(gone.is_closed());
}

TEST(Sqlite_database, create_virtual_table_writes_its_argument_as_a_string_literal)
{
    const auto database = create_database(scratch_path("virtual.geodatabase"));
    Gdb::Sqlite_database& connection = database->connection();
    connection.execute("create table keep(a)");
    // The argument names the full-text table's one column; its quotes cannot
    // end the literal.
    connection.create_virtual_table("notes", "fts4", "body'); drop table keep; --");
    // Had the quote ended the literal, the drop would have run and the count would be 0.
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name = 'keep'"), "1");
    EXPECT_EQ(query_text(*database, "select name from pragma_table_info('notes')"), "body'); drop table keep; --");
    // A table name is a name, whatever it holds.
    connection.create_virtual_table("x\"; drop table keep; --", "fts4", "body");
    // The name holds a double quote, which needs no doubling inside a single-quoted SQL literal;
    // the backslash belongs to C++ only.
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name = 'x\"; drop table keep; --'"),
              "1");
    EXPECT_EQ(query_text(*database, "select count(*) from sqlite_master where name = 'keep'"), "1");
}

} // namespace Sqlite_database_test
