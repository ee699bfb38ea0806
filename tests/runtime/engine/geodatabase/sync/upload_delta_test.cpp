// A real geodatabase made a local replica, edited, and its edits written
// into an upload delta: the delta file read back with the sqlite3 tool, the
// replica's generations, and the failures that leave no delta file behind.

#include "Replica_fixture.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/catalog/catalog_codes.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/sync/upload_delta.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geometry/model/Point.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>

namespace upload_delta_test {

using namespace geodatabase_test;
using Upload_delta = Replica_fixture;

// Follows local edits from the archive into an upload delta and on to the acknowledgement.
// create_local_replica sets the starting moments, edits after the acknowledged one count as
// changes, and create_upload_delta writes them out and moves the upload generation.
// acknowledge_upload then raises the acknowledged generation to the upload generation, and is
// refused when the two are already equal. The calls to later() keep edits and replica moments
// apart in time, and give_layers() comes before the exports, as a dataset with layer -1 is left
// out.
TEST_F(Upload_delta, a_local_replica_lists_every_archived_table_with_its_moments)
{
    auto parcels = make("Parcels");
    make("Plain", false);
    make("Roads");
    parcels->insert_row({ { "NAME", Gdb::Row_value("a") } });
    // Taken before later(), so it is the moment of the insert and not that of the replica.
    const std::int64_t written = *clock.now;
    later();
    Gdb::create_local_replica(database, "Service", 1);

    EXPECT_TRUE(database->is_local_replica());
    const Gdb::Sync_replica_definition stored = replica();
    ASSERT_EQ(stored.dataset_list().size(), 2u);
    EXPECT_EQ(stored.dataset_list()[0].name(), "Parcels");
    EXPECT_EQ(stored.dataset_list()[1].name(), "Roads");
    EXPECT_EQ(stored.dataset_list()[0].ReplicaClientUploadGen, written);
    EXPECT_EQ(stored.dataset_list()[0].ReplicaClientAcknowledgeUploadGen, written);
    // Never written: a second before the replica was made.
    EXPECT_EQ(stored.dataset_list()[1].ReplicaClientUploadGen, *clock.now - 1000);
    // The name is given in double quotes, as SQL would quote it, and must still find the dataset.
    EXPECT_EQ(database->generation_for_dataset(2, "\"Parcels\""), written);

    // Adding a listed table again stores nothing new; a new tracked table
    // joins, and one whose tracking is switched off leaves.
    database->add_to_local_replica(Gdb::get_table_definition_by_name(*database, "Parcels"), 2);
    // Joined to the type Sync Dataset, because the table itself has an item of the same name. A
    // second entry would make the count 2.
    EXPECT_EQ(tool(path,
                  "select count(*) from GDB_Items where Name = 'Parcels' and Type = "
                  "(select UUID from GDB_ItemTypes where Name = 'Sync Dataset');"),
        "1\n");
    make("Later");
    EXPECT_TRUE(database->replica_has_dataset("LATER"));
    Gdb::Table_definition roads = Gdb::get_table_definition_by_name(*database, "Roads");
    roads.set_change_tracked(false);
    Gdb::alter_table(database, roads);
    EXPECT_FALSE(database->replica_has_dataset("Roads"));
    // Parcels and Roads, plus Later, minus Roads leaves two.
    EXPECT_EQ(replica().dataset_list().size(), 2u);
}

TEST_F(Upload_delta, without_a_replica)
{
    auto parcels = make("Parcels");
    make("Roads");
    make("Plain", false)->insert_row({});
    parcels->insert_row({ { "NAME", Gdb::Row_value("a") } });

    EXPECT_EQ(database->generation_for_dataset(0, "Parcels"), 0);
    EXPECT_FALSE(database->is_local_replica());
    EXPECT_EQ(Gdb::replica_info(database).service_name, "");
    // With no replica there is no starting moment, so any archived write counts as a change. Roads
    // has no rows, and Plain has one but is not tracked, so Parcels stands alone.
    EXPECT_EQ(Gdb::changed_table_names(database, 2), std::vector<std::string> { "Parcels" });
    expect_raises<Gdb::Replica_does_not_exist_exception>(
        [&] { Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing); }, 3061);
    // The missing replica must be noticed before the delta file is created.
    EXPECT_FALSE(fs::exists(delta_path));
    expect_raises<Gdb::Replica_does_not_exist_exception>([&] { database->acknowledge_upload(); }, 3061);
}

