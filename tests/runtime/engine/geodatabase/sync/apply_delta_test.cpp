// Service deltas applied to a local replica. The service's delta is an
// upload delta the engine wrote from a copy of the local file edited on its
// own, then changed with SQL where a case needs what a copy cannot make.

#include "Replica_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/tables/table_lookup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace apply_delta_test {

using namespace geodatabase_test;

// Compared letter for letter. A refused delete carries it alone, a refused update has "Update
// failure." and two spaces in front.
constexpr char pending_text[] = "There are pending edits on the feature. This feature will not be synchronized.";

// The sync model passed to make_replicas decides how far a failure reaches. With 0 the whole
// replica is applied or rolled back together, with 1 each dataset stands for itself.
class Apply_delta : public Replica_fixture
{
protected:
    // Local rows kept, changed, removed and edited; a copy of the file plays
    // the service: it adds a row, changes "changed" and "edited", removes
    // "removed" and "refused". Locally "edited" and "refused" are then
    // edited again, so they have pending edits.
    void make_replicas(std::int32_t sync_model)
    {
        auto parcels = make("Parcels");
        // The order fixes the row ids that the tests count back from the next free id. If that is
        // 6 afterwards, kept is 1, changed 2, removed 3, edited 4 and refused 5.
        for (const char* name : { "kept", "changed", "removed", "edited", "refused" })
            ids[name] = parcels->insert_row({ { "NAME", Gdb::Row_value(name) } });
        // Each step gets its own moment. Without the pauses, rows and replica would carry the same
        // time and "changed since" would not tell them apart.
        later();
        // The replica must exist before the file is copied: both files then carry the same replica
        // GUID, and a delta naming another one is refused.
        Gdb::create_local_replica(database, "Service", sync_model);
        give_layers();
        later();
        server_path = scratch_path("server.geodatabase");
        fs::copy_file(path, server_path);

        {
            const auto server = Gdb::Database::open(server_path.string());
            // Both databases move the same clock, so edits on the service and in the local file
            // fall on one time line.
            clock.install(server->connection());
            server->set_sleeper([now = clock.now](std::chrono::milliseconds pause) { *now += pause.count(); });
            auto served = Gdb::Table::open(server, "Parcels");
            served->insert_row({ { "NAME", Gdb::Row_value("added") } });
            // The ids were taken from the local file and hold here as well, because the copy has
            // the same rows.
            served->update_row(ids["changed"], { { "NAME", Gdb::Row_value("served") } });
            served->update_row(ids["edited"], { { "NAME", Gdb::Row_value("served") } });
            served->delete_rows({ ids["removed"], ids["refused"] });
            later();
            delta_path = scratch_path("download.geodatabase");
            // Closed at once, so that the tool can change the file next.
            Gdb::create_upload_delta(server, delta_path.string(), Gdb::Create_mode::fail_existing)->close();
            server->close();
        }
        // Stands for the service's generation. It differs from the 0 the replica starts with, so a
        // test can see whether it was taken over.
        tool(delta_path, "update GDB_DataChanges set ServerGen = 42;");

        later();
        // Made after the copy, so the service's delta knows nothing of these edits and collides
        // with them.
        parcels->update_row(ids["edited"], { { "NAME", Gdb::Row_value("local") } });
        parcels->update_row(ids["refused"], { { "NAME", Gdb::Row_value("local") } });
        later();
    }

    // A table the service sends rows for that the file keeps without
    // change tracking: applying to it fails as a whole.
    void add_ghost()
    {
        make("Ghost", false);
        database->add_to_local_replica(Gdb::get_table_definition_by_name(*database, "Ghost"), 2);
        Gdb::Sync_replica_definition stored = replica();
        // Layer 5 is the one the tests give the Ghost row they add to the delta's datasets. That
        // shared number and name tie the two together.
        stored.with_dataset("Ghost", [](Gdb::Sync_dataset_definition& dataset) { dataset.LayerID = 5; });
        database->store_replica(stored);
    }

    // Answers one line per row, such as "1=kept", and ends with a line break that the expected
    // texts have to include.
    std::string names() { return tool(path, "select OBJECTID || '=' || NAME from Parcels_evw order by OBJECTID;"); }

    std::string stored_replica()
    {
        return tool(path, "select Definition from GDB_Items where Name = 'local replica';");
    }

    std::shared_ptr<Gdb::Database> open_delta() { return Gdb::Database::open(delta_path.string()); }

    std::map<std::string, std::int64_t> ids;
    fs::path server_path;
};

