// A writer killed while inserting many rows through a table leaves a file
// that the next open reads with none or all of them, the registry rows and
// the stored extent agreeing with the rows.

#include "Tables_fixture.h"

#include "geodatabase/sqlite/Sqlite_transaction.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Table_durability_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// The writer places point i at (i % 100, i / 100), so 10000 rows fill a grid from 0 to 99 on both
// axes. The expected extent and the next id, 10001, follow from this number.
constexpr int row_total = 10000;

Gdb::Table_definition points()
{
    Gdb::Table_definition definition;
    definition.set_name("Pts");
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("N", Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
    return definition;
}

// Inserts every row in one transaction, commits when asked, tells the parent
// and waits to be killed; never returns into the test framework.
[[noreturn]] void run_writer(const std::filesystem::path& path, bool commit, int report)
{
    // Runs in the forked child and opens its own connection, since an SQLite connection must not
    // be carried across a fork. After an exception the child exits without writing its byte.
    try {
        auto database = Gdb::Database::open(path.string());
        auto table = Gdb::Table::open(database, "Pts");
        auto transaction = database->begin_transaction();
        transaction->begin();
        for (int i = 0; i < row_total; ++i) {
            const std::string wkt = "POINT (" + std::to_string(i % 100) + " " + std::to_string(i / 100) + ")";
            table->insert_row({ { "N", Gdb::Row_value(std::int32_t { i }) },
                { "Shape",
                    Gdb::Row_value(Vexa_runtimecore::Geometry::Operator_import_from_WKT::local()->execute(
                        0, 0, wkt, nullptr)) } });
        }
        if (commit)
            transaction->commit();
        (void)!write(report, "s", 1);
        // Keeps the connection, and without a commit the open transaction, alive until the kill,
        // so no destructor can close or roll back anything.
        pause();
    } catch (...) { }
    // Unlike exit, this skips the exit handlers and the output buffers inherited from the parent.
    _exit(1);
}

// The parameter tells whether the writer commits before it is killed.
class Killed_writer : public ::testing::TestWithParam<bool>
{
};

TEST_P(Killed_writer, leaves_none_or_all_rows_with_matching_bookkeeping)
{
    const bool commit = GetParam();
    const auto path = scratch_path(commit ? "committed.geodatabase" : "uncommitted.geodatabase");
    {
        // The database is closed before the fork, so the child inherits no open connection.
        auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        database->create_table_schema(points());
        database->close();
    }
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_ends[0]);
        run_writer(path, commit, pipe_ends[1]);
    }
    // With its own write end still open, the parent would wait forever for a child that died
    // early. Closed, the read returns 0 and the assertion fails.
    close(pipe_ends[1]);
    char signal_byte = 0;
    ASSERT_EQ(read(pipe_ends[0], &signal_byte, 1), 1);
    close(pipe_ends[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the child was ended by the signal and did not exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto database = Gdb::Database::open(path.string());
    auto table = Gdb::Table::open(database, "Pts");
    const std::int64_t count = table->row_count();
    EXPECT_EQ(count, commit ? row_total : 0);
    EXPECT_EQ(query_text(*database, "PRAGMA integrity_check"), "ok");
    // The generator stores the next id: 10001 after 10000 rows, 1 when none survived.
    EXPECT_EQ(query_text(*database,
                  "select base_id from GDB_RowIDGenerators where registration_id in (select registration_id from "
                  "GDB_TableRegistry where table_name not like 'GDB_%')"),
        commit ? "10001" : "1");
    // An empty extent is stored inverted, with its minimum above its maximum. Seeing it unchanged
    // shows that the extent was rolled back along with the rows.
    EXPECT_EQ(query_text(*database,
                  "select minx || ' ' || miny || ' ' || maxx || ' ' || maxy from GDB_Layers where table_name not like "
                  "'GDB_%'"),
        commit ? "0.0 0.0 99.0 99.0" : "9.999e+35 9.999e+35 -9.999e+35 -9.999e+35");
}

INSTANTIATE_TEST_SUITE_P(Table, Killed_writer, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "after_commit" : "before_commit"; });

} // namespace Table_durability_test
