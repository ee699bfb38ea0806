// The transaction time stamped into archived rows, and the check that refuses
// to write before the file's newest stamp.

#include "geodatabase/sqlite/Sqlite_database.h"

#include "Scratch_database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/sqlite/julian_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace transaction_time_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// A change-tracked table T with its editable view, and a clock at a known
// time.
class Transaction_time : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = create_database(scratch_path("archive.geodatabase"));
        clock.install(connection());
        connection().execute("create table T(a, gdb_from_date realdate, gdb_to_date realdate, gdb_archive_oid integer)");
        connection().execute("create view T_evw as select * from T");
    }

    Gdb::Sqlite_database& connection() { return database->connection(); }

    // A row archived at the given time, its version open or closed then.
    void archive_row(std::int64_t from, std::int64_t to)
    {
        char sql[200];
        std::snprintf(sql, sizeof sql, "insert into T values (1, %.17g, %.17g, 1)", Gdb::milliseconds_to_julian_day(from),
                      Gdb::milliseconds_to_julian_day(to));
        connection().execute(sql);
    }

    void archive_open_row(std::int64_t from)
    {
        char sql[200];
        std::snprintf(sql, sizeof sql, "insert into T values (1, %.17g, julianday('9999-12-31 23:59:59'), 1)",
                      Gdb::milliseconds_to_julian_day(from));
        connection().execute(sql);
    }

    Manual_clock clock;
    std::shared_ptr<Gdb::Database> database;
};

// A file's date column may hold any real: beyond 64 bits of milliseconds
// the nearest limit, NaN 0.
TEST(Julian_day, milliseconds_are_held_to_64_bits)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    const std::pair<double, std::int64_t> cases[] = {
        { Gdb::julian_day_of_1970, 0 },
        { Gdb::julian_day_of_1970 + 1, 86400000 },
        { Gdb::julian_day_of_1970 + 1e11, 8640000000000000000 },
        { Gdb::julian_day_of_1970 + 1.1e11, most },
        { infinity, most },
        { std::nan(""), 0 },
        { Gdb::julian_day_of_1970 - 1e11, -8640000000000000000 },
        { Gdb::julian_day_of_1970 - 1.1e11, least },
        { -infinity, least },
    };
    for (const auto& [day, milliseconds] : cases)
        EXPECT_EQ(Gdb::julian_day_to_milliseconds(day), milliseconds) << day;
}

TEST_F(Transaction_time, the_sql_function_answers_the_transactions_julian_day)
{
    const auto transaction = database->begin_transaction();
    transaction->begin();
    const auto command = database->prepare_sql("select gdb_transaction_time()");
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_double(0), *clock.now / 86400000.0 + 2440587.5);
    *clock.now += 5000; // the time is the transaction's, not the clock's
    command->rewind();
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(Gdb::julian_day_to_milliseconds(command->get_double(0)), *clock.now - 5000);
    transaction->commit();
    EXPECT_EQ(connection().get_transaction_time(), *clock.now); // outside: now
}

TEST_F(Transaction_time, an_archive_stamp_more_than_a_second_ahead_refuses_the_write)
{
    archive_row(*clock.now - 60000, *clock.now + 1500);
    const auto transaction = database->begin_transaction();
    transaction->begin();
    EXPECT_THROW(connection().get_transaction_time(), Gdb::Last_write_time_in_the_future_exception);
    // Inside SQL the refusal arrives as the function's error text, which the
    // command turns back into the kind.
    const auto insert = database->prepare_sql("insert into T values (2, gdb_transaction_time(), 0, 2)");
    try {
        insert->execute();
        ADD_FAILURE();
    } catch (const Gdb::Last_write_time_in_the_future_exception& caught) {
        EXPECT_EQ(caught.code(), 3066);
    }
    EXPECT_EQ(query_text(*database, "select count(*) from T where a = 2"), "0");
}

TEST_F(Transaction_time, a_stamp_exactly_a_second_ahead_and_open_ends_are_accepted)
{
    archive_open_row(*clock.now - 60000);
    archive_row(*clock.now - 60000, *clock.now + 1000);
    const auto transaction = database->begin_transaction();
    transaction->begin();
    EXPECT_EQ(connection().get_transaction_time(), *clock.now);
    database->prepare_sql("insert into T values (2, gdb_transaction_time(), 0, 2)")->execute();
    transaction->commit();
}