TEST_F(Apply_delta, service_changes_land_and_pending_rows_are_kept)
{
    make_replicas(0);
    // A service insert of a GlobalID the file has updates that row.
    const std::string kept_guid = tool(path, "select GlobalID from Parcels_evw where NAME = 'kept';");
    // The tool's output ends with a line break, which the substr cuts off so that the GUID
    // matches. The row id 99 is meant to be ignored.
    tool(delta_path,
        "insert into T_1_inserts (OBJECTID, NAME, GlobalID) values (99, 'upserted', '"
            + kept_guid.substr(0, kept_guid.size() - 1) + "');");
    // Read before applying, since the sync itself uses up ids.
    const std::int64_t base = Gdb::get_row_id_base(database->schema_access(), "Parcels");
    const std::int64_t acknowledged = replica().ReplicaClientAcknowledgeUploadGen;

    const std::vector<Gdb::Sync_edit_error> errors = Gdb::apply_downloaded_delta(database, open_delta());

    const std::string id = std::to_string(base);
    // With a base of 6 this reads 1=upserted, 2=served, 4=local, 5=local, 6=added. Row 3 was
    // deleted, and rows 4 and 5 kept their local text against the service's update and delete.
    EXPECT_EQ(names(),
        std::to_string(base - 5) + "=upserted\n" + std::to_string(base - 4) + "=served\n" + std::to_string(base - 2)
            + "=local\n" + std::to_string(base - 1) + "=local\n" + id + "=added\n");
    // One id was used, for "added". The upsert reused the existing row, otherwise the base would
    // have moved by two.
    EXPECT_EQ(Gdb::get_row_id_base(database->schema_access(), "Parcels"), base + 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].code, 3070);
    EXPECT_EQ(errors[0].description, std::string("Update failure.  ") + pending_text);
    EXPECT_EQ(errors[0].object_id, ids["edited"]);
    EXPECT_EQ(errors[0].change_type, 2);
    EXPECT_EQ(errors[1].code, 3070);
    EXPECT_EQ(errors[1].description, pending_text);
    EXPECT_EQ(errors[1].object_id, ids["refused"]);
    // A refused delete reports -1 as its change type, where the refused update above reports 2.
    EXPECT_EQ(errors[1].change_type, -1);
    EXPECT_EQ(errors[1].table_name, "Parcels");

    const Gdb::Sync_replica_definition after = replica();
    EXPECT_EQ(after.ReplicaServerGen, 42);
    EXPECT_GT(after.ReplicaClientDownloadGen, 0);
    EXPECT_EQ(after.LastSyncDate, after.ReplicaClientDownloadGen);
    // What the sync wrote is dated at the acknowledged upload: only the two
    // local edits are still to be uploaded.
    const std::string since = "julianday(" + std::to_string(acknowledged) + " / 1000.0, 'unixepoch')";
    // The comparison is strict, so rows dated exactly at the acknowledged upload drop out. The
    // milliseconds are divided by 1000.0 to keep the fraction.
    EXPECT_EQ(
        tool(path, "select group_concat(NAME) from Parcels where gdb_from_date > " + since + ";"), "local,local\n");
}

TEST_F(Apply_delta, per_replica_any_failing_dataset_rolls_everything_back)
{
    make_replicas(0);
    add_ghost();
    // The delta lists no delta tables for Ghost. The dataset row alone is enough to make the apply
    // fail.
    tool(delta_path, "insert into GDB_DataChangesDatasets (Name, Type, LayerID, ServerGen) values ('Ghost', 1, 5, 0);");
    // Taken from the table itself with its archive columns, not from the view, so a rollback that
    // left a stray row version or a changed date would be noticed.
    const std::string rows = tool(path, "select * from Parcels order by gdb_archive_oid;");
    const std::string before = stored_replica();

    try {
        Gdb::apply_downloaded_delta(database, open_delta());
        ADD_FAILURE() << "a table the file lacks was applied";
    } catch (const Gdb::Change_tracking_not_enabled_exception& error) {
        EXPECT_EQ(error.code(), 3071);
    }
    EXPECT_EQ(tool(path, "select * from Parcels order by gdb_archive_oid;"), rows);
    EXPECT_EQ(stored_replica(), before);
    EXPECT_EQ(tool(path, "PRAGMA integrity_check;"), "ok\n");
}

