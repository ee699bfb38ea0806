// Transactions and savepoints, seen through the SQL they run.

#include "geodatabase/sqlite/Sqlite_transaction.h"

#include "Scratch_database.h"
#include "common/errors/report_internal_error.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <regex>

namespace Sqlite_transaction_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// Gives each test a new file with an empty table t and a clock the test moves by hand. The tests
// make transaction objects from the database, then judge them by the SQL a trace collects, by the
// rows left in t and by the database's own view of whether a transaction is open.
class Transactions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = create_database(scratch_path("transactions.geodatabase"));
        database->connection().execute("create table t(a)");
        clock.install(database->connection());
    }

    std::string count() { return query_text(*database, "select count(*) from t"); }
    void insert(int a) { database->connection().execute("insert into t values (" + std::to_string(a) + ")"); }

    // Declared before the database, so it is destroyed after this member; the connection it is
    // installed in must not be left with a clock that is gone.
    Manual_clock clock;
    std::shared_ptr<Gdb::Database> database;
};

TEST_F(Transactions, nesting_runs_savepoints_with_generated_names)
{
    // Tracing starts after SetUp, so the create table is not among the texts.
    Sql_trace trace(database->connection());
    const auto outer = database->begin_transaction();
    const auto inner = database->begin_transaction();
    outer->begin();
    inner->begin();
    inner->commit();
    outer->commit();
    // Two objects made and four calls on them give four texts: making a transaction object runs no
    // SQL, only begin and the ending calls do.
    ASSERT_EQ(trace.texts().size(), 4u);
    EXPECT_EQ(trace.texts()[0], "begin deferred transaction");
    // "t" and a braced upper-case GUID, quoted into one identifier.
    EXPECT_TRUE(std::regex_match(trace.texts()[1],
        std::regex("savepoint \"t\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}\"")))
        << trace.texts()[1];
    // "savepoint " is ten characters long, so the rest of that text is the quoted name, which the
    // release must repeat exactly.
    EXPECT_EQ(trace.texts()[2], "release " + trace.texts()[1].substr(10));
    EXPECT_EQ(trace.texts()[3], "commit transaction");

    trace.clear();
    outer->begin();
    inner->begin();
    // Read after begin, which chooses the name, and kept because the expected texts below need it
    // once the savepoint has ended.
    const std::string name = inner->savepoint_name();
    inner->rollback();
    outer->rollback();
    // Rolling back a savepoint runs "rollback to" alone, with no release after it.
    EXPECT_EQ(trace.texts(),
        (std::vector<std::string> {
            "begin deferred transaction", "savepoint " + name, "rollback to " + name, "rollback transaction" }));
}

TEST_F(Transactions, begin_twice_and_ending_an_unstarted_transaction_fail)
{
    const auto transaction = database->begin_transaction();
    EXPECT_THROW(transaction->commit(), Gdb::Transaction_not_started_exception);
    EXPECT_THROW(transaction->rollback(), Gdb::Transaction_not_started_exception);
    transaction->begin();
    EXPECT_THROW(transaction->begin(), Gdb::Transaction_started_exception);
    // The refused second begin left the first one running, so this commit succeeds.
    transaction->commit();
    // Begun again, it decides anew.
    transaction->begin();
    // An empty name means that it began as the outermost transaction and not as a savepoint.
    EXPECT_TRUE(transaction->savepoint_name().empty());
    transaction->rollback();
}

TEST_F(Transactions, rolling_back_a_savepoint_keeps_the_outer_changes)
{
    const auto outer = database->begin_transaction();
    const auto inner = database->begin_transaction();
    outer->begin();
    insert(1);
    inner->begin();
    insert(2);
    inner->rollback();
    insert(3);
    outer->commit();
    // Row 2 came after the savepoint and went with it. Row 3 was inserted after the rollback, in
    // the outer transaction that was still open.
    EXPECT_EQ(query_texts(*database, "select a from t order by a"), (std::vector<std::string> { "1", "3" }));
}

TEST_F(Transactions, ending_the_outermost_transaction_ends_every_inner_one)
{
    const auto outer = database->begin_transaction();
    const auto inner = database->begin_transaction();
    outer->begin();
    inner->begin();
    insert(1);
    outer->commit();
    // SQLite's commit closes the savepoints inside the transaction, so the inner object has to
    // stop counting as started or it would later try to end a savepoint that is gone.
    EXPECT_FALSE(inner->is_started());
    EXPECT_THROW(inner->commit(), Gdb::Transaction_not_started_exception);
    EXPECT_EQ(count(), "1");
    EXPECT_FALSE(database->inside_transaction());
}

TEST_F(Transactions, a_destroyed_started_transaction_rolls_back_and_a_finished_one_runs_nothing)
{
    {
        const auto transaction = database->begin_transaction();
        transaction->begin();
        insert(1);
    }
    // Row 1 was inserted in the block above and undone when the transaction object was destroyed
    // without a commit.
    EXPECT_EQ(count(), "0");
    EXPECT_FALSE(database->inside_transaction());

    Sql_trace trace(database->connection());
    {
        const auto transaction = database->begin_transaction();
        transaction->begin();
        insert(2);
        transaction->commit();
        // Cleared inside the block, after the commit, so that what remains in the trace can only
        // come from the destructor.
        trace.clear();
    }
    EXPECT_TRUE(trace.texts().empty());
    EXPECT_EQ(count(), "1");
}

