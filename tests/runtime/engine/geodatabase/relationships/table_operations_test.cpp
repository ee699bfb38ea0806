/*
 * Creates, alters and drops tables in a live database and compares three views of the outcome: the
 * physical schema and rows read with plain SQL, the catalog maps reached through relationships,
 * and Table objects opened before the change. A test typically edits a local Table_definition,
 * which gathers pending field changes, and hands it to alter_table, which applies them to the
 * file, the catalog and the open table together. Where a change is refused, the error code is
 * checked first and then that the schema was left as it was.
 */
#include "Relationship_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>

namespace table_operations_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

class Table_operations : public Relationship_fixture
{
protected:
    // Ordering by cid gives the physical column order, so tests can compare whole lists or look at
    // one position. A table that does not exist yields an empty list.
    std::vector<std::string> columns(const std::string& table)
    {
        return rows("select name from pragma_table_info('" + table + "') order by cid");
    }
};

TEST_F(Table_operations, create_adds_an_object_id_and_refuses_a_spatial_index_name_in_use)
{
    Gdb::Table_definition notes;
    notes.set_name("Notes");
    // The definition has no object id field on purpose: create_table appends one named ObjectID
    // behind TEXT.
    notes.add_field(Gdb::Field_definition("TEXT", Gdb::Value_type::string, 40), Gdb::Add_field_mode::fail);
    auto table = Gdb::create_table(database, notes);
    EXPECT_EQ(columns("Notes"), (std::vector<std::string> { "TEXT", "ObjectID" }));
    EXPECT_EQ(table->insert_row({ { "TEXT", Gdb::Row_value("a") } }), 1);
    EXPECT_EQ(relationships->definitions.count("Notes"), 1u);
    // The stored definition must carry no pending changes, or a later alter would try to add
    // fields the table already has.
    EXPECT_TRUE(relationships->definitions.at("Notes").pending_field_changes().empty());

    Gdb::Table_definition features = parcels(false);
    features.add_index(Gdb::Index_kind::spatial, {}, { "Shape" });
    ASSERT_FALSE(features.spatial_index_name().empty());
    // An ordinary table takes the very name the definition reports for its spatial index, so
    // creating the index would collide with it.
    Gdb::Table_definition squatter;
    squatter.set_name(features.spatial_index_name());
    squatter.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    database->create_table_schema(squatter);
    // The exception is caught by hand so that its code can be read. Reaching ADD_FAILURE means
    // nothing was thrown.
    try {
        Gdb::create_table(database, features);
        ADD_FAILURE();
    } catch (const Gdb::Invalid_spatial_index_name_exception& error) {
        EXPECT_EQ(error.code(), 3055);
    }
    // The refusal leaves neither a physical table nor a catalog entry, although the clash concerns
    // just the index.
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Parcels"));
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
}

TEST_F(Table_operations, a_renamed_open_table_keeps_working_under_its_new_name)
{
    Gdb::Table_definition definition = parcels(false);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    // The rename and the new field go through a single alter_table call, while the Table object
    // opened under the old name stays in use.
    definition.set_name("Lots");
    definition.add_field(Gdb::Field_definition("ZONE", Gdb::Value_type::string, 8), Gdb::Add_field_mode::fail);
    Gdb::alter_table(database, definition);
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Parcels"));
    EXPECT_EQ(columns("Lots").back(), "ZONE");
    EXPECT_EQ(table->definition().name(), "Lots");
    // Opening the new name returns the same object, so there is one shared Table per open table
    // and the rename moved it to its new key.
    EXPECT_EQ(Gdb::Table::open(database, "Lots"), table);
    // Writing ZONE through the old handle shows that it works with the new field list and not with
    // the one it was opened with.
    table->insert_row({ { "NAME", Gdb::Row_value("South") }, { "ZONE", Gdb::Row_value("R1") } });
    EXPECT_EQ(table->row_count(), 2);
    EXPECT_EQ(relationships->definitions.count("Lots"), 1u);
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
}