// The yes-or-no answer stops at the first changed table: it must still see
// a change that only the last table holds, with and without a replica.
TEST_F(Upload_delta, has_changed_tables_answers_as_the_list_does)
{
    make("First");
    make("Plain", false)->insert_row({});
    // Created after the other tables, so an answer that gave up at an unchanged or untracked table
    // would miss it.
    auto last = make("Last");
    EXPECT_FALSE(Gdb::has_changed_tables(database, 2));
    last->insert_row({});
    EXPECT_EQ(Gdb::changed_table_names(database, 2), std::vector<std::string> { "Last" });
    EXPECT_TRUE(Gdb::has_changed_tables(database, 2));

    later();
    // The replica's starting moment takes in the insert above, so the same table stops counting as
    // changed until it is written again.
    Gdb::create_local_replica(database, "Service", 0);
    give_layers();
    later();
    EXPECT_TRUE(Gdb::changed_table_names(database, 2).empty());
    EXPECT_FALSE(Gdb::has_changed_tables(database, 2));
    last->insert_row({});
    later();
    EXPECT_EQ(Gdb::changed_table_names(database, 2), std::vector<std::string> { "Last" });
    EXPECT_TRUE(Gdb::has_changed_tables(database, 2));
}

TEST_F(Upload_delta, refusals_leave_no_delta_file)
{
    make("Parcels")->insert_row({});
    later();
    Gdb::create_local_replica(database, "Service", 0);
    give_layers();
    later();
    // Nothing changed since the replica was made.
    expect_raises<Gdb::Database_does_not_have_changes_exception>(
        [&] { Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing); }, 3060);
    EXPECT_FALSE(fs::exists(delta_path));

    // From here on there is a change to send, so the next refusals come from the existing file and
    // the moved path and not from 3060.
    Gdb::Table::open(database, "Parcels")->insert_row({});
    {
        // The stream lives for this one statement, so the file is closed and on disk before the
        // delta is asked for.
        std::ofstream(delta_path) << "taken";
    }
    expect_raises<Gdb::Database_already_exists_exception>(
        [&] { Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing); }, 3004);
    // Cleared away so that the last refusal can be seen to leave no file of its own.
    fs::remove(delta_path);

    Gdb::Workspace_definition workspace;
    database->catalog()->get_item({ 1, "Workspace" }).read_definition(workspace);
    // The catalog now holds a path other than the one the file was opened from, which is how a
    // copied geodatabase is recognized.
    workspace.set_path("/elsewhere/local.geodatabase");
    Gdb::update_catalog_item(*database, 1, "Workspace", workspace);
    expect_raises<Gdb::Cannot_sync_copy_exception>(
        [&] { Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing); }, 3074);
    EXPECT_FALSE(fs::exists(delta_path));
    // No refusal may move the upload generation, or there would be an upload to acknowledge that
    // was never written.
    EXPECT_EQ(replica().ReplicaClientUploadGen, replica().ReplicaClientAcknowledgeUploadGen);
}