TEST_F(Apply_delta, per_layer_a_failing_dataset_is_recorded_and_the_others_applied)
{
    make_replicas(1);
    add_ghost();
    tool(delta_path, "insert into GDB_DataChangesDatasets (Name, Type, LayerID, ServerGen) values ('Ghost', 1, 5, 7);");
    // Per layer, the generation comes from the dataset's own row: Parcels must end at 9, while
    // Ghost's 7 is not taken over because Ghost failed.
    tool(delta_path, "update GDB_DataChangesDatasets set ServerGen = 9 where Name = 'Parcels';");

    const std::vector<Gdb::Sync_edit_error> errors = Gdb::apply_downloaded_delta(database, open_delta());
    // The pending row's refusal, then the dataset that failed.
    ASSERT_FALSE(errors.empty());
    const Gdb::Sync_edit_error& failed = errors.back();
    EXPECT_EQ(failed.description, "Failed to sync table.");
    EXPECT_EQ(failed.code, 3071);
    EXPECT_EQ(failed.table_name, "Ghost");
    // The error concerns a whole table, so it has neither a row id nor a change type.
    EXPECT_EQ(failed.object_id, -1);
    EXPECT_EQ(failed.change_type, -1);
    EXPECT_EQ(errors.front().code, 3070);
    EXPECT_NE(names().find("=added"), std::string::npos);
    EXPECT_EQ(replica().find_dataset("Parcels")->ReplicaServerGen, 9);
    EXPECT_EQ(replica().find_dataset("Ghost")->ReplicaServerGen, 0);
}

TEST_F(Apply_delta, a_data_delta_replaces_the_rows_but_the_pending_ones)
{
    make_replicas(0);
    // The service's inserts become its whole data.
    tool(delta_path,
        "update GDB_DataChangesDeltas set ChangeType = 4 where ChangeType = 1; "
        "delete from GDB_DataChangesDeltas where ChangeType <> 4;");
    const std::int64_t base = Gdb::get_row_id_base(database->schema_access(), "Parcels");

    const std::vector<Gdb::Sync_edit_error> errors = Gdb::apply_downloaded_delta(database, open_delta());
    // With a base of 6 this reads 4=local, 5=local, 6=added. The data holds just "added", so kept,
    // changed and removed disappear, and the pending rows stay although the data lacks them.
    EXPECT_EQ(names(),
        std::to_string(base - 2) + "=local\n" + std::to_string(base - 1) + "=local\n" + std::to_string(base)
            + "=added\n");
    ASSERT_EQ(errors.size(), 2u);
    for (const Gdb::Sync_edit_error& error : errors) {
        EXPECT_EQ(error.code, 3070);
        // No update row is applied here, so both errors carry the bare text.
        EXPECT_EQ(error.description, pending_text);
    }
    EXPECT_EQ(errors[0].object_id, ids["edited"]);
    EXPECT_EQ(errors[1].object_id, ids["refused"]);
}

TEST_F(Apply_delta, bad_deltas_are_refused_and_lose_nothing)
{
    make_replicas(0);
    const std::string rows = tool(path, "select * from Parcels order by gdb_archive_oid;");
    const std::string before = stored_replica();
    // Each case must leave the local file exactly as it was, which also lets the next case start
    // from it without building the replicas again.
    const auto unchanged = [&] {
        EXPECT_EQ(tool(path, "select * from Parcels order by gdb_archive_oid;"), rows);
        EXPECT_EQ(stored_replica(), before);
        EXPECT_EQ(tool(path, "PRAGMA integrity_check;"), "ok\n");
    };
    const fs::path pristine = scratch_path("pristine.geodatabase");
    fs::copy_file(delta_path, pristine);
    // Undoes the damage of the case before, so each failure has a single cause.
    const auto fresh = [&] {
        fs::remove(delta_path);
        fs::copy_file(pristine, delta_path);
    };

    // A service's delta tables need not refuse what the engine's refuse:
    // the same columns without the key constraints.
    const auto loosen = [&](const std::string& table) {
        // The rebuilt table takes over the old name, because the delta's bookkeeping finds it by
        // that name. select * copies by position, so the columns must stand in the order of the
        // original.
        tool(delta_path,
            "create table loose (OBJECTID integer, NAME text (40), COUNT int32, GlobalID uuidtext); "
            "insert into loose select * from "
                + table + "; drop table " + table + "; alter table loose rename to " + table + ";");
    };

    // A GlobalID twice among the service's inserts.
    loosen("T_1_inserts");
    // Doubles the single row "added": the twin has another row id and name but the same GlobalID.
    tool(
        delta_path, "insert into T_1_inserts (OBJECTID, NAME, GlobalID) select 77, 'twin', GlobalID from T_1_inserts;");
    try {
        Gdb::apply_downloaded_delta(database, open_delta());
        ADD_FAILURE() << "a GlobalID came in twice";
    } catch (const Gdb::Geodatabase_exception& error) {
        EXPECT_NE(error.message().find("comes twice"), std::string::npos);
    }
    unchanged();

    // A row without a GlobalID.
    fresh();
    loosen("T_1_updates");
    // Needs the loosened table as well, since a key column may refuse the NULL.
    tool(delta_path, "insert into T_1_updates (OBJECTID, NAME, GlobalID) values (78, 'nameless', NULL);");
    try {
        Gdb::apply_downloaded_delta(database, open_delta());
        ADD_FAILURE() << "a row without GlobalID was applied";
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        EXPECT_EQ(error.code(), 2);
    }
    unchanged();

    // A delta that names another replica.
    fresh();
    tool(delta_path, "update GDB_DataChanges set ReplicaGUID = '{00000000-0000-0000-0000-000000000001}';");
    EXPECT_THROW(Gdb::apply_downloaded_delta(database, open_delta()), Gdb::Item_not_found_exception);
    unchanged();

    // Cut short: whatever fails, the file is as it was.
    fresh();
    fs::resize_file(delta_path, fs::file_size(delta_path) / 2);
    // Opening the delta is inside the checked expression, as a file cut in half may fail there
    // already or later while it is applied.
    EXPECT_ANY_THROW(Gdb::apply_downloaded_delta(database, open_delta()));
    unchanged();
}

