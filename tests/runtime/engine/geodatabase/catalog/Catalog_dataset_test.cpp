// The geodatabase catalog on real files: a new file read back with the
// sqlite3 tool as a file format, items stored, found, renamed, related and
// deleted, old releases raised, and damaged rows and documents refused
// without a crash.

#include "Scratch_database.h"
#include "geodatabase/catalog/Catalog_dataset.h"
#include "geodatabase/definitions/Historical_marker.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/tables/Table.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace Catalog_dataset_test {

using namespace geodatabase_test;
namespace fs = std::filesystem;
namespace Geo = Vexa_runtimecore::Geometry;

// What the sqlite3 tool prints for the SQL on the file.
std::string tool(const fs::path& file, const std::string& sql)
{
    // The SQL reaches the tool through a script file, so its own quotes need no shell escaping.
    // The temporary stream is closed at the end of its statement, before the tool reads the
    // script.
    const fs::path script = file.string() + ".sql";
    std::ofstream(script) << sql;
    return run_tool(std::string(SQLITE3_TOOL) + " -batch '" + file.string() + "' < '" + script.string() + "'");
}

std::string data_file(const std::string& name)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(fs::path(CATALOG_DATA_DIR) / name);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// A table with an object id, a name of length 50 and a shape. Change tracking is off unless asked
// for; the release test turns it on to get the edit view's triggers.
Gdb::Table_definition feature_class(const std::string& name, bool change_tracked = false)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.set_change_tracked(change_tracked);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 50), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition::geometry("Shape", 27656, 4326), Gdb::Add_field_mode::fail);
    return definition;
}

// An item that is not a table. Its catalog name is stored as given, without the "main." prefix
// that a table's name gets.
Gdb::Historical_marker marker(const std::string& name)
{
    Gdb::Historical_marker marker;
    marker.set_name(name);
    return marker;
}

// Gives each test a new geodatabase file named after the test, so tests do not share a file. The
// catalog pointer is set once in SetUp: a test that assigns another database must fetch it again
// before using it. Use query() to look through the open connection and tool() to look at the file
// from outside.
class Catalog_file : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = scratch_path(
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".geodatabase"));
        database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        catalog = database->catalog();
    }

    std::string query(const std::string& sql) { return query_text(*database, sql); }

    fs::path path;
    std::shared_ptr<Gdb::Database> database;
    Gdb::Catalog_dataset_base* catalog = nullptr;
};