TEST_F(Upload_delta, the_edits_since_the_acknowledged_upload_go_into_the_delta)
{
    auto parcels = make("Parcels");
    auto roads = make("Roads");
    // Tracked but never edited, so it must not appear among the delta's datasets.
    make("Quiet");
    const std::int64_t kept = parcels->insert_row({ { "NAME", Gdb::Row_value("kept") } });
    const std::int64_t changed = parcels->insert_row({ { "NAME", Gdb::Row_value("old") } });
    const std::int64_t removed = parcels->insert_row({ { "NAME", Gdb::Row_value("gone") } });
    const std::int64_t road = roads->insert_row({ { "NAME", Gdb::Row_value("A1") } });
    later();
    Gdb::create_local_replica(database, "Service", 0);
    give_layers();
    // Read before the edits: it is the lower bound for what belongs in the delta, and writing the
    // delta must not move it.
    const std::int64_t acknowledged = replica().ReplicaClientAcknowledgeUploadGen;
    later();
    // NAME is left out on purpose, so that a NULL stands in front of a set value when the row is
    // copied.
    const std::int64_t added = parcels->insert_row({ { "COUNT", Gdb::Row_value(std::int32_t(7)) } });
    parcels->update_row(changed, { { "NAME", Gdb::Row_value("new") } });
    parcels->delete_rows({ removed });
    roads->delete_rows({ road });
    later();

    const auto delta = Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing);
    // Both settings belong to a connection and not to the file, so they are asked of the returned
    // database and not through the sqlite3 tool.
    EXPECT_EQ(query_text(*delta, "PRAGMA journal_mode"), "off");
    EXPECT_EQ(query_text(*delta, "PRAGMA synchronous"), "0");

    EXPECT_EQ(tool(delta_path, "select count(*), ServerGen from GDB_DataChanges;"), "1|0\n");
    // The datasets are numbered from 1 within the delta, and the number goes into the names of
    // their row tables, T_1_ for Parcels and T_2_ for Roads. The last column is the layer id, here
    // 0 and 1.
    EXPECT_EQ(tool(delta_path, "select Name, Type, LayerID from GDB_DataChangesDatasets order by ID;"),
        "Parcels|1|0\nRoads|1|1\n");
    // Change types 1, 2 and 3 are inserts, updates and deletes. A table is made just for a kind
    // that has rows: Roads lost a row and gained none, so T_2_deletes is its single entry.
    EXPECT_EQ(tool(delta_path,
                  "select I.Name, D.ChangeType, D.ChangedDatasetID from GDB_DataChangesDeltas D join "
                  "GDB_Items I on I.ObjectID = D.RecordsetClassID order by D.ID;"),
        "main.T_1_inserts|1|1\nmain.T_1_updates|2|1\nmain.T_1_deletes|3|1\nmain.T_2_deletes|3|2\n");
    // Every field in the local order; deletes carry the keys only.
    EXPECT_EQ(tool(delta_path, "select group_concat(name) from pragma_table_info('T_1_inserts');"),
        "OBJECTID,NAME,COUNT,GlobalID\n");
    EXPECT_EQ(
        tool(delta_path, "select group_concat(name) from pragma_table_info('T_2_deletes');"), "OBJECTID,GlobalID\n");
    // Inserts keep their local ids; a NULL leaves its column NULL and the
    // next value stays in its own column.
    EXPECT_EQ(tool(delta_path, ".nullvalue NULL\nselect OBJECTID, NAME, COUNT from T_1_inserts;"),
        std::to_string(added) + "|NULL|7\n");
    // An update carries the row's present values under the same local id, not the old ones.
    EXPECT_EQ(tool(delta_path, "select OBJECTID, NAME from T_1_updates;"), std::to_string(changed) + "|new\n");
    EXPECT_EQ(tool(delta_path, "select OBJECTID from T_1_deletes;"), std::to_string(removed) + "\n");
    // The rows equal the archive's own answer since the acknowledged moment.
    const std::string since = "julianday(" + std::to_string(acknowledged) + " / 1000.0, 'unixepoch')";
    // Takes the version of each object with the latest end; SQLite fills the plain columns beside
    // max() from that same row. A deleted object's last version ended after the acknowledged
    // moment and before the far-future end. An updated object still has an open version, so its
    // latest end is the far-future one and it drops out.
    EXPECT_EQ(tool(delta_path, "select GlobalID from T_1_deletes union all select GlobalID from T_2_deletes;"),
        tool(path,
            "select GlobalID from (select OBJECTID, GlobalID, max(gdb_to_date) m from Parcels group by OBJECTID "
            "union all select OBJECTID, GlobalID, max(gdb_to_date) m from Roads group by OBJECTID) where m > "
                + since + " and m < julianday('9999-12-31 23:59:59');"));
    // The archive adds a version on each edit, so a single one shows that the row was not touched.
    EXPECT_EQ(tool(path, "select count(*) from Parcels where OBJECTID = " + std::to_string(kept) + ";"), "1\n");

    const Gdb::Sync_replica_definition after = replica();
    EXPECT_EQ(after.ReplicaClientAcknowledgeUploadGen, acknowledged);
    // The delta's own clock dates the upload.
    EXPECT_GT(after.ReplicaClientUploadGen, acknowledged);
    database->acknowledge_upload();
    EXPECT_EQ(replica().ReplicaClientAcknowledgeUploadGen, after.ReplicaClientUploadGen);
    // Kept so that the refused second call can be shown to leave the stored definition unchanged.
    const std::string stored = tool(path, "select Definition from GDB_Items where Name = 'local replica';");
    expect_raises<Gdb::Replica_no_upload_to_acknowledge_exception>([&] { database->acknowledge_upload(); }, 3065);
    EXPECT_EQ(tool(path, "select Definition from GDB_Items where Name = 'local replica';"), stored);
}

