// The sync replica in a mobile geodatabase file: read once and then kept,
// rewritten in place, and its sync dataset items with their two
// relationships inserted and deleted as the replica's list changes, read
// back with the sqlite3 tool.

#include "Scratch_database.h"
#include "geodatabase/catalog/Catalog_dataset.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Catalog_replica_test {

using namespace geodatabase_test;
namespace fs = std::filesystem;

std::string tool(const fs::path& file, const std::string& sql)
{
    return run_sqlite_script(SQLITE3_TOOL, file, sql);
}

Gdb::Table_definition table(const std::string& name)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    return definition;
}

// The dataset entry for one of the tables made in SetUp; its name has to match a catalogued table
// for the dataset to be related to it.
Gdb::Sync_dataset_definition dataset_for(const std::string& name)
{
    return Gdb::Sync_dataset_definition::from_table(table(name), 2);
}

// The stored sync dataset names, and the names at both ends of the
// relationships of code 4 (replica to dataset) and 5 (dataset to table).
const char* const stored_datasets_sql
    = "select Name from GDB_Items where Type = '{D86502F9-9758-45C6-9D23-6DD1A0107B47}' order by Name;"
      "select o.Name || '>' || d.Name from GDB_ItemRelationships r join GDB_Items o on o.UUID = r.OriginID "
      "join GDB_Items d on d.UUID = r.DestID join GDB_ItemRelationshipTypes t on t.UUID = r.Type "
      "where t.Name in ('SyncDatasetInSyncReplica', 'DatasetOfReplicaDataset') order by 1;";

// Starts each test with a new file that has three catalogued tables and no replica yet. They are
// stored first because a sync dataset item is related to the table item of its name, so that row
// has to be there to point to.
class Catalog_replica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path(
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".geodatabase"));
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        catalog = database->catalog();
        for (const char* name : { "Parcels", "Owners", "Roads" })
            catalog->insert_item({ 2, name }, table(name), nullptr);
    }

    fs::path path;
    std::shared_ptr<Gdb::Database> database;
    Gdb::Catalog_dataset_base* catalog = nullptr;
};

TEST_F(Catalog_replica, read_once_then_answered_from_memory)
{
    Gdb::Sync_replica_definition replica;
    // Nothing is stored yet. This miss must not be remembered: the same call has to succeed after
    // the insert below.
    EXPECT_FALSE(catalog->get_sync_replica(replica));

    const auto stored = Gdb::Sync_replica_definition::new_local_replica("Parcels", 0, 1000);
    catalog->insert_item({ 10, stored.name() }, stored, nullptr);
    ASSERT_TRUE(catalog->get_sync_replica(replica));
    EXPECT_EQ(replica.ReplicaID, stored.ReplicaID);
    // The replica read back carries the object id of its row, which the definition built in memory
    // did not get from the file.
    EXPECT_GT(replica.dsid(), 0);
    EXPECT_TRUE(database->is_local_replica());
    // The 1000 passed to new_local_replica comes back as the generation of the dataset.
    EXPECT_EQ(database->generation_for_dataset(2, "Parcels"), 1000);

    // Gone from the file behind the catalog's back, it is still answered.
    query_text(*database, "delete from GDB_Items where Name = 'local replica';");
    Gdb::Sync_replica_definition again;
    ASSERT_TRUE(catalog->get_sync_replica(again));
    EXPECT_EQ(again.ReplicaID, stored.ReplicaID);
}

TEST_F(Catalog_replica, update_brings_the_dataset_items_in_line)
{
    auto replica = Gdb::Sync_replica_definition::new_local_replica("Parcels", 1, 0);
    catalog->insert_item({ 10, replica.name() }, replica, nullptr);
    const std::string counter_sql = "select last_modified_count from gdb_tables_last_modified "
                                    "where table_name = 'GDB_Items';";
    // The tool reads the file while the database is still open here. As a separate process it sees
    // committed changes alone, so the checks also show that the update was committed.
    const std::string counter_before = tool(path, counter_sql);

    replica.add_dataset(dataset_for("Parcels"));
    replica.add_dataset(dataset_for("Owners"));
    // The two add_dataset calls change the definition in memory; this call writes the items and
    // relationships that follow from it.
    catalog->update_sync_replica(replica);
    // First the two stored dataset names, then four pairs in one sorted list: each dataset to its
    // table, whose name is qualified, and the replica to each dataset.
    EXPECT_EQ(tool(path, stored_datasets_sql),
        "Owners\nParcels\nOwners>main.Owners\nParcels>main.Parcels\nlocal replica>Owners\nlocal replica>Parcels\n");
    EXPECT_NE(tool(path, counter_sql), counter_before);
    // Quotes and letter case do not count when a dataset is looked up by name.
    EXPECT_TRUE(database->replica_has_dataset("\"PARCELS\""));

    // One dataset dropped (named in other case and quoted), one added, one
    // changed in place.
    replica.remove_dataset("\"owners\"");
    replica.add_dataset(dataset_for("Roads"));
    // Parcels is in the list before and after, so its row has to be rewritten in place while
    // Owners goes and Roads comes.
    replica.with_dataset("Parcels", [](Gdb::Sync_dataset_definition& dataset) { dataset.LayerID = 3; });
    replica.ServiceName = "Cadastre";
    catalog->update_sync_replica(replica);
    // Owners is absent from both halves of the output: its item went together with its two
    // relationships.
    EXPECT_EQ(tool(path, stored_datasets_sql),
        "Parcels\nRoads\nParcels>main.Parcels\nRoads>main.Roads\nlocal replica>Parcels\nlocal replica>Roads\n");
    // The names above would look the same if the row of Parcels had been left alone, so the stored
    // documents are searched for the new layer id and service name.
    EXPECT_EQ(tool(path,
                  "select instr(Definition, '<LayerID>3</LayerID>') > 0 from GDB_Items where Name = 'Parcels' and "
                  "Type = '{D86502F9-9758-45C6-9D23-6DD1A0107B47}';"
                  "select instr(Definition, '<ServiceName>Cadastre</ServiceName>') > 0 from GDB_Items "
                  "where Name = 'local replica';"),
        "1\n1\n");

    // The catalog answers from memory after the first reading, so the kept copy must follow the
    // update as well. Two datasets remain: Parcels and Roads.
    Gdb::Sync_replica_definition cached;
    ASSERT_TRUE(catalog->get_sync_replica(cached));
    EXPECT_EQ(cached.ServiceName, "Cadastre");
    EXPECT_EQ(cached.dataset_list().size(), 2u);
}

TEST_F(Catalog_replica, update_never_inserts_the_replica_row)
{
    auto replica = Gdb::Sync_replica_definition::new_local_replica("Parcels", 0, 0);
    // Without a stored replica the update neither throws nor adds a row. Callers must insert the
    // replica first and update it afterwards.
    catalog->update_sync_replica(replica);
    EXPECT_EQ(tool(path, "select count(*) from GDB_Items where Name = 'local replica';"), "0\n");
}

} // namespace Catalog_replica_test
