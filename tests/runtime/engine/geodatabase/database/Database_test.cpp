// The shared owner of an open geodatabase: commands, transactions and GUIDs.

#include "geodatabase/database/Database.h"

#include "Memory_catalog.h"
#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <set>

namespace Database_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// Draws a thousand identifiers from one database and checks the fixed bits of each, then that none
// came up twice.
TEST(Database, new_guids_are_random_version_4)
{
    const auto database = create_database(scratch_path("guids.geodatabase"));
    std::set<Gdb::Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Gdb::Guid guid = database->new_guid();
        // The high half of byte 6 holds the version, so 4A & F0 = 40 passes. In byte 8 the two top
        // bits must be 10, which allows 80 to BF.
        EXPECT_EQ(guid[6] & 0xF0, 0x40);
        EXPECT_EQ(guid[8] & 0xC0, 0x80);
        seen.insert(guid);
    }
    // A set drops duplicates, so a repeated identifier would make it smaller than 1000.
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Database, commands_keep_the_database_alive_and_know_their_field_names)
{
    // Declared outside the block so that it outlives the local database pointer.
    std::unique_ptr<Gdb::Database_command> command;
    {
        const auto database = create_database(scratch_path("owner.geodatabase"));
        database->connection().execute("create table t(\"OID\" integer primary key, GID uuidtext)");
        database->connection().execute("insert into t values (5, '{00000000-0000-0000-0000-000000000001}')");
        // The two names tell the command which columns hold the object and global ids. They are
        // given quoted and in another case than the table's OID and GID, so they must be matched
        // as identifiers, not as raw text.
        command = database->create_command("select * from t", "\"oid\"", "gid");
    }
    // The local pointer is gone by now, so reading a row depends on the reference the command
    // holds itself.
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_object_id(), 5);
    // The last digits of the text, 01, end up in the last of the 16 bytes.
    EXPECT_EQ(command->get_global_id()[15], 1);
    EXPECT_NE(command->database(), nullptr);

    // Without its own shared pointer a Database cannot hand itself out.
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->create_temporary();
    // An object on the stack has no shared owner, and so new_command() has no shared pointer to
    // give to the command. Databases that make commands must be held by a shared_ptr.
    Gdb::Database unshared(std::move(connection));
    EXPECT_THROW(unshared.new_command(), std::bad_weak_ptr);
}

// Builds a definition with a single object id field; a test below relies on that count when it
// reads the table back.
Gdb::Table_definition table_named(const std::string& name)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    return definition;
}

TEST(Database, a_database_whose_catalog_is_not_open_holds_no_items)
{
    const auto database = create_database(scratch_path("no-catalog.geodatabase"));
    // create_database leaves the catalog unset, so the calls below run against a null catalog.
    EXPECT_EQ(database->catalog(), nullptr);
    EXPECT_TRUE(database->table_names().empty());
    EXPECT_FALSE(Gdb::stored_table_definition(*database, "Parcels"));
    EXPECT_TRUE(Gdb::related_relationship_classes(*database, "Parcels").empty());
    // No workspace item to take the owner from.
    EXPECT_THROW(database->owner_name(), Gdb::Item_not_found_exception);
    // Lookups answer with zero, false or an empty result, in contrast to owner_name() above, which
    // has no neutral answer and throws.
    EXPECT_EQ(database->generation_for_dataset(0, "Parcels"), 0);
    EXPECT_FALSE(database->is_local_replica());
    EXPECT_FALSE(database->replica_has_dataset("Parcels"));
    // Nowhere to keep an item: the writers refuse rather than lose it.
    try {
        Gdb::insert_catalog_item(*database, table_named("Parcels"));
        FAIL() << "an item was accepted without a catalog";
    } catch (const Gdb::Item_not_found_exception& error) {
        // The error carries the name of the item that could not be stored.
        EXPECT_EQ(error.message(), "Parcels");
    }
    EXPECT_THROW(Gdb::delete_catalog_item(*database, 2, "Parcels"), Gdb::Item_not_found_exception);
}

TEST(Database, table_names_and_the_workspace_user_come_from_the_catalog)
{
    const auto database = create_database(scratch_path("catalog.geodatabase"));
    auto catalog = std::make_unique<Memory_catalog>();
    catalog->definitions["Parcels"] = table_named("Parcels");
    // By byte value P (50 hex) would come before o (6F hex). The list expected below starts with
    // owners, so the names are ordered without regard to case.
    catalog->definitions["owners"] = table_named("owners");
    Gdb::Relationship_class_definition relationship;
    relationship.set_name("Parcel_owners");
    relationship.set_origin_class_name("Parcels");
    relationship.set_destination_class_name("owners");
    catalog->classes["Parcel_owners"] = relationship;
    // User and realm are joined with an @ to form the owner name checked below.
    catalog->user = "surveyor";
    catalog->realm = "field";
    // The catalog is handed over here and the local pointer becomes null, so it has to be filled
    // beforehand.
    database->set_catalog(std::move(catalog));
    // Only items of type 2: the relationship class is no table.
    EXPECT_EQ(database->table_names(), (std::vector<std::string> { "owners", "Parcels" }));
    // Read back through the workspace item's document.
    EXPECT_EQ(database->owner_name(), "surveyor@field");
    // Asked for in capitals, but the definition comes back with the name as it was stored.
    const auto stored = Gdb::stored_table_definition(*database, "PARCELS");
    // Fatal, because the optional result is dereferenced next.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name(), "Parcels");
    EXPECT_EQ(stored->fields().size(), 1u);
}

} // namespace Database_test