TEST_F(Catalog_file, a_new_file_holds_the_published_system_tables_and_first_rows)
{
    // The sqlite3 tool is another process, so the connection is closed before it reads the file.
    database->close();
    // Each registry table byte for byte, runs of blanks included; SQLite
    // itself writes its "CREATE TABLE " keyword before the name with one
    // blank, whatever the statement had.
    std::istringstream expected(data_file("registry_tables.txt"));
    for (std::string line; std::getline(expected, line);) {
        // A line of the expected file is the table name, a bar and the statement. Only the first
        // bar separates, so a bar inside the statement would do no harm.
        const std::string name = line.substr(0, line.find('|'));
        std::string text = line.substr(name.size() + 1);
        // Cuts away whatever stands before the table name and puts the one-blank keyword there.
        // Blanks after the name are kept, so they are still compared.
        text = "CREATE TABLE " + text.substr(text.find(name));
        EXPECT_EQ(tool(path, "select sql from sqlite_master where name = '" + name + "';"), text + "\n") << name;
    }
    // The fifth column is the release; 103003 is also what the release test expects an old file to
    // be raised to.
    EXPECT_EQ(tool(path, "select * from GDB_Version;"), "10|2|2|10.2.2 geodatabase|103003|93001\n");
    EXPECT_EQ(tool(path, "select table_name from GDB_TablesModified order by rowid;"),
        "gdb_layers\nGDB_TableRegistry\nGDB_ColumnRegistry\n");
    // GDB_Items stands at 3, the number of rows a new file has. The test of stored items relies on
    // this start when it expects 5 after two inserts.
    EXPECT_EQ(tool(path, "select table_name, last_modified_count from gdb_tables_last_modified order by rowid;"),
        "GDB_ItemTypes|1\nGDB_ItemRelationshipTypes|1\nGDB_Items|3\nGDB_ItemRelationships|1\n");

    // The types in the published order, parents by identifier.
    EXPECT_EQ(tool(path, "select count(*), min(rowid), max(rowid) from GDB_ItemTypes;"), "34|1|34\n");
    // Spot checks at both ends and in the middle: with the rowids running from 1 to 34 without a
    // gap, a type left out or swapped early would shift the later rows.
    EXPECT_EQ(tool(path,
                  "select rowid, UUID, ParentTypeID, Name from GDB_ItemTypes where rowid in (1, 20, 34) order by "
                  "rowid;"),
        "1|{8405ADD5-8DF8-4227-8FAC-3FCADE073386}|{00000000-0000-0000-0000-000000000000}|Item\n"
        "20|{DC64B6E4-DC0F-43BD-B4F5-F22385DCF055}|{28DA9E89-FF80-4D6D-8926-4EE2B161677D}|Historical Marker\n"
        "34|{8C368B12-A12E-4C7E-9638-C9C64E69E98F}|{8637F1ED-8C04-4866-A44A-1CB8288B3C63}|Coded Value Domain\n");
    // Counts the types whose parent identifier has no row of its own. Exactly one is allowed, the
    // root of the tree; a wrong parent identifier elsewhere would raise the count.
    EXPECT_EQ(tool(path,
                  "select count(*) from GDB_ItemTypes t where not exists (select 1 from GDB_ItemTypes p where "
                  "p.UUID = t.ParentTypeID);"),
        "1\n");
    // Shows that both labels are empty strings and not NULL in all 18 rows. An empty label quotes
    // to two quote marks, so a row gives four. On the other side hex(zeroblob(18)) is 18 pairs of
    // "00", and each pair is replaced by four quote marks. A NULL would quote to the word NULL and
    // turn the trailing 1 into 0.
    EXPECT_EQ(tool(path,
                  "select count(*), group_concat(quote(ForwardLabel) || quote(BackwardLabel), '') = "
                  "replace(hex(zeroblob(18)), '00', '''''''''') from GDB_ItemRelationshipTypes;"),
        "18|1\n");
    EXPECT_EQ(tool(path,
                  "select UUID, OrigItemTypeID, DestItemTypeID, Name, IsContainment from "
                  "GDB_ItemRelationshipTypes where rowid = 3;"),
        "{A1633A59-46BA-4448-8706-D8ABE2B2B02E}|{74737149-DCB5-4257-8904-B9724E32A530}|"
        "{28DA9E89-FF80-4D6D-8926-4EE2B161677D}|DatasetInFeatureDataset|1\n");
    // The generators moved past the built-in rows although the registry
    // keeps the names in mixed case.
    EXPECT_EQ(tool(path,
                  "select t.table_name, g.base_id from GDB_RowIDGenerators g join GDB_TableRegistry t on "
                  "g.registration_id = t.registration_id where t.table_name like 'GDB_Item%' order by 1;"),
        "GDB_ItemRelationshipTypes|19\nGDB_ItemRelationships|1\nGDB_ItemTypes|35\nGDB_Items|4\n");

    // Root folder, workspace and the default marker; no relationships.
    EXPECT_EQ(tool(path,
                  "select rowid, Type, quote(Name), quote(PhysicalName), Path, Properties, quote(Definition) from "
                  "GDB_Items where rowid = 1;"),
        "1|{F3783E6F-65CA-4514-8315-CE3985DAD3B1}|''|''|\\|1|NULL\n");
    // The first 18 characters are enough to tell which root element the stored document has.
    EXPECT_EQ(tool(path, "select Name, PhysicalName, substr(Definition, 1, 18) from GDB_Items where rowid > 1;"),
        "Workspace|WORKSPACE|<DEWorkspace xsi:t\nDEFAULT|DEFAULT|<GPHistoricalMarke\n");
    EXPECT_EQ(tool(path, "select count(*) from GDB_ItemRelationships;"), "0\n");
    EXPECT_EQ(tool(path, "PRAGMA application_id;"), "1449490529\n");
    EXPECT_EQ(tool(path, "PRAGMA integrity_check;"), "ok\n");
}

