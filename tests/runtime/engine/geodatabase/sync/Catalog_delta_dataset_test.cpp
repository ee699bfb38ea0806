// The bookkeeping tables of delta databases on real files: the four tables
// as created, replica and dataset rows with their server generations,
// delta tables found through the catalog, edit results of service-made
// deltas (written by the SQL scripts beside this test), and how a local
// table enters a delta.

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/sync/Catalog_delta_dataset.h"
#include "geodatabase/sync/delta_dataset_type.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace Catalog_delta_dataset_test {

using namespace geodatabase_test;
namespace fs = std::filesystem;
namespace Common = Vexa_runtimecore::Common;

// Goes through the separate SQLite tool, so test data does not depend on the engine code under
// test.
std::string tool(const fs::path& file, const std::string& sql)
{
    return run_sqlite_script(SQLITE3_TOOL, file, sql);
}

// SQLite stores a CREATE TABLE statement with the line breaks and indents it was written with.
// Folding each run of white space into one space lets the test compare the columns without fixing
// the layout.
std::string collapsed(const std::string& text)
{
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The geometry column is what tells the kinds apart in the last test: the same definition with it
// counts as a feature class, without it as a table.
Gdb::Table_definition table(const std::string& name, bool with_geometry = false)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    if (with_geometry)
        definition.add_field(Gdb::Field_definition::geometry("Shape", 27656, 4326), Gdb::Add_field_mode::fail);
    return definition;
}

Gdb::Guid guid(const std::string& text)
{
    // The result is dereferenced unchecked, so the text must be a well-formed GUID literal.
    return *Gdb::guid_from_string(text);
}

// Gives each test a new database in a file named after the test. The delta starts out bound to
// nothing: a test has to call create_tables, attach or open_service_delta before it asks the delta
// anything.
class Delta_file : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".delta"));
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    }

    // A delta the service made: the file with the script's tables and rows.
    void open_service_delta(const std::string& script)
    {
        // The engine's connection must end before another process writes the file. close() ends it
        // even if something else still shares the database object, which reset() alone would not.
        database->close();
        database.reset();
        std::ifstream in(fs::path(SYNC_DATA_DIR) / script);
        // The script runs on the file SetUp created, so its tables are added to a database that
        // already has the engine's own catalog.
        tool(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        database = open_database(path);
        // The delta has to be attached again, since the database it may have known before is
        // closed.
        delta.attach(database);
    }

    fs::path path;
    std::shared_ptr<Gdb::Database> database;
    // Declared after the database, so it is destroyed before the fixture lets go of the database.
    Gdb::Catalog_delta_dataset delta;
};

TEST_F(Delta_file, creates_the_four_bookkeeping_tables_in_order)
{
    delta.create_tables(database);
    // Sorting by rowid lists the tables in the order they were created, so the comparison checks
    // the order as well as the columns.
    EXPECT_EQ(collapsed(query_text(*database,
                  "select group_concat(sql, ' | ') from (select sql from sqlite_master where name like "
                  "'GDB_DataChanges%' and type = 'table' order by rowid)")),
        "CREATE TABLE GDB_DataChanges (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentConnectionInfo TEXT(255), "
        "ParentID int32, ReplicaGUID uuidtext, ReplicaModelType int32, Major int32, Minor int32, Bugfix int32, "
        "SourceGenStart int32, SourceGenEnd int32, TargetGen int32, ReplicaState int16, MessageType int16, "
        "SourceMyTime realdate, ServerGen TEXT(20)) | "
        "CREATE TABLE GDB_DataChangesDatasets (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentDB TEXT(255), "
        "ParentOwner TEXT(255), Name TEXT(255) NOT NULL, Type int16 NOT NULL, TopoID int32, LayerID int32, "
        "ServerGen TEXT(20)) | "
        "CREATE TABLE GDB_DataChangesEditResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, ObjectId int64, "
        "ObjectGuid uuidtext, Success int32, Code int32, Description TEXT(255), ChangeType int32, "
        "SyncedLayerId int32) | "
        "CREATE TABLE GDB_DataChangesDeltas (ID INTEGER PRIMARY KEY AUTOINCREMENT, RecordsetClassID int32 NOT "
        "NULL, ChangeType int16 NOT NULL, ChangedDatasetID int32 NOT NULL)");
    // Freshly created tables hold no edit results, and asking for them is not an error.
    EXPECT_TRUE(delta.get_edit_errors(true).empty());

    // A second run fails on the first table and leaves the catalog detached.
    EXPECT_ANY_THROW(delta.create_tables(database));
    EXPECT_THROW(delta.get_datasets(), Common::Illegal_state_exception);
}