// SQLite adds only columns that may stay empty: a GlobalID (unique, never
// null) or another field that may not be null is added by rebuilding the
// table, which keeps its rows.
TEST_F(Table_operations, fields_sqlite_cannot_add_in_place_are_added_by_a_rebuild)
{
    // The table starts without a GlobalID and holds two rows before the field is added, so the
    // rebuild has existing rows to give ids to.
    Gdb::Table_definition definition = without_global_id(parcels(false));
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    table->insert_row({ { "NAME", Gdb::Row_value("South") } });
    definition.add_field(Gdb::Field_definition("GlobalID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    Gdb::alter_table(database, definition);
    const std::vector<std::string> names = columns("Parcels");
    EXPECT_NE(std::find(names.begin(), names.end(), "GlobalID"), names.end());
    EXPECT_EQ(rows("select NAME from Parcels order by OBJECTID"), (std::vector<std::string> { "North", "South" }));
    // Counting distinct values among the non-null ones gives 2 only if both old rows received an
    // id and the two ids differ.
    EXPECT_EQ(query("select count(distinct GlobalID) from Parcels where GlobalID is not null"), "2");
    // The handle predates the rebuild, so this insert also shows that it still reaches the table
    // that took the old one's place.
    table->insert_row({ { "NAME", Gdb::Row_value("East") } });
    EXPECT_EQ(table->row_count(), 3);
}

TEST_F(Table_operations, an_alter_touches_only_the_indexes_that_differ)
{
    Gdb::Table_definition definition = parcels(false);
    definition.add_index(Gdb::Index_kind::spatial, {}, { "Shape" });
    definition.add_index(Gdb::Index_kind::plain, "NAME_IX", { "NAME" });
    auto table = Gdb::create_table(database, definition);
    table->insert_row(
        { { "NAME", Gdb::Row_value("North") }, { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 1,1 1,1 0,0 0))")) } });
    definition.set_name("Lots");
    // Z_IX is added before A_IX so that the expected order A_IX, Z_IX can come only from sorting
    // by name, not from the order of these calls.
    definition.add_index(Gdb::Index_kind::plain, "Z_IX", { "AREA" });
    definition.add_index(Gdb::Index_kind::plain, "A_IX", { "AREA" });
    Gdb::alter_table(database, definition);
    // The unchanged index is kept (its schema row is the oldest), the new
    // ones are made in name order.
    EXPECT_EQ(rows("select name from sqlite_master where type = 'index' and name like '%\\_IX' escape '\\' "
                   "order by rowid"),
        (std::vector<std::string> { "NAME_IX", "A_IX", "Z_IX" }));
    // The spatial index follows the new name and still finds the row.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like '%Parcels%'"), "0");
    // One entry for the one parcel inserted: the index kept its content under a name built from
    // Lots and Shape.
    EXPECT_EQ(query("select count(*) from st_spindex__Lots_Shape"), "1");
    Gdb::Query_filter filter("OBJECTID", "", "OBJECTID");
    // The search square starts at 0.5 and the parcel ends at 1 on both axes, so they share the
    // area from 0.5 to 1 and the row must be found.
    filter.set_spatial_filter(4, shape("POLYGON ((0.5 0.5,0.5 2,2 2,2 0.5,0.5 0.5))"),
        Vexa_runtimecore::Geometry::Spatial_reference::create(4326));
    auto found = table->search(filter);
    ASSERT_TRUE(found->next_row());
    EXPECT_EQ(found->get_object_id(), 1);
}

TEST_F(Table_operations, relationship_tables_follow_the_change_tracking_an_alter_switches)
{
    Gdb::Table_definition definition = parcels(false);
    auto parcel_table = Gdb::create_table(database, definition);
    parcel_table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    create(owners());
    open("Owners")->insert_row({ { "NAME", Gdb::Row_value("Ann") } });
    Gdb::Table_definition deeds = owners();
    deeds.set_name("Deeds");
    create(deeds);
    auto holdings = Gdb::create_relationship_class(database, many_to_many("Holdings"));
    // One-to-many classes keep their link in a key field of the destination table, so ParcelDeeds
    // has no table that could be tracked. It is the counterpart to Holdings.
    Gdb::Relationship_class_definition parcel_deeds = link("ParcelDeeds", Cardinality::one_to_many);
    parcel_deeds.set_destination_class_name("Deeds");
    Gdb::create_relationship_class(database, parcel_deeds);
    // The link is written with plain SQL and joins parcel 1 to owner 1, the first row of each
    // table.
    database->connection().execute("insert into Holdings (RID, ParcelID, OwnerID) values (1, 1, 1)");
    // Reads the links through the class object opened before the switches, so a stale definition
    // in it would show up here as a missing or failing result.
    const auto related_names = [&] {
        std::vector<std::string> names;
        auto related = holdings->query_related_rows("Parcels", { 1 }, nullptr);
        while (related->next_row())
            names.push_back(related->bound_value("NAME").get_string());
        return names;
    };

    // The order matters: the second pass switches off what the first one switched on, with the
    // same definition and the same open objects.
    for (const bool tracked : { true, false }) {
        definition.set_change_tracked(tracked);
        Gdb::alter_table(database, definition);
        SCOPED_TRACE(tracked ? "switched on" : "switched off");
        // The class with a table of its own takes the flag, its table gets
        // or loses its archive and view, and its links stay.
        EXPECT_EQ(relationships->classes.at("Holdings").is_change_tracked(), tracked);
        EXPECT_EQ(holdings->definition().is_change_tracked(), tracked);
        EXPECT_EQ(Gdb::table_or_view_exists(*database, "Holdings_evw"), tracked);
        EXPECT_EQ(query("select count(*) from Holdings where ParcelID = 1 and OwnerID = 1"), "1");
        EXPECT_EQ(related_names(), (std::vector<std::string> { "Ann" }));
        // A class without a table of its own has nothing to switch.
        EXPECT_FALSE(relationships->classes.at("ParcelDeeds").is_change_tracked());
    }
    // After the last pass tracking is off, yet the date column is still there: switching off
    // leaves the archive columns in the link table.
    EXPECT_EQ(query("select count(*) from pragma_table_info('Holdings') where name = 'gdb_from_date'"), "1");
}

// The archive columns stay as ordinary columns: their dates remain
// readable, only the current version of each row is kept, and the table
// is edited as any other.
TEST_F(Table_operations, switching_change_tracking_off_keeps_the_archive_columns_as_plain_ones)
{
    Gdb::Table_definition definition = parcels(false, true);
    auto table = Gdb::create_table(database, definition);
    const std::int64_t north = table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    const std::int64_t south = table->insert_row({ { "NAME", Gdb::Row_value("South") } });
    *clock.now += 60'000;
    // The clock has moved on by a minute, so the update closes the version "North" and opens
    // "North 2", and the delete closes "South". Of these three versions only "North 2" is current,
    // and only it should survive the switch.
    table->update_row(north, { { "NAME", Gdb::Row_value("North 2") } });
    table->delete_rows({ south });
    // Read before the alter, so that the comparison below proves the date was carried over and not
    // written anew. The open version is the one whose end date is the last second of 9999.
    const std::string from_date = query(
        "select gdb_from_date from Parcels where NAME = 'North 2' and gdb_to_date = julianday('9999-12-31 23:59:59')");

    definition.set_change_tracked(false);
    Gdb::alter_table(database, definition);
    EXPECT_EQ(rows("select name || ' ' || type from pragma_table_info('Parcels') where name like 'gdb%' order by cid"),
        (std::vector<std::string> { "gdb_from_date realdate", "gdb_to_date realdate", "gdb_archive_oid int64" }));
    EXPECT_EQ(rows("select NAME || ' ' || gdb_from_date from Parcels"),
        (std::vector<std::string> { "North 2 " + from_date }));
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Parcels_evw"));
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'GDB_CT%'"), "0");
    // While tracked, one object id can occur in several versions. With one row per object left,
    // OBJECTID can be the primary key again.
    EXPECT_EQ(query("select pk from pragma_table_info('Parcels') where name = 'OBJECTID'"), "1");
    // The columns exist in the file but the catalog does not list them as fields of the table.
    EXPECT_FALSE(relationships->definitions.at("Parcels").has_field("gdb_from_date"));
    EXPECT_FALSE(table->definition().is_change_tracked());
    const std::int64_t east = table->insert_row({ { "NAME", Gdb::Row_value("East") } });
    EXPECT_GT(east, north);
    // An update must now change the row in place: the final list has one North row, where tracking
    // would have kept "North 2" as a closed version.
    table->update_row(north, { { "NAME", Gdb::Row_value("North 3") } });
    EXPECT_EQ(rows("select NAME from Parcels order by OBJECTID"), (std::vector<std::string> { "North 3", "East" }));
}

TEST_F(Table_operations, switching_change_tracking_on_gives_a_table_without_object_ids_its_ids)
{
    // Made with plain SQL, the table has no object id column, just SQLite's own rowid. The values
    // 5 and 9 leave gaps, so renumbering from 1 would be noticed.
    database->connection().execute("create table Notes (TEXT text)");
    database->connection().execute("insert into Notes (rowid, TEXT) values (5, 'five'), (9, 'nine')");
    Gdb::Table_definition definition;
    definition.set_name("Notes");
    definition.add_field(Gdb::Field_definition("TEXT", Gdb::Value_type::string, 0), Gdb::Add_field_mode::fail);
    // Adding TEXT was recorded as a pending change although the column already exists. Clearing it
    // leaves the switch of change tracking as the one thing to alter.
    definition.clear_pending_changes();
    relationships->definitions["Notes"] = definition;
    definition.set_change_tracked(true);
    Gdb::alter_table(database, definition);
    // The rowids become the object ids: row 5 reads "5five" and row 9 reads "9nine".
    EXPECT_EQ(
        rows("select ObjectID || TEXT from Notes order by ObjectID"), (std::vector<std::string> { "5five", "9nine" }));
    // The next id must lie above the highest adopted one, or it would sooner or later meet an
    // existing row.
    EXPECT_GT(open("Notes")->insert_row({ { "TEXT", Gdb::Row_value("ten") } }), 9);
}

// SQLite leaves a column it adds empty in every row: a field that may not be
// empty is refused for a table that holds rows, before anything is written,
// whichever way the alter would go.
TEST_F(Table_operations, a_field_that_may_not_be_null_is_not_added_to_a_table_with_rows)
{
    // Crosses the way the alter would take with whether the table holds a row. The cases with a
    // row must be refused and those without must succeed.
    const struct
    {
        const char* what;
        bool switch_change_tracking;
        bool replace_field;
        bool rows;
    } cases[] = {
        { "in place", false, false, true },
        { "through a rebuild", true, false, true },
        { "replacing a field", false, true, true },
        { "in place, no rows", false, false, false },
        { "through a rebuild, no rows", true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Gdb::Table_definition definition = parcels(false);
        auto table = Gdb::create_table(database, definition);
        if (c.rows)
            table->insert_row({ { "NAME", Gdb::Row_value("North") } });
        // Snapshots of the schema texts, the column registry and the catalog definition, to be
        // compared after the refusal.
        const std::vector<std::string> schema_before
            = rows("select sql from sqlite_master where sql is not null order by name");
        const std::vector<std::string> registry_before
            = rows("select column_name from GDB_ColumnRegistry order by column_name");
        const Gdb::Table_definition stored_before = relationships->definitions.at("Parcels");

        // Removing AREA and adding it back as a required string keeps the name but makes it a new
        // field, so the same refusal applies.
        if (c.replace_field)
            definition.delete_field("AREA");
        auto zone = Gdb::Field_definition::not_nullable(c.replace_field ? "AREA" : "ZONE", Gdb::Value_type::string, 8);
        // A default value is set to show that it does not lift the refusal for a table with rows.
        zone.set_default_value(Gdb::Row_value("R1"));
        definition.add_field(zone, Gdb::Add_field_mode::fail);
        definition.set_change_tracked(c.switch_change_tracking);
        if (!c.rows) {
            Gdb::alter_table(database, definition);
            // Looking for ZONE is enough, since neither case without rows replaces AREA.
            EXPECT_EQ(query("select \"notnull\" from pragma_table_info('Parcels') where name = 'ZONE'"), "1");
        } else {
            try {
                Gdb::alter_table(database, definition);
                ADD_FAILURE() << "altered";
            } catch (const Gdb::Geodatabase_exception& error) {
                EXPECT_EQ(error.code(), 3000);
                EXPECT_EQ(error.message(),
                    std::string("Parcels.") + zone.name()
                        + " may not be null: it cannot be added to a table that has rows");
            }
            // A transaction left open would block later writes and could hide changes that were
            // never rolled back.
            EXPECT_FALSE(database->inside_transaction());
            EXPECT_EQ(rows("select sql from sqlite_master where sql is not null order by name"), schema_before);
            EXPECT_EQ(rows("select column_name from GDB_ColumnRegistry order by column_name"), registry_before);
            EXPECT_TRUE(relationships->definitions.at("Parcels") == stored_before);
            EXPECT_EQ(rows("select NAME from Parcels"), (std::vector<std::string> { "North" }));
            EXPECT_FALSE(table->definition().has_field("ZONE"));
            // Nothing was cleared: the same alter can go on once the field may be null.
            EXPECT_FALSE(definition.pending_field_changes().empty());
        }
        // Each round creates Parcels afresh, so the table has to go before the next case.
        Gdb::drop_table(database, "Parcels");
    }
}

TEST_F(Table_operations, deleting_a_relationship_key_is_refused_and_rolled_back)
{
    Gdb::Table_definition definition = parcels(false);
    Gdb::create_table(database, definition);
    create(owners());
    // The class uses NAME as its key in Parcels, which is what makes deleting that field a
    // conflict.
    auto by_name = link("ByName", Cardinality::one_to_many, "NAME");
    Gdb::create_relationship_class(database, by_name);
    definition.delete_field("NAME");
    try {
        Gdb::alter_table(database, definition);
        ADD_FAILURE();
    } catch (const Gdb::Relationship_class_key_exception& error) {
        EXPECT_EQ(error.code(), 3029);
        EXPECT_EQ(error.message(), "Parcels.NAME");
    }
    EXPECT_FALSE(database->inside_transaction());
    // NAME is still the third column, so the table was not rebuilt with its fields in another
    // order.
    EXPECT_EQ(columns("Parcels")[2], "NAME");
    EXPECT_EQ(query("select count(*) from sqlite_master where name like '%temp%'"), "0");
}

TEST_F(Table_operations, a_table_that_stays_change_tracked_loses_no_field)
{
    Gdb::Table_definition definition = parcels(false, true);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    // Tracking stays on in the definition, so this is a plain field removal on a tracked table. It
    // is refused with an error of its own and AREA stays.
    definition.delete_field("AREA");
    try {
        Gdb::alter_table(database, definition);
        ADD_FAILURE();
    } catch (const Gdb::Cannot_update_schema_if_change_tracking_exception& error) {
        EXPECT_EQ(error.code(), 3058);
    }
    EXPECT_EQ(query("select count(*) from pragma_table_info('Parcels') where name = 'AREA'"), "1");
}

TEST_F(Table_operations, drop_takes_the_attachment_table_and_relationship_classes_along)
{
    Gdb::Table_definition definition = parcels(false);
    // The flag makes create_table add the companion table Parcels__ATTACH in the same call, and
    // drop_table has to find and remove it later.
    definition.set_has_attachments(true);
    auto table = Gdb::create_table(database, definition);
    EXPECT_TRUE(Gdb::table_or_view_exists(*database, "Parcels__ATTACH"));
    create(owners());
    Gdb::create_relationship_class(database, link("ParcelOwners", Cardinality::one_to_many));
    Gdb::drop_table(database, "Parcels");
    // The handle is cut off from the database, so code still holding it can tell that its table is
    // gone.
    EXPECT_FALSE(table->database());
    // The pattern covers the table itself, the attachment table and other schema objects whose
    // names start with Parcels.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'Parcels%'"), "0");
    // ParcelOwners goes with its origin table, even though Owners was not dropped.
    EXPECT_TRUE(relationships->classes.empty());
    EXPECT_EQ(relationships->definitions.count("Parcels"), 0u);
    EXPECT_EQ(relationships->definitions.count("Parcels__ATTACH"), 0u);
    // A physical table without a catalog item is dropped too.
    database->connection().execute("create table Loose (a)");
    Gdb::drop_table(database, "Loose");
    EXPECT_FALSE(Gdb::table_or_view_exists(*database, "Loose"));
}

} // namespace table_operations_test
