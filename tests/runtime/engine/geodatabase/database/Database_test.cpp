// The shared owner of an open geodatabase: commands, transactions and GUIDs.

#include "geodatabase/database/Database.h"

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

namespace {

TEST(Database, new_guids_are_random_version_4)
{
    const auto database = create_database(scratch_path("guids.geodatabase"));
    std::set<Gdb::Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Gdb::Guid guid = database->new_guid();
        EXPECT_EQ(guid[6] & 0xF0, 0x40);
        EXPECT_EQ(guid[8] & 0xC0, 0x80);
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Database, commands_keep_the_database_alive_and_know_their_field_names)
{
    std::unique_ptr<Gdb::Database_command> command;
    {
        const auto database = create_database(scratch_path("owner.geodatabase"));
        database->connection().execute("create table t(\"OID\" integer primary key, GID uuidtext)");
        database->connection().execute("insert into t values (5, '{00000000-0000-0000-0000-000000000001}')");
        command = database->create_command("select * from t", "\"oid\"", "gid");
    }
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_object_id(), 5);
    EXPECT_EQ(command->get_global_id()[15], 1);
    EXPECT_NE(command->database(), nullptr);

    // Without its own shared pointer a Database cannot hand itself out.
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->create_temporary();
    Gdb::Database unshared(std::move(connection));
    EXPECT_THROW(unshared.new_command(), std::bad_weak_ptr);
}

TEST(Database, a_nested_transaction_keeps_the_outermost_transaction_time)
{
    const auto database = create_database(scratch_path("nested.geodatabase"));
    Manual_clock clock;
    clock.install(database->connection());
    const std::int64_t start = *clock.now;
    Sql_trace trace(database->connection());
    const auto outer = database->begin_transaction();
    const auto inner = database->begin_transaction();
    outer->begin();
    *clock.now += 5000;
    inner->begin();
    EXPECT_EQ(database->connection().get_transaction_time(), start);
    inner->commit();
    EXPECT_EQ(database->connection().get_transaction_time(), start);
    EXPECT_TRUE(database->inside_transaction());
    outer->commit();
    // Ended once, by the outermost commit: outside a transaction the time is
    // the clock's again.
    EXPECT_FALSE(database->inside_transaction());
    EXPECT_EQ(database->connection().get_transaction_time(), start + 5000);
    const std::vector<std::string>& texts = trace.texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "begin deferred transaction");
    EXPECT_EQ(texts[1].rfind("savepoint \"t{", 0), 0u) << texts[1];
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "commit transaction"), 1);
    EXPECT_EQ(texts.back(), "commit transaction");
}

} // namespace
