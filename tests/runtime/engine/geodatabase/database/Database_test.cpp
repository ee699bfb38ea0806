// The shared owner of an open geodatabase: commands, transactions and GUIDs.

#include "geodatabase/database/Database.h"

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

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

} // namespace