// A child applying a large delta is killed at several moments: the local
// file then holds the old rows and replica, or all the new ones.
TEST_F(Apply_delta, a_killed_apply_leaves_all_or_nothing)
{
    make_replicas(0);
    // Makes 20000 rows with ids from 1001 to 21000, so that applying takes long enough to be
    // interrupted. Each GUID is put together from random bytes. The fixed 4 and 8 are followed by
    // substr(..., 2), which drops one of four hex digits and keeps those groups four long.
    tool(delta_path,
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
        "insert into T_1_inserts (OBJECTID, NAME, GlobalID) select 1000 + i, 'bulk', "
        "printf('{%s-%s-4%s-8%s-%s}', hex(randomblob(4)), hex(randomblob(2)), substr(hex(randomblob(2)), 2), "
        "substr(hex(randomblob(2)), 2), hex(randomblob(6))) from n;");
    // A SQLite connection must not be carried across a fork, so the parent closes its own first.
    // That also frees the file for the copies below.
    database->close();
    database.reset();
    const fs::path original = scratch_path("original.geodatabase");
    fs::copy_file(path, original);
    // Five rows before. A full apply gives 20005: one removed, one added and the 20000 bulk rows.
    // Without the bulk rows both counts would be 5 and could not tell old from new.
    const std::string old_count = tool(path, "select count(*) from Parcels_evw;");

    // The delays reach from a child that has hardly started to one that may have finished. Each
    // round starts from the original file.
    for (const int delay_ms : { 0, 5, 20, 60, 150, 400 }) {
        fs::remove(path);
        fs::copy_file(original, path);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            try {
                const auto local = Gdb::Database::open(path.string());
                Gdb::apply_downloaded_delta(local, Gdb::Database::open(delta_path.string()));
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "apply failed: %s\n", failure.what());
                // _exit ends the child without running the parent's GoogleTest code or exit
                // handlers a second time. Code 2 marks an apply that failed by itself.
                _exit(2);
            }
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay_ms) * 1000);
        // If the child has already ended, its process id stays reserved until waitpid, so the
        // signal cannot hit another process.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Either killed or finished with 0. An exit code of 2 fails the test, so a broken apply
        // cannot pass as an interrupted one.
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << delay_ms;

        // A hot journal is rolled back by the next connection.
        const auto reopened = Gdb::Database::open(path.string());
        const std::string count = query_text(*reopened, "select count(*) from Parcels_evw") + "\n";
        const std::int64_t server_generation = reopened->required_replica().ReplicaServerGen;
        // Rows and generation must agree: the old count goes with generation 0, and any other
        // count must come with 42, so rows without their replica, or the reverse, are caught.
        if (count == old_count)
            EXPECT_EQ(server_generation, 0) << delay_ms;
        else
            EXPECT_EQ(server_generation, 42) << delay_ms << " rows " << count;
        EXPECT_EQ(query_text(*reopened, "PRAGMA integrity_check"), "ok") << delay_ms;
        // Closed before the next round removes and replaces the file.
        reopened->close();
    }
}

} // namespace apply_delta_test
