// Two connections on one file, on two threads: a lock held by one surfaces in
// the other as busy once the 2000 ms busy timeout that the spatial SQL
// extension gives every connection has run out.

#include "Scratch_database.h"
#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace locking_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

TEST(Locking, a_write_lock_of_another_connection_gives_busy_after_the_timeout)
{
    const auto path = scratch_path("locked.geodatabase");
    create_database(path)->connection().execute("create table t(a); insert into t values (1)");

    std::promise<void> locked;
    std::promise<void> done;
    std::thread holder([&] {
        const auto database = open_database(path);
        const auto transaction = database->begin_transaction();
        transaction->begin();
        database->connection().execute("insert into t values (2)");
        locked.set_value();
        done.get_future().wait();
        transaction->rollback();
    });
    locked.get_future().wait();

    int code = 0;
    std::string busy_timeout;
    std::string rows;
    std::chrono::steady_clock::duration waited {};
    std::thread writer([&] {
        const auto database = open_database(path);
        busy_timeout = query_text(*database, "PRAGMA busy_timeout");
        // Reading beside a pending write is allowed in rollback-journal mode.
        rows = query_text(*database, "select count(*) from t");
        const auto start = std::chrono::steady_clock::now();
        try {
            database->connection().execute("insert into t values (3)");
        } catch (const Common::Exception& caught) {
            code = caught.code();
        }
        waited = std::chrono::steady_clock::now() - start;
    });
    writer.join();
    done.set_value();
    holder.join();

    EXPECT_EQ(busy_timeout, "2000");
    EXPECT_EQ(rows, "1");
    EXPECT_EQ(code, 1005);
    // SQLite's busy handler sleeps in steps up to the timeout.
    EXPECT_GE(waited, std::chrono::milliseconds(1500));
    EXPECT_EQ(query_text(*open_database(path), "select count(*) from t"), "1");
}

} // namespace locking_test