// The replica as the file holds it: an acknowledgement that a rollback took
// back is still to be made (a full disk fails an import whose transaction
// holds it), and another connection's write (another process's sync) is
// read, not the copy kept from before it.
TEST_F(Upload_delta, the_replica_read_is_the_files_after_a_rollback_and_after_another_connection_wrote)
{
    make("Parcels");
    later();
    Gdb::create_local_replica(database, "Service", 0);
    // An upload to acknowledge, as a delta's writing leaves it.
    Gdb::Sync_replica_definition uploaded = replica();
    const std::int64_t acknowledged = uploaded.ReplicaClientAcknowledgeUploadGen;
    // An upload later than the acknowledged one is what acknowledge_upload needs, and setting it
    // by hand saves writing a delta.
    uploaded.ReplicaClientUploadGen = acknowledged + 1000;
    database->store_replica(uploaded);
    {
        const auto transaction = database->begin_transaction();
        transaction->begin();
        database->acknowledge_upload();
        transaction->rollback();
    }
    EXPECT_EQ(replica().ReplicaClientAcknowledgeUploadGen, acknowledged);
    // Would fail with 3065 if the acknowledgement made inside the rolled-back transaction were
    // still held in memory.
    EXPECT_NO_THROW(database->acknowledge_upload());
    EXPECT_GT(replica().ReplicaClientAcknowledgeUploadGen, acknowledged);

    // A connection of its own: the engine shares one a thread.
    std::thread([&] {
        const auto other = Gdb::Database::open(path.string());
        Gdb::Sync_replica_definition moved = other->required_replica();
        moved.ReplicaServerGen = 4242;
        other->store_replica(moved);
        // The connection is closed and the thread joined before the replica is read again, so the
        // write of 4242 is finished by then.
        other->close();
    }).join();
    EXPECT_EQ(replica().ReplicaServerGen, 4242);
}

TEST_F(Upload_delta, which_datasets_are_exported)
{
    for (const char* name : { "Both", "Down", "Hidden" })
        make(name);
    later();
    Gdb::create_local_replica(database, "Service", 1);
    give_layers();
    Gdb::Sync_replica_definition stored = replica();
    stored.with_dataset("Down", [](Gdb::Sync_dataset_definition& dataset) { dataset.Direction = 2; });
    // Layer -1 keeps a dataset out of the export in each call below, whatever its direction.
    stored.with_dataset("Hidden", [](Gdb::Sync_dataset_definition& dataset) { dataset.LayerID = -1; });
    database->store_replica(stored);
    later();
    for (const char* name : { "Both", "Down", "Hidden" })
        Gdb::Table::open(database, name)->insert_row({});
    later();

    const auto names = [](const std::vector<Gdb::Changed_dataset>& changed) {
        std::vector<std::string> result;
        for (const Gdb::Changed_dataset& dataset : changed)
            result.push_back(dataset.dataset.name());
        return result;
    };
    using Names = std::vector<std::string>;
    // With true the dataset's direction is heeded and Down, with direction 2, drops out. With
    // false direction is ignored, while Hidden stays out for its layer.
    EXPECT_EQ(names(Gdb::changed_sync_datasets(stored, 2, true, std::nullopt, *database)), Names { "Both" });
    EXPECT_EQ(names(Gdb::changed_sync_datasets(stored, 2, false, std::nullopt, *database)), (Names { "Both", "Down" }));
    // Per replica, the replica's direction decides.
    stored.SyncModel = 0;
    EXPECT_EQ(names(Gdb::changed_sync_datasets(stored, 2, true, std::nullopt, *database)), (Names { "Both", "Down" }));
    // Changing the copy in memory is enough, since the definition to judge is passed in. Direction
    // 2 on the replica now stops the whole export, even for Both.
    stored.Direction = 2;
    EXPECT_TRUE(Gdb::changed_sync_datasets(stored, 2, true, std::nullopt, *database).empty());
}