TEST_F(Delta_file, server_generations_are_decimal_text_read_back_by_both_readers)
{
    delta.create_tables(database);
    const Gdb::Guid replica = guid("{0123ABCD-4567-489A-BCDE-F0123456789A}");
    // A negative generation shows that the sign survives the trip through the text column.
    delta.add_replica(replica, -5);
    const std::int64_t id = delta.add_dataset("Parcels", 2, 3, -5);
    // typeof shows what SQLite really stored: "-5:text" means the number was written as text, not
    // as an integer.
    EXPECT_EQ(query_text(*database, "select ServerGen || ':' || typeof(ServerGen) from GDB_DataChanges"), "-5:text");
    EXPECT_EQ(delta.get_server_gen(replica), -5);
    const auto datasets = delta.get_datasets();
    ASSERT_EQ(datasets.size(), 1u);
    EXPECT_EQ(datasets[0].ID, id);
    EXPECT_EQ(datasets[0].Name, "Parcels");
    EXPECT_EQ(datasets[0].LayerID, 3);
    EXPECT_EQ(datasets[0].ServerGen, -5);

    // The error names the kind of thing that was not found, not the GUID that was asked for.
    try {
        delta.get_server_gen(guid("{00000000-0000-4000-8000-000000000000}"));
        FAIL() << "an unknown replica";
    } catch (const Gdb::Item_not_found_exception& error) {
        EXPECT_EQ(error.message(), "Replica");
    }
}

TEST_F(Delta_file, delta_tables_are_named_by_the_dataset_id_and_found_through_the_catalog)
{
    delta.create_tables(database);
    // Roads takes the first id of the new table, so Parcels gets 2 and its tables are T_2_inserts
    // and T_2_data. A lookup that ignored the dataset id would then show up when the deltas of id
    // - 1, which is Roads, are asked for.
    delta.add_dataset("Roads", 1, 0, 1);
    const std::int64_t id = delta.add_dataset("Parcels", 2, 1, 1);
    const std::string inserts = Gdb::Catalog_delta_dataset::delta_table_name(id, Gdb::Delta_change_type::inserts);
    const std::string data = Gdb::Catalog_delta_dataset::delta_table_name(id, Gdb::Delta_change_type::data);
    EXPECT_EQ(inserts, "T_" + std::to_string(id) + "_inserts");
    // The catalog items come before add_delta, which looks the name up and throws when there is no
    // such table.
    database->catalog()->insert_item({ 2, inserts }, table(inserts, true), nullptr);
    database->catalog()->insert_item({ 2, data }, table(data), nullptr);
    delta.add_delta(id, inserts, Gdb::Delta_change_type::inserts);
    delta.add_delta(id, data, Gdb::Delta_change_type::data);
    EXPECT_TRUE(delta.get_deltas(id - 1).empty());

    auto deltas = delta.get_deltas(id);
    ASSERT_EQ(deltas.size(), 2u);
    // The name goes in bare and comes back qualified with the schema: T_2_inserts is answered as
    // main.T_2_inserts.
    EXPECT_EQ(deltas[0].name, "main." + inserts);
    EXPECT_EQ(deltas[0].change_type, Gdb::Delta_change_type::inserts);
    EXPECT_EQ(deltas[1].change_type, Gdb::Delta_change_type::data);

    // This removes the table's catalog item but not its row in GDB_DataChangesDeltas. get_deltas
    // must leave out a row whose table can no longer be found.
    database->catalog()->delete_item({ 2, data });
    deltas = delta.get_deltas(id);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_EQ(deltas[0].name, "main." + inserts);

    // A missing table, and a name that would change the statement, are
    // only names.
    for (const std::string& name : { std::string("T_9_updates"), std::string("x' OR 1=1; --") }) {
        try {
            delta.add_delta(id, name, Gdb::Delta_change_type::updates);
            ADD_FAILURE() << name;
        } catch (const Gdb::Item_not_found_exception& error) {
            EXPECT_EQ(error.code(), 3010);
            EXPECT_EQ(error.message(), name);
        }
    }
    // The two accepted adds are still there, including the one whose table was deleted, and
    // neither refused name left a row behind.
    EXPECT_EQ(query_text(*database, "select count(*) from GDB_DataChangesDeltas"), "2");
}

