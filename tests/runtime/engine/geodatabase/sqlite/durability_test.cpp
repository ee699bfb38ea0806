// A process killed in the middle of a large write transaction leaves a file
// that the next opening reads with all the old rows or all the new ones.

#include "Scratch_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace durability_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;
using namespace geodatabase_test;

constexpr int old_rows = 1000;

enum class Kill_point {
    between_statements, // after many inserts, waiting for the next one
    inside_a_long_insert, // while one statement spills pages to the file
    after_commit,
};

int report_pipe = -1;

// stall(i) is 1, except at row 10000 of the long insert: by then SQLite has
// spilled changed pages into the database file; the writer tells the parent
// and waits there, inside the statement, to be killed.
void stall(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_int(argv[0]) == 10000) {
        (void)!write(report_pipe, "s", 1);
        pause();
    }
    sqlite3_result_int(context, 1);
}

// The writer: replaces every row in one transaction, tells the parent through
// the pipe where it is, and never returns into the test framework.
[[noreturn]] void run_writer(const fs::path& path, Kill_point point, int report)
{
    try {
        const auto database = open_database(path);
        const auto transaction = database->begin_transaction();
        transaction->begin();
        database->connection().execute("delete from t");
        if (point == Kill_point::inside_a_long_insert) {
            report_pipe = report;
            sqlite3_create_function(database->connection().handle(), "stall", 1, SQLITE_UTF8, nullptr, stall, nullptr,
                                    nullptr);
            database->connection().execute("with recursive n(i) as (select 1 union all select i + 1 from n limit 20000) "
                                           "insert into t select i, randomblob(2000) from n where stall(i)");
        } else {
            const auto insert = database->prepare_sql("insert into t values (?, randomblob(2000))");
            for (int i = 0; i < 5000; ++i) {
                insert->reset();
                insert->bind_int32(1, -i);
                insert->execute();
            }
            if (point == Kill_point::after_commit)
                transaction->commit();
            (void)!write(report, "s", 1);
        }
        pause();
    } catch (...) {
    }
    _exit(1);
}

std::uintmax_t size_of(const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

class Durability : public ::testing::TestWithParam<Kill_point>
{
};

TEST_P(Durability, a_killed_writer_leaves_the_old_rows_or_the_new_ones)
{
    const fs::path path = scratch_path("durable.geodatabase");
    {
        const auto database = create_database(path);
        database->connection().execute("create table t(a integer, payload blob)");
        database->connection().execute("with recursive n(i) as (select 1 union all select i + 1 from n limit 1000) "
                                       "insert into t select i, randomblob(100) from n");
    }
    const std::uintmax_t initial_size = size_of(path);

    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(pipe_ends[0]);
        run_writer(path, GetParam(), pipe_ends[1]);
    }
    close(pipe_ends[1]);
    char signal_byte = 0;
    ASSERT_EQ(read(pipe_ends[0], &signal_byte, 1), 1);
    close(pipe_ends[0]);
    if (GetParam() == Kill_point::inside_a_long_insert) {
        // The file already holds changed pages, the journal the old ones.
        EXPECT_GT(size_of(path), initial_size);
        EXPECT_GT(size_of(path.string() + "-journal"), 0u);
    }
    ASSERT_EQ(kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto database = open_database(path);
    EXPECT_EQ(query_text(*database, "PRAGMA integrity_check"), "ok");
    if (GetParam() == Kill_point::after_commit) {
        EXPECT_EQ(query_text(*database, "select count(*) || ' ' || max(a) from t"), "5000 0");
    } else {
        EXPECT_EQ(query_text(*database, "select count(*) || ' ' || sum(a) || ' ' || max(length(payload)) from t"),
                  std::to_string(old_rows) + " 500500 100");
    }
}

INSTANTIATE_TEST_SUITE_P(Kill_points, Durability,
                         ::testing::Values(Kill_point::between_statements, Kill_point::inside_a_long_insert,
                                           Kill_point::after_commit));

} // namespace durability_test