TEST_F(Catalog_file, a_failing_create_leaves_the_file_as_it_was)
{
    database->close();
    const fs::path other = scratch_path("half.geodatabase");
    // The table is already there with a foreign column, so creating the registry's own GDB_Version
    // in this file must fail.
    tool(other, "create table GDB_Version (x);");
    // Four registry tables go in before GDB_Version refuses.
    EXPECT_ANY_THROW(Gdb::Database::create(other.string(), static_cast<Gdb::Create_mode>(7)));
    // Only the table made by the tool is listed, so the registry tables added before the failure
    // were taken back out.
    EXPECT_EQ(tool(other, "select group_concat(name) from sqlite_master;"), "GDB_Version\n");
}

TEST_F(Catalog_file, items_are_stored_under_catalog_names_and_found_in_any_case)
{
    EXPECT_EQ(query("select GeoDatabaseType()"), "VexaGeoDatabase");
    // A new file lists its root folder only.
    const auto items = catalog->get_items();
    // GDB_Items already has three rows, but the workspace and the default marker are not listed.
    // Code 8 is the root folder, whose name is empty.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].type, 8);
    EXPECT_EQ(items[0].name, "");

    // The number in an item key is its type code: 2 for a table, 9 for a historical marker, and
    // further down 6 for a relationship class and 8 for the root folder.
    catalog->insert_item({ 2, "My Table" }, feature_class("My Table"), nullptr);
    catalog->insert_item({ 9, "a.b" }, marker("a.b"), nullptr);
    // A table's Name is qualified with "main." and quoted here because of the blank, PhysicalName
    // is the same in upper case, and Path keeps the plain name. The new row is 4 since a new file
    // uses 1 to 3.
    EXPECT_EQ(query("select Name || '|' || PhysicalName || '|' || Path from GDB_Items where rowid = 4"),
        "main.\"My Table\"|MAIN.\"MY TABLE\"|\\My Table");
    // The dot in a marker's name is neither quoted nor taken as a schema separator.
    EXPECT_EQ(query("select Name || '|' || PhysicalName from GDB_Items where rowid = 5"), "a.b|A.B");
    // The dataset id is the row's ObjectID.
    EXPECT_NE(query("select instr(Definition, '<DSID>4</DSID>') from GDB_Items where rowid = 4"), "0");
    // Two inserts on top of the 3 of a new file.
    EXPECT_EQ(query("select last_modified_count from gdb_tables_last_modified where table_name = 'GDB_Items'"), "5");

    EXPECT_TRUE(catalog->item_exists({ 2, "my table" }));
    const Gdb::Catalog_table_info record = catalog->get_item({ 2, "MY TABLE" });
    EXPECT_EQ(record.item_type(), 2);
    EXPECT_EQ(record.object_id(), 4);
    Gdb::Table_definition read;
    // The definition comes back with the plain name, not the qualified one of the row, and with
    // the row's id as its dataset id.
    catalog->get_item({ 2, "my table" }).read_definition(read);
    EXPECT_EQ(read.name(), "My Table");
    EXPECT_EQ(read.dsid(), 4);
    EXPECT_EQ(catalog->get_item_names({ 2, {} }), (std::vector<std::string> { "My Table" }));

    // One item of a type per name, whatever its letter case; nothing of the
    // refused insert stays.
    EXPECT_ANY_THROW(catalog->insert_item({ 9, "A.B" }, marker("A.B"), nullptr));
    EXPECT_EQ(query("select count(*) from GDB_Items"), "5");
    EXPECT_EQ(query("select last_modified_count from gdb_tables_last_modified where table_name = 'GDB_Items'"), "5");

    // A case-only rename stores the new spelling.
    Gdb::Table_definition renamed = read;
    renamed.set_name("MY TABLE");
    // Both spellings share one upper-case PhysicalName, so the rule of one item per name must not
    // count the row being renamed as a duplicate of itself.
    catalog->update_item({ 2, "My Table" }, renamed);
    EXPECT_EQ(query("select Name || '|' || Path from GDB_Items where rowid = 4"), "main.\"MY TABLE\"|\\MY TABLE");

    // A plain SQLite table outside the catalog still describes itself.
    database->connection().execute("create table loose (id integer primary key, label text)");
    const Gdb::Catalog_table_info loose = catalog->get_item({ 2, "loose" });
    // An object id of -1 marks a table without a GDB_Items row; its two fields are read from the
    // SQLite columns id and label.
    EXPECT_EQ(loose.object_id(), -1);
    EXPECT_EQ(loose.fields().size(), 2u);
    // Caught by hand instead of with EXPECT_THROW, because the code and the message are checked
    // too. The message is the name as it was asked for.
    try {
        catalog->get_item({ 6, "Missing" });
        FAIL() << "a missing item was found";
    } catch (const Gdb::Item_not_found_exception& error) {
        EXPECT_EQ(error.code(), 3010);
        EXPECT_EQ(error.message(), "Missing");
    }
}