TEST_F(Transactions, a_failed_statement_leaves_the_transaction_started)
{
    const auto transaction = database->begin_transaction();
    transaction->begin();
    // Ended behind the transaction's back: its own commit then fails in SQLite.
    database->connection().execute("commit");
    EXPECT_ANY_THROW(transaction->commit());
    // The failed commit must not mark it ended. It stays started, and once a transaction is open
    // again in SQLite the same object can commit.
    EXPECT_TRUE(transaction->is_started());
    EXPECT_TRUE(database->inside_transaction());
    database->connection().execute("begin");
    transaction->commit();
    EXPECT_FALSE(database->inside_transaction());
}

TEST_F(Transactions, savepoints_start_no_transaction_time)
{
    const std::int64_t start = *clock.now;
    const auto outer = database->begin_transaction();
    const auto inner = database->begin_transaction();
    outer->begin();
    *clock.now += 5000;
    inner->begin();
    // The savepoint began 5000 later, yet the time is still that of the outermost begin, and
    // ending the savepoint does not change it either.
    EXPECT_EQ(database->connection().get_transaction_time(), start);
    inner->commit();
    EXPECT_EQ(database->connection().get_transaction_time(), start);
    outer->commit();
    // With no transaction open, the clock's current value is given again.
    EXPECT_EQ(database->connection().get_transaction_time(), start + 5000);
}

std::vector<std::string>& reports()
{
    // The handlers below capture nothing, so they reach the collected texts through this function.
    // The list outlives a test, which is why its users clear it first.
    static std::vector<std::string> texts;
    return texts;
}

TEST_F(Transactions, a_destructor_whose_rollback_fails_reports_it_and_goes_on)
{
#ifndef NDEBUG
    GTEST_SKIP() << "internal-error reports assert in debug builds";
#endif
    reports().clear();
    Common::set_internal_error_handler([](std::string_view text) { reports().emplace_back(text); });
    const auto outer = database->begin_transaction();
    outer->begin();
    insert(1);
    {
        const auto inner = database->begin_transaction();
        inner->begin();
        insert(2);
        // Released behind its back: the destructor's rollback to it fails
        // in SQLite.
        database->connection().execute("release " + inner->savepoint_name());
    }
    // Only after the block: the inner transaction's destructor runs at its closing brace and needs
    // the handler to be in place.
    Common::set_internal_error_handler(nullptr);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_NE(reports().front().find("Rolling back an abandoned transaction failed"), std::string::npos);
    outer->commit();
    // The release had already merged row 2 into the outer transaction, and the failed rollback
    // undid nothing, so both rows are committed.
    EXPECT_EQ(count(), "2");
}

// SQLite ends a transaction itself after some failures (a full disk, an I/O
// error): the rollback that follows ends it here too, savepoints with it,
// and the next transaction is a real one with a time of its own.
TEST_F(Transactions, a_transaction_sqlite_rolled_back_itself_ends_and_the_next_is_a_real_one)
{
    // The first round rolls back through the outer transaction with no savepoint open. The second
    // goes through the inner one, and the outer has to end with it.
    for (const bool nested : { false, true }) {
        SCOPED_TRACE(nested ? "with a savepoint open" : "alone");
        reports().clear();
        Common::set_internal_error_handler([](std::string_view text) { reports().emplace_back(text); });
        {
            const auto outer = database->begin_transaction();
            const auto inner = database->begin_transaction();
            outer->begin();
            if (nested)
                inner->begin();
            insert(1);
            // What SQLite does itself on SQLITE_FULL.
            database->connection().execute("rollback");
            // SQLite has no transaction left to roll back at this point, yet the call must end the
            // objects without throwing.
            EXPECT_NO_THROW((nested ? inner : outer)->rollback());
            EXPECT_FALSE(outer->is_started());
            EXPECT_FALSE(inner->is_started());
        }
        Common::set_internal_error_handler(nullptr);
        // Both destructors ran while the handler was set, so an empty list shows that neither
        // attempted a rollback that failed.
        EXPECT_TRUE(reports().empty());
        EXPECT_FALSE(database->inside_transaction());
        Sql_trace trace(database->connection());
        *clock.now += 5000;
        const auto next = database->begin_transaction();
        next->begin();
        EXPECT_EQ(next->savepoint_name(), "");
        // The clock was moved before this begin, so a time left over from the ended transaction
        // would be 5000 too small.
        EXPECT_EQ(database->connection().get_transaction_time(), *clock.now);
        insert(2);
        next->rollback();
        ASSERT_FALSE(trace.texts().empty());
        // Only the ends of the trace are compared, since the insert's text lies between them.
        EXPECT_EQ(trace.texts().front(), "begin deferred transaction");
        EXPECT_EQ(trace.texts().back(), "rollback transaction");
        EXPECT_EQ(count(), "0");
    }
}

} // namespace Sqlite_transaction_test