TEST_F(Transaction_time, only_open_ends_lie_ahead_so_nothing_is_refused)
{
    archive_open_row(*clock.now - 60000);
    const auto transaction = database->begin_transaction();
    transaction->begin();
    EXPECT_EQ(connection().get_transaction_time(), *clock.now);
}

TEST_F(Transaction_time, a_fixed_time_suspends_the_check_and_the_begin_and_end_rules)
{
    archive_row(*clock.now - 60000, *clock.now + 100000);
    connection().set_fixed_transaction_time(*clock.now);
    const auto transaction = database->begin_transaction();
    transaction->begin();
    EXPECT_EQ(connection().get_transaction_time(), *clock.now);
    transaction->commit();
    EXPECT_EQ(connection().get_transaction_time(), *clock.now);
    connection().clear_fixed_transaction_time();
    EXPECT_THROW(connection().get_transaction_time(), Gdb::Last_write_time_in_the_future_exception);
}

// The service's rows are stamped with a past generation in the middle of a
// transaction; the transaction keeps its own time for what follows.
TEST_F(Transaction_time, a_generation_override_stamps_rows_and_leaves_the_transaction_time)
{
    const std::int64_t generation = *clock.now - 3600000;
    const std::int64_t begun = *clock.now;
    const auto transaction = database->begin_transaction();
    transaction->begin();
    connection().set_generation_override(generation);
    database->prepare_sql("insert into T values (2, gdb_transaction_time(), 0, 2)")->execute();
    connection().clear_generation_override();
    *clock.now += 5000;
    database->prepare_sql("insert into T values (3, gdb_transaction_time(), 0, 3)")->execute();
    transaction->commit();
    const auto stamp = [&](int row) {
        const auto command = database->prepare_sql("select gdb_from_date from T where a = " + std::to_string(row));
        EXPECT_TRUE(command->next_row());
        return Gdb::julian_day_to_milliseconds(command->get_double(0));
    };
    EXPECT_EQ(stamp(2), generation);
    EXPECT_EQ(stamp(3), begun);
}

// A newer stamp in the file refuses nothing while the override holds.
TEST_F(Transaction_time, a_generation_override_is_not_checked_against_the_newest_stamp)
{
    archive_row(*clock.now - 60000, *clock.now + 100000);
    const std::int64_t generation = *clock.now - 3600000;
    connection().set_generation_override(generation);
    EXPECT_EQ(connection().get_transaction_time(), generation);
    EXPECT_EQ(connection().generation_override(), generation);
    connection().clear_generation_override();
    EXPECT_THROW(connection().get_transaction_time(), Gdb::Last_write_time_in_the_future_exception);
}

TEST_F(Transaction_time, commits_that_used_the_time_advance_the_last_write_time)
{
    const std::int64_t start = *clock.now;
    auto transaction = database->begin_transaction();
    transaction->begin();
    connection().get_transaction_time();
    transaction->commit();
    // The clock going back less than a second is tolerated, more is refused.
    *clock.now = start - 1000;
    transaction->begin();
    EXPECT_EQ(connection().get_transaction_time(), start - 1000);
    transaction->rollback();
    *clock.now = start - 1001;
    transaction->begin();
    EXPECT_THROW(connection().get_transaction_time(), Gdb::Last_write_time_in_the_future_exception);
    transaction->rollback();
}

TEST_F(Transaction_time, the_view_scan_skips_look_alike_views_and_views_without_archive_columns)
{
    // "xevw" would match an unescaped LIKE '%_evw' with an empty table name;
    // Plain_evw's table has no archive columns.
    connection().execute("create view xevw as select 1");
    connection().execute("create table Plain(a)");
    connection().execute("create view Plain_evw as select * from Plain");
    archive_open_row(*clock.now - 60000);
    EXPECT_EQ(connection().get_transaction_time(), *clock.now);
}

} // namespace transaction_time_test