TEST_F(Catalog_file, dataset_ids_past_32_bits_are_written_whole)
{
    // sqlite_sequence holds the last id given out, so the next row gets 4294967301, which is 2^32
    // + 5. An id cut to 32 bits would be written as 5 and fail both checks below.
    database->connection().execute("update sqlite_sequence set seq = 4294967300 where name = 'GDB_Items'");
    catalog->insert_item({ 2, "Big" }, feature_class("Big"), nullptr);
    EXPECT_NE(query("select instr(Definition, '<DSID>4294967301</DSID>') from GDB_Items where Name = 'main.Big'"), "0");
    Gdb::Table_definition read;
    catalog->get_item({ 2, "big" }).read_definition(read);
    EXPECT_EQ(read.dsid(), 4294967301);
}

TEST_F(Catalog_file, relationships_are_followed_and_deleted_with_their_items)
{
    catalog->insert_item({ 2, "Parcels" }, feature_class("Parcels"), nullptr);
    // The class relates Parcels to itself, so one table is enough to serve as both origin and
    // destination.
    Gdb::Relationship_class_definition owns;
    owns.set_name("Owns");
    owns.set_origin_class_name("Parcels");
    owns.set_destination_class_name("Parcels");
    catalog->insert_item({ 6, "Owns" }, owns, nullptr);
    // The first argument is the relationship's type code, followed by origin and destination. The
    // folder holds the table (3) and the table takes part in the class (1); the second call names
    // both items in another letter case.
    catalog->add_relationship(3, { 8, "" }, { 2, "Parcels" });
    catalog->add_relationship(1, { 2, "parcels" }, { 6, "OWNS" });
    // The counter starts at 1 in a new file, and two relationships bring it to 3.
    EXPECT_EQ(query("select last_modified_count from gdb_tables_last_modified where table_name = "
                    "'GDB_ItemRelationships'"),
        "3");
    EXPECT_TRUE(catalog->relationship_exists(1, { 2, "Parcels" }, { 6, "Owns" }));
    // The same two items under another type code do not match: the type is part of the look-up.
    EXPECT_FALSE(catalog->relationship_exists(3, { 2, "Parcels" }, { 6, "Owns" }));
    // Destinations are the items that Parcels points to, origins those that point to it. The class
    // shows up in the first list alone and the root folder in the second alone, which fixes the
    // direction.
    const auto destinations = catalog->get_destination_items({ 2, "Parcels" });
    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_EQ(destinations[0].type, 6);
    EXPECT_EQ(destinations[0].name, "Owns");
    EXPECT_EQ(destinations[0].relationship, 1);
    const auto origins = catalog->get_origin_items({ 2, "Parcels" });
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0].type, 8);
    EXPECT_EQ(origins[0].relationship, 3);

    int edited = 0;
    catalog->edit_related_relationship_classes({ 2, "Parcels" }, [&](Gdb::Relationship_class_definition& found) {
        ++edited;
        EXPECT_EQ(found.name(), "Owns");
        return false;
    });
    // The class is visited once although Parcels stands at both of its ends.
    EXPECT_EQ(edited, 1);

    // A relationship to a missing item is refused whole.
    EXPECT_ANY_THROW(catalog->add_relationship(1, { 2, "Parcels" }, { 6, "Missing" }));
    // The origin exists, so a row could have been half prepared; the count stays at the two added
    // before.
    EXPECT_EQ(query("select count(*) from GDB_ItemRelationships"), "2");

    // The related class goes with the table, and no relationship row is
    // left pointing at either.
    catalog->delete_item({ 2, "PARCELS" });
    EXPECT_FALSE(catalog->item_exists({ 6, "Owns" }));
    // Back to the three rows of a new file: the table and its class are both gone.
    EXPECT_EQ(query("select count(*) from GDB_Items"), "3");
    EXPECT_EQ(query("select count(*) from GDB_ItemRelationships"), "0");
    // Deleting an item a second time is an error and does not pass silently.
    EXPECT_THROW(catalog->delete_item({ 2, "Parcels" }), Gdb::Item_not_found_exception);

    catalog->insert_item({ 2, "A" }, feature_class("A"), nullptr);
    catalog->insert_item({ 2, "B" }, feature_class("B"), nullptr);
    // Two relationships of different types join the same pair. delete_relationships takes no type
    // code and must remove both, with the names given in lower case.
    catalog->add_relationship(1, { 2, "A" }, { 2, "B" });
    catalog->add_relationship(3, { 2, "A" }, { 2, "B" });
    catalog->delete_relationships({ 2, "a" }, { 2, "b" });
    EXPECT_EQ(query("select count(*) from GDB_ItemRelationships"), "0");
}