TEST_F(Delta_file, edit_results_of_a_service_delta)
{
    open_service_delta("service_delta.sql");
    // With true the answer holds the failed edits, with false the successful ones too. Here that
    // is five against six.
    const auto failures = delta.get_edit_errors(true);
    ASSERT_EQ(failures.size(), 5u);
    struct Expected
    {
        std::int64_t object_id;
        const char* table;
        bool attachment;
        const char* description;
    };
    // A layer that cannot be matched to a table leaves the table name empty, as for objects 3 and
    // 6, and the failure is still reported. Object 6 keeps its attachment mark although no
    // attachment table is named.
    const Expected expected[]
        = { { 1, "Parcels", false, "bad parcel" }, { 2, "Parcels__ATTACH", true, "bad attachment" },
              { 3, "", false, "unknown layer" }, { 5, "Roads", false, "" }, { 6, "", true, "attachment of a table" } };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        EXPECT_EQ(failures[i].object_id, expected[i].object_id) << i;
        EXPECT_EQ(failures[i].table_name, expected[i].table) << i;
        EXPECT_EQ(failures[i].is_attachment, expected[i].attachment) << i;
        EXPECT_EQ(failures[i].description, expected[i].description) << i;
        EXPECT_EQ(failures[i].parent_object_id, -1) << i;
    }
    EXPECT_EQ(failures[0].global_id, guid("{11111111-1111-4111-8111-111111111111}"));
    EXPECT_EQ(failures[0].code, 1000);
    EXPECT_EQ(failures[1].change_type, 2);
    // Object 5 comes back with a default Guid, so an edit result without a usable one does not
    // stop the read.
    EXPECT_EQ(failures[3].global_id, Gdb::Guid {});

    const auto all = delta.get_edit_errors(false);
    ASSERT_EQ(all.size(), 6u);
    // Object 4 is the successful edit. It sits between 3 and 5, so both readings keep the same
    // order.
    EXPECT_EQ(all[3].object_id, 4);
    EXPECT_EQ(all[3].table_name, "Roads");
}

TEST_F(Delta_file, deltas_without_bookkeeping_or_with_damaged_rows_fail_cleanly)
{
    // The database has a catalog but none of the four tables. Edit errors are then simply empty,
    // while datasets and generations, which a sync cannot do without, throw.
    delta.attach(database);
    EXPECT_TRUE(delta.get_edit_errors(true).empty());
    EXPECT_ANY_THROW(delta.get_datasets());
    EXPECT_ANY_THROW(delta.get_server_gen(guid("{00000000-0000-4000-8000-000000000000}")));

    open_service_delta("damaged_delta.sql");
    EXPECT_THROW(delta.get_edit_errors(true), Common::Exception) << "read without its datasets";
    // The new datasets table is empty but present, so the next read gets past the missing table
    // and reaches the damaged edit results. query_text is used here just to run the statement, and
    // its answer is dropped.
    query_text(*database,
        "CREATE TABLE GDB_DataChangesDatasets (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
        "Type int16, LayerID int32, ServerGen TEXT(20))");
    // Text where the layer id belongs is refused by the typed column read.
    EXPECT_THROW(delta.get_edit_errors(false), Common::Sqlite_mismatch_exception);
}

TEST_F(Delta_file, local_tables_enter_a_delta_by_their_kind)
{
    Gdb::Catalog_dataset_base& catalog = *database->catalog();
    // Both names are plain tables in the catalog. What sets them apart is the attachment
    // relationship added below for one of them.
    for (const char* name : { "Notes", "Parcels__ATTACH" })
        catalog.insert_item({ 2, name }, table(name), nullptr);
    Gdb::Relationship_class_definition attachments;
    attachments.set_name("Parcels__ATTACHREL");
    attachments.set_origin_class_name("Parcels");
    // Spelled in another case than the table on purpose: the match between the relationship class
    // and its table must not depend on case.
    attachments.set_destination_class_name("parcels__attach");
    attachments.set_attachment_relationship(true);
    catalog.insert_item({ 6, attachments.name() }, attachments, nullptr);
    // Links the table's item to the relationship class. Notes gets no such link and therefore
    // stays a table.
    catalog.add_relationship(1, { 2, "Parcels__ATTACH" }, { 6, attachments.name() });
    // Parcels is not in the catalog at all, so its definition with the geometry column is enough
    // to decide its kind.
    EXPECT_EQ(Gdb::delta_dataset_type(table("Parcels", true), *database), Gdb::Delta_dataset_type::feature_class);
    EXPECT_EQ(Gdb::delta_dataset_type(table("Notes"), *database), Gdb::Delta_dataset_type::table);
    EXPECT_EQ(Gdb::delta_dataset_type(table("Parcels__ATTACH"), *database), Gdb::Delta_dataset_type::attachment);
}

} // namespace Catalog_delta_dataset_test