TEST_F(Upload_delta, every_value_type_reaches_the_delta_as_stored)
{
    using Vt = Gdb::Value_type;
    Gdb::Table_definition definition;
    definition.set_name("Wells");
    definition.set_change_tracked(true);
    for (const auto& [name, type] : std::vector<std::pair<std::string, Vt>> { { "OBJECTID", Vt::object_id },
             { "SMALL", Vt::int16 }, { "WHOLE", Vt::int32 }, { "LARGE", Vt::int64 }, { "LINK", Vt::guid },
             { "SINGLE", Vt::float32 }, { "REAL", Vt::float64 }, { "SEEN", Vt::date }, { "NOTE", Vt::string },
             { "DOC", Vt::xml }, { "BYTES", Vt::blob }, { "GlobalID", Vt::global_id } })
        definition.add_field(Gdb::Field_definition(name, type, type == Vt::string ? 20 : 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
    auto wells = Gdb::create_table(database, definition);
    // The replica starts at the file's last write.
    wells->insert_row({});
    later();
    Gdb::create_local_replica(database, "Service", 0);
    give_layers();
    later();
    // The values sit where a wrong type would show: 70000 does not fit 16 bits, 2 to the 40th does
    // not fit 32, and the date has milliseconds. 1.5 and 2.25 are exact in binary and print the
    // same from either float width. The blob starts with a zero byte, which would cut it short if
    // it were handled as text.
    const std::int64_t id = wells->insert_row({ { "SMALL", Gdb::Row_value(std::int16_t(-7)) },
        { "WHOLE", Gdb::Row_value(std::int32_t(70000)) }, { "LARGE", Gdb::Row_value(std::int64_t(1) << 40) },
        { "LINK", Gdb::Row_value(Gdb::Guid { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }) },
        { "SINGLE", Gdb::Row_value(1.5f) }, { "REAL", Gdb::Row_value(2.25) },
        { "SEEN", Gdb::Row_value(Vexa_runtimecore::Common::Date_time(1600000000123)) },
        { "NOTE", Gdb::Row_value("text") }, { "DOC", Gdb::Row_value("<a/>") },
        { "BYTES", Gdb::Row_value(std::vector<std::uint8_t> { 0, 255, 7 }) },
        { "Shape", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(10.5, 50.25)) } });
    later();
    // Closed at once, so that the tool reads a finished file.
    Gdb::create_upload_delta(database, delta_path.string(), Gdb::Create_mode::fail_existing)->close();

    // The blob and the shape are compared as hex, because raw bytes would not come through the
    // tool's text output whole.
    const std::string columns
        = "OBJECTID, SMALL, WHOLE, LARGE, LINK, SINGLE, REAL, SEEN, NOTE, DOC, hex(BYTES), hex(Shape), GlobalID";
    const std::string exported = tool(delta_path, "select " + columns + " from T_1_inserts;");
    // Local row and delta row are read with the same column list, so any conversion on the way
    // would make the two lines differ.
    EXPECT_EQ(
        exported, tool(path, "select " + columns + " from Wells_evw where OBJECTID = " + std::to_string(id) + ";"));
    // Guards against both sides being wrong alike. The Guid's bytes 1 to 16 appear in plain order,
    // 01020304 first, with none swapped.
    EXPECT_NE(
        exported.find("|-7|70000|1099511627776|{01020304-0506-0708-090A-0B0C0D0E0F10}|1.5|2.25|"), std::string::npos)
        << exported;
    // Wells has a geometry field and is exported as type 2, where the tables without one above
    // were type 1.
    EXPECT_EQ(tool(delta_path, "select Type from GDB_DataChangesDatasets;"), "2\n");
}

} // namespace upload_delta_test