TEST_F(Catalog_file, domain_look_ups_find_both_kinds_and_damaged_rows_are_skipped)
{
    // The rows are written with plain SQL, past the catalog, because insert_item would not be a
    // way to store a type that is no UUID.
    database->connection().execute(
        "insert into GDB_Items (UUID, Type, Name, PhysicalName, Definition) values "
        "('{11111111-1111-4111-8111-111111111111}', '{C29DA988-8C3E-45F7-8B5C-18E51EE7BEB4}', 'Heights', 'HEIGHTS', "
        "'<GPRangeDomain2/>'), "
        "('{22222222-2222-4222-8222-222222222222}', '{8C368B12-A12E-4C7E-9638-C9C64E69E98F}', 'Kinds', 'KINDS', "
        "'<GPCodedValueDomain2/>'), "
        "('{33333333-3333-4333-8333-333333333333}', 'not a uuid', 'Broken', 'BROKEN', '<x/>')");
    // Code 3 asks for a domain of either kind; the record found says which one it is, 4 for the
    // range domain and 5 for the coded value domain.
    EXPECT_EQ(catalog->get_item({ 3, "heights" }).item_type(), 4);
    EXPECT_EQ(catalog->get_item({ 3, "KINDS" }).item_type(), 5);
    const auto items = catalog->get_items();
    // The three are the root folder, Heights and Kinds. The row with the unreadable type is passed
    // over and does not make the whole listing fail.
    EXPECT_EQ(items.size(), 3u);
    for (const auto& item : items)
        EXPECT_NE(item.name, "Broken");
    database->connection().execute("update GDB_Items set Type = 'not a uuid' where Name = 'Kinds'");
    // Once its type is unreadable, an item that was found before counts as not found; no parsing
    // error comes out.
    EXPECT_THROW(catalog->get_item({ 3, "Kinds" }), Gdb::Item_not_found_exception);
}

