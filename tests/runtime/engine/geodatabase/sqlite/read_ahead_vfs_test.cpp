// The read-ahead VFS every geodatabase connection opens its file through:
// what it reads is what SQLite's default VFS reads from the same file, after
// another connection changed it (both journal modes) and from a damaged file.

#include "Scratch_database.h"

#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geodatabase/sqlite/read_ahead_vfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace read_ahead_vfs_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

struct Connection
{
    // With the geodatabase's automatic extensions, as its connections open:
    // they read the schema, so a damaged file may fail here already.
    Connection(const std::string& path, const char* vfs)
    {
        Gdb::initialize_geodatabase();
        open_rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }

    // Every row's id (of those the filter keeps) and the total of its value
    // and blob bytes, in id order, as text; or the error the scan ended with.
    std::string scan(const std::string& filter = std::string())
    {
        if (open_rc != SQLITE_OK)
            return std::string("open: ") + sqlite3_errstr(open_rc);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(
                db, ("select id, value, data from rows " + filter + " order by id").c_str(), -1, &statement, nullptr)
            != SQLITE_OK)
            return std::string("prepare: ") + sqlite3_errstr(sqlite3_errcode(db));
        std::string text;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            long long sum = sqlite3_column_int64(statement, 1);
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 2));
            for (int i = 0; i < sqlite3_column_bytes(statement, 2); ++i)
                sum += bytes[i];
            text += std::to_string(sqlite3_column_int64(statement, 0)) + ":" + std::to_string(sum) + " ";
        }
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? text : text + "error: " + sqlite3_errstr(rc);
    }

    sqlite3* db = nullptr;
    int open_rc = SQLITE_OK;
};

// 3 000 rows of 300-byte blobs: a few hundred pages, read in runs. Another
// table holds page 2, so that a transaction's first read after page 1 does
// not continue a run.
void fill(Connection& connection)
{
    ASSERT_EQ(
        connection.exec("create table other (x); create table rows (id integer primary key, value integer, data blob);"
                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                        "insert into rows select i, i * 7, randomblob(300) from n;"),
        SQLITE_OK);
}

TEST(Read_ahead_vfs, reads_what_the_default_vfs_reads_after_another_connection_writes)
{
    ASSERT_NE(Gdb::read_ahead_vfs(), nullptr);
    for (const char* mode : { "delete", "wal" }) {
        const std::string path = scratch_path(std::string("read_ahead_") + mode + ".sqlite").string();
        std::filesystem::remove(path);
        Connection writer(path, nullptr);
        ASSERT_EQ(writer.open_rc, SQLITE_OK);
        ASSERT_EQ(writer.exec(std::string("pragma journal_mode = ") + mode), SQLITE_OK);
        fill(writer);
        Connection reader(path, Gdb::read_ahead_vfs());
        const std::string before = reader.scan();
        EXPECT_EQ(before, writer.scan()) << mode;
        // Changed under the reader between two of its transactions, by a
        // connection of the default VFS: every row, and the file's length.
        ASSERT_EQ(writer.exec("update rows set value = value + 1, data = randomblob(300) where id % 2 = 0;"
                              "delete from rows where id % 5 = 0;"
                              "insert into rows select id + 3000, value, data from rows where id < 500;"),
            SQLITE_OK);
        if (std::string(mode) == "wal") {
            ASSERT_EQ(writer.exec("pragma wal_checkpoint(truncate)"), SQLITE_OK);
        }
        // The rows at the end first: the reader's last read left the file's
        // end in its buffer.
        EXPECT_EQ(reader.scan("where id > 2950"), writer.scan("where id > 2950")) << mode;
        const std::string after = reader.scan();
        EXPECT_NE(after, before) << mode;
        EXPECT_EQ(after, writer.scan()) << mode;
        // And changed by the reader itself, read back at once.
        ASSERT_EQ(reader.exec("update rows set value = 0 where id < 100"), SQLITE_OK);
        EXPECT_EQ(reader.scan(), writer.scan()) << mode;
    }
}

TEST(Read_ahead_vfs, a_damaged_file_fails_as_with_the_default_vfs)
{
    // Cut inside the table's pages, off a page boundary, and overwritten
    // in the middle of its pages.
    for (const bool cut : { true, false }) {
        const std::string path = scratch_path("read_ahead_damaged.sqlite").string();
        std::filesystem::remove(path);
        std::string intact;
        {
            Connection writer(path, nullptr);
            fill(writer);
            intact = writer.scan();
        }
        const auto size = std::filesystem::file_size(path);
        if (cut) {
            std::filesystem::resize_file(path, size / 2 + 100);
        } else {
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(std::streamoff(size / 2));
            file << std::string(3000, '\xff');
        }
        const std::string by_default = Connection(path, nullptr).scan();
        EXPECT_NE(by_default, intact) << cut;
        EXPECT_EQ(Connection(path, Gdb::read_ahead_vfs()).scan(), by_default) << cut;
    }
}

} // namespace read_ahead_vfs_test