TEST_F(Catalog_file, damaged_documents_open_and_read_as_bad_xml)
{
    const std::string huge = "<Foreign>" + std::string(10 * 1024 * 1024, 'x') + "</Foreign>";
    // Three kinds of damage: a document cut off in the middle, a well-formed one with the wrong
    // root element, and a foreign one with 10,485,760 characters of text.
    for (const std::string& document :
        { std::string("<DEWorkspace xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><CatalogPath>"),
            std::string("<NotAWorkspace/>"), huge }) {
        auto update = database->prepare_sql("update GDB_Items set Definition = ? where Name = 'Workspace'");
        // Bound as a parameter, since the first document contains single quotes that would end an
        // SQL literal.
        update->bind_string(1, document);
        update->execute();
        // SQLite does not close a connection outright while a prepared statement on it is still
        // alive, so the statement is released first.
        update.reset();
        database->close();
        // Opening must succeed in spite of the damage. The document is found bad when owner_name
        // needs it, and that call is the one that throws.
        database = Gdb::Database::open(path.string());
        try {
            database->owner_name();
            FAIL() << "a damaged workspace document was read";
        } catch (const Gdb::Bad_xml_exception& error) {
            EXPECT_EQ(error.code(), 3003);
        }
    }
}

TEST_F(Catalog_file, opening_raises_old_releases_and_needs_the_workspace)
{
    const Gdb::Table_definition parcels = feature_class("Parcels", true);
    // The order matters: the table must exist before change tracking is installed on it, and the
    // catalog item is added last.
    database->create_table_schema(parcels);
    Gdb::install_change_tracking(database->schema_access(), parcels);
    catalog->insert_item({ 2, "Parcels" }, parcels, nullptr);
    // Keeps the trigger text of the current release, to compare with what the file holds after it
    // was set back and raised again.
    const std::string current_trigger = query("select sql from sqlite_master where name = 'Parcels_evw_update'");
    database->close();
    database.reset();

    tool(path, data_file("release_103001.sql"));
    // An ASSERT, because the checks below mean nothing unless the script really set the file back
    // to the old release.
    ASSERT_EQ(tool(path, "select release from gdb_version;"), "103001\n");
    database = Gdb::Database::open(path.string());
    EXPECT_EQ(query("select release from gdb_version"), "103003");
    // Raising the release must also leave the edit view's trigger exactly as a newly made file has
    // it, not just change the number.
    EXPECT_EQ(query("select sql from sqlite_master where name = 'Parcels_evw_update'"), current_trigger);
    database->close();
    database.reset();

    tool(path, "update gdb_version set release = 103002;");
    database = Gdb::Database::open(path.string());
    // Release 103002 opens with its number untouched, unlike 103001 above.
    EXPECT_EQ(query("select release from gdb_version"), "103002");
    database->close();
    database.reset();

    // An absent workspace row is treated more strictly than a damaged document: here opening
    // itself fails.
    tool(path, "delete from GDB_Items where Name = 'Workspace';");
    try {
        Gdb::Database::open(path.string());
        FAIL() << "a file without its workspace opened";
    } catch (const Gdb::Item_not_found_exception& error) {
        EXPECT_EQ(error.code(), 3010);
        EXPECT_EQ(error.message(), "Workspace");
    }
}

TEST_F(Catalog_file, the_owner_name_follows_the_workspace_and_row_id_bases_only_rise)
{
    EXPECT_EQ(database->owner_name(), "Vexa_Anonymous");
    struct Case
    {
        std::string user;
        std::string realm;
        std::string owner;
    };
    // The owner is the user, with "@" and the realm added if there is one. A realm without a user
    // is not enough and gives the anonymous owner.
    for (const Case& c : { Case { "alice", "", "alice" }, Case { "alice", "field", "alice@field" },
             Case { "", "field", "Vexa_Anonymous" } }) {
        Gdb::Workspace_definition workspace;
        workspace.set_user(c.user);
        workspace.set_realm(c.realm);
        EXPECT_EQ(Gdb::Database::owner_name_of(workspace), c.owner);
    }
    database->set_user("bob");
    database->set_realm("north");
    EXPECT_EQ(database->owner_name(), "bob@north");
    database->close();
    // Opened anew, so the name must come from the file and not from the object that set it.
    database = Gdb::Database::open(path.string());
    EXPECT_EQ(database->owner_name(), "bob@north");

    database->create_table_schema(feature_class("Lots"));
    const std::string base = "select base_id from GDB_RowIDGenerators g join GDB_TableRegistry t on "
                             "g.registration_id = t.registration_id where t.table_name = 'Lots'";
    // The base is the next id to give out: raising it past 41 makes it 42.
    database->raise_row_id_base("LOTS", 41);
    EXPECT_EQ(query(base), "42");
    // Id 5 alone would ask for a base of 6. The higher base stays, or ids from 6 to 41 could be
    // given out a second time.
    database->raise_row_id_base("lots", 5);
    EXPECT_EQ(query(base), "42");
}

TEST_F(Catalog_file, tables_made_whole_are_catalogued_grow_their_extent_and_take_the_new_owner)
{
    Gdb::Table_definition lots = feature_class("Lots");
    // In contrast to create_table_schema, this one call also adds the catalog item and its
    // relationship to the root folder, which the next lines check.
    const auto table = Gdb::create_table(database, lots);
    EXPECT_EQ(database->table_names(), (std::vector<std::string> { "Lots" }));
    EXPECT_TRUE(catalog->relationship_exists(3, { 8, "" }, { 2, "lots" }));
    EXPECT_EQ(table->user_name(), "Vexa_Anonymous");
    // A table open before the change stamps the new owner.
    database->set_user("carol");
    EXPECT_EQ(table->user_name(), "carol");

    // Shows one z bound and one m bound, enough to see that the two are handled apart.
    const std::string bounds = "select minx || ' ' || miny || ' ' || maxx || ' ' || maxy || ' ' || quote(minz) || ' ' "
                               "|| quote(maxm) from GDB_Layers where table_name = 'Lots'";
    database->expand_layer_extent("LOTS", Geo::Envelope());
    // An empty envelope changes nothing. The bounds stay inverted, with minima above maxima, so
    // the first real envelope replaces them all: the smaller of 9.999e+35 and 1 is 1.
    EXPECT_EQ(query(bounds), "9.999e+35 9.999e+35 -9.999e+35 -9.999e+35 NULL NULL");
    database->expand_layer_extent("lots", Geo::Envelope(1, 2, 3, 4));
    EXPECT_EQ(query(bounds), "1.0 2.0 3.0 4.0 NULL NULL");
    // A NULL z bound takes the first z values; no m leaves m alone.
    Geo::Envelope with_z(2, 3, 5, 6);
    with_z.add_attribute(Geo::Semantics::z);
    with_z.set_interval(Geo::Semantics::z, 0, 7, 8);
    database->expand_layer_extent("Lots", with_z);
    // The union of (1, 2, 3, 4) and (2, 3, 5, 6) keeps the minima 1 and 2 and takes the maxima 5
    // and 6.
    EXPECT_EQ(query(bounds), "1.0 2.0 5.0 6.0 7.0 NULL");
    // This envelope lies inside the stored one and has no z, so neither the bounds nor the z value
    // may shrink or be cleared.
    database->expand_layer_extent("Lots", Geo::Envelope(2, 3, 4, 5));
    EXPECT_EQ(query(bounds), "1.0 2.0 5.0 6.0 7.0 NULL");
}

} // namespace Catalog_dataset_test
