// Inserting, updating and deleting rows: ids, GlobalIDs, editor tracking,
// type rules, geometry checks, change-tracked tables and their pacing.

#include "Tables_fixture.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"

namespace Table_editing_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;
using namespace geodatabase_test;

using Editing = Tables_fixture;

// Passes when the action throws a Kind with exactly this code and message. ADD_FAILURE records the
// failure without throwing, so the handler does not see it, and an exception of another type
// leaves the function and fails the test in the framework.
template <typename Kind>
void expect_failure(const std::function<void()>& action, int code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "no exception, expected code " << code;
    } catch (const Kind& caught) {
        EXPECT_EQ(caught.code(), code);
        EXPECT_EQ(caught.message(), message);
    }
}

TEST_F(Editing, an_empty_insert_gets_id_globalid_and_editor_tracking)
{
    create(parcels(true));
    database->set_user("alice");
    auto table = open("Parcels");
    const std::int64_t id = table->insert_row({});
    EXPECT_EQ(id, 1);
    const std::string global_id = query("select GlobalID from Parcels");
    // 32 hexadecimal digits, four hyphens and two braces make 38 characters.
    EXPECT_EQ(global_id.size(), 38u);
    EXPECT_EQ(global_id.front(), '{');
    EXPECT_EQ(query("select Creator || ' ' || Editor from Parcels"), "alice alice");
    // The connection's transaction time: the manual clock outside a
    // transaction.
    const double julian = *clock.now / 86400000.0 + 2440587.5;
    // The tolerance of 1e-8 day is 0.864 ms, so a stamp that is off by a whole millisecond fails.
    EXPECT_NEAR(std::stod(query("select CreatedAt from Parcels")), julian, 1e-8);
    // On insert both stamps have to come from one reading of the time, or they could differ
    // slightly.
    EXPECT_EQ(query("select EditedAt = CreatedAt from Parcels"), "1");
    // The generator moved past the id.
    EXPECT_EQ(query("select base_id from GDB_RowIDGenerators where registration_id in (select registration_id from "
                    "GDB_TableRegistry where table_name not like 'GDB_%')"),
        "2");
}

// By default a caller's Creator is replaced by the connection's user. With the second argument set
// it is stored as given, and the table does not fill in the edit time either, which therefore
// stays NULL.
TEST_F(Editing, system_values_from_callers_are_dropped_unless_asked_for)
{
    create(parcels(true));
    database->set_user("alice");
    auto table = open("Parcels");
    table->insert_row({ { "Creator", Gdb::Row_value("mallory") } });
    EXPECT_EQ(query("select Creator from Parcels"), "alice");
    const std::int64_t id = table->insert_row({ { "Creator", Gdb::Row_value("service") } }, true);
    EXPECT_EQ(query("select ifnull(Creator, 'NULL') || ' ' || ifnull(EditedAt, 'NULL') from Parcels where OBJECTID = "
                  + std::to_string(id)),
        "service NULL");
}

TEST_F(Editing, values_are_written_by_field_type)
{
    create(parcels(false));
    auto table = open("Parcels");
    Gdb::Guid guid {};
    // The first byte of the array is printed first, so the text starts with AB.
    guid[0] = 0xAB;
    // An object id given by the caller is used and returned instead of one from the generator.
    const std::int64_t id = table->insert_row({ { "OBJECTID", Gdb::Row_value(std::int64_t { 41 }) },
        { "GlobalID", Gdb::Row_value(guid) }, { "Notes", Gdb::Row_value("<a/>") }, { "AREA", Gdb::Row_value(2.5) } });
    EXPECT_EQ(id, 41);
    EXPECT_EQ(query("select GlobalID || ' ' || Notes || ' ' || AREA from Parcels"),
        "{AB000000-0000-0000-0000-000000000000} <a/> 2.5");

    struct Case
    {
        const char* field;
        Gdb::Row_value value;
        int code;
        std::string message;
    };
    // An explicit null for NAME is refused on insert, although an empty insert may leave the field
    // out and an update may set it to null. The message for an unknown field is a fixed sentence
    // here, whereas an update reports the field's name.
    const Case cases[] = {
        { "AREA", Gdb::Row_value("text"), 3002, "AREA" },
        { "NAME", Gdb::Row_value(), 3002, "NAME" },
        { "Nowhere", Gdb::Row_value(1.0), 3017, "Insert values has a non-existent field." },
        // Fits the object id, but only a 64-bit integer is written there.
        { "OBJECTID", Gdb::Row_value(std::int32_t { 5 }), 1020, "" },
    };
    for (const Case& c : cases) {
        try {
            table->insert_row({ { c.field, c.value } });
            ADD_FAILURE() << c.field;
        } catch (const Common::Exception& caught) {
            // The codes belong to different exception classes, so the common base is caught and
            // code and message are compared.
            EXPECT_EQ(caught.code(), c.code) << c.field;
            EXPECT_EQ(caught.message(), c.message) << c.field;
        }
    }
    // The row with id 41 is still alone: none of the refused inserts left anything behind.
    EXPECT_EQ(table->row_count(), 1);
}

// Each shape passes the checks before the one it is meant to fail. Wells holds points with Z and
// without M: the first shape lacks Z, the second has Z but also an M, and the third has the right
// dimensions but the wrong type.
TEST_F(Editing, geometry_checks_run_in_order)
{
    Gdb::Table_definition wells;
    wells.set_name("Wells");
    wells.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    auto z_field = Gdb::Field_definition::geometry("Shape", 513, 4326);
    z_field.set_has_z(true);
    wells.add_field(z_field, Gdb::Add_field_mode::fail);
    create(wells);
    Gdb::Table_definition plain;
    plain.set_name("Plain");
    plain.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    create(plain);
    auto table = open("Wells");

    struct Case
    {
        const char* wkt;
        int code;
    };
    const Case cases[] = {
        { "POINT (1 2)", 3036 },
        { "POINT ZM (1 2 3 4)", 3039 },
        { "MULTIPOINT Z ((1 2 3))", 3040 },
    };
    for (const Case& c : cases) {
        try {
            table->check_geometry(*shape(c.wkt));
            ADD_FAILURE() << c.wkt;
        } catch (const Gdb::Geodatabase_exception& caught) {
            EXPECT_EQ(caught.code(), c.code) << c.wkt;
        }
    }
    EXPECT_NO_THROW(table->check_geometry(*shape("POINT Z (1 2 3)")));
    // A table without a geometry field has nothing to check against, so the field is reported as
    // not found.
    EXPECT_THROW(open("Plain")->check_geometry(*shape("POINT (1 2)")), Gdb::Field_not_found_exception);

    auto flat = Gdb::Field_definition::geometry("Shape", 513, 4326);
    // The reverse of Wells: M is required and Z is refused.
    flat.set_has_m(true);
    Gdb::Table_definition measured;
    measured.set_name("Measured");
    measured.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    measured.add_field(flat, Gdb::Add_field_mode::fail);
    create(measured);
    auto measured_table = open("Measured");
    EXPECT_THROW(measured_table->check_geometry(*shape("POINT (1 2)")), Gdb::Shape_requires_m_exception);
    // This point has the required M, so it is the surplus Z that is refused.
    EXPECT_THROW(measured_table->check_geometry(*shape("POINT ZM (1 2 3 4)")), Gdb::Shape_no_z_exception);
    // An insert adds the M a measured field needs.
    EXPECT_NO_THROW(measured_table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (1 2)")) } }));
    // A missing Z is not filled in like a missing M. Without a default from the service the insert
    // fails.
    EXPECT_THROW(
        table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (1 2)")) } }), Gdb::Shape_requires_z_exception);
}

TEST_F(Editing, a_z_default_lets_flat_shapes_into_z_fields)
{
    Gdb::Table_definition wells;
    wells.set_name("Wells");
    wells.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    auto z_field = Gdb::Field_definition::geometry("Shape", 513, 4326);
    z_field.set_has_z(true);
    wells.add_field(z_field, Gdb::Add_field_mode::fail);
    create(wells);
    database->connection().execute("create table GDB_ServiceItems (ItemId integer, DatasetName text, ItemInfo text)");
    // The same flat point is refused by the Wells table of geometry_checks_run_in_order, which has
    // no service item. Here enableZDefaults lets the insert through.
    database->connection().execute(
        "insert into GDB_ServiceItems values (1, 'Wells', '{\"enableZDefaults\":true,\"zDefault\":12}')");
    EXPECT_EQ(open("Wells")->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (1 2)")) } }), 1);
}

TEST_F(Editing, updates_bind_by_value_type_and_skip_what_they_must)
{
    create(parcels(true));
    database->set_user("alice");
    auto table = open("Parcels");
    const std::int64_t id = table->insert_row(
        { { "NAME", Gdb::Row_value("old") }, { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 1,1 1,1 0,0 0))")) } });
    *clock.now += 60'000;
    // One update mixes three cases: null is accepted and stored, a number is bound as given, and
    // the caller's Creator is dropped without an error, so "alice" stays.
    table->update_row(id,
        { { "NAME", Gdb::Row_value() }, { "AREA", Gdb::Row_value(7.0) }, { "Creator", Gdb::Row_value("mallory") } });
    EXPECT_EQ(query("select ifnull(NAME, 'NULL') || ' ' || AREA || ' ' || Creator || ' ' || Editor from Parcels"),
        "NULL 7.0 alice alice");
    // The clock moved on by 60 seconds before the update, so an edit time that was not renewed
    // would still equal the creation time.
    EXPECT_EQ(query("select EditedAt > CreatedAt from Parcels"), "1");

    expect_failure<Gdb::Field_not_found_exception>(
        [&] {
            table->update_row(id, { { "Nowhere", Gdb::Row_value(1.0) } });
        },
        3017, "Nowhere");
    expect_failure<Gdb::Data_type_mismatch_exception>(
        [&] {
            table->update_row(id, { { "AREA", Gdb::Row_value("x") } });
        },
        3002, "AREA");

    // The extent grows with an updated shape.
    table->update_row(id, { { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 9,9 9,9 0,0 0))")) } });
    // The insert had set the upper x bound to 1, and the larger shape raises it to 9.
    EXPECT_EQ(query("select maxx from GDB_Layers where table_name not like 'GDB_%'"), "9.0");
}

// The service item restricts two things differently. Shapes may be inserted but not changed, while
// AREA is not editable and is ignored both on insert and on update. Neither raises an error.
TEST_F(Editing, geometry_updates_can_be_switched_off_by_the_service)
{
    create(parcels(false));
    database->connection().execute("create table GDB_ServiceItems (ItemId integer, DatasetName text, ItemInfo text)");
    database->connection().execute(
        "insert into GDB_ServiceItems values (1, 'Parcels', '{\"allowGeometryUpdates\":false,"
        "\"fields\":[{\"name\":\"AREA\",\"editable\":false}]}')");
    auto table = open("Parcels");
    const std::int64_t id = table->insert_row({ { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 1,1 1,1 0,0 0))")) },
        { "AREA", Gdb::Row_value(1.0) }, { "NAME", Gdb::Row_value("a") } });
    // The 1.0 given for AREA was dropped and the rest of the row stored.
    EXPECT_EQ(query("select ifnull(AREA, 'NULL') from Parcels"), "NULL");
    // Keeping the stored bytes as hexadecimal text lets the later comparison notice any rewriting
    // of the shape, even one that draws the same polygon.
    const std::string stored = query("select hex(Shape) from Parcels");
    table->update_row(id,
        { { "Shape", Gdb::Row_value(shape("POLYGON ((0 0,0 5,5 5,5 0,0 0))")) }, { "AREA", Gdb::Row_value(3.0) },
            { "NAME", Gdb::Row_value("b") } });
    EXPECT_EQ(query("select hex(Shape)"
                    " from Parcels"),
        stored);
    // The other fields of the same update still take effect: NAME changes although the shape and
    // AREA are skipped.
    EXPECT_EQ(query("select NAME || ' ' || ifnull(AREA, 'NULL') from Parcels"), "b NULL");
}

TEST_F(Editing, deletes)
{
    create(parcels(false));
    auto table = open("Parcels");
    for (int i = 0; i < 3; ++i)
        table->insert_row({});
    // An empty list of ids is an error, whereas an unknown id among known ones, such as 99 below,
    // is passed over silently.
    expect_failure<Gdb::No_rows_affected_exception>([&] { table->delete_rows({}); }, 3042, "");
    table->delete_rows({ 1, 3, 99 });
    EXPECT_EQ(rows("select OBJECTID from Parcels"), std::vector<std::string>({ "2" }));

    Gdb::Table_definition locked = parcels(false);
    locked.set_name("Locked");
    // The flag is part of the definition and has to be set before the table is created. The
    // exception's message is the name of the table.
    locked.set_editable(false);
    create(locked);
    expect_failure<Gdb::Table_not_editable_exception>([&] { open("Locked")->delete_rows({ 1 }); }, 3016, "Locked");
}

TEST_F(Editing, change_tracked_tables_are_edited_through_their_view)
{
    create(parcels(true, true));
    database->set_user("alice");
    auto table = open("Parcels");
    const std::int64_t id = table->insert_row({ { "NAME", Gdb::Row_value("first") } });
    EXPECT_EQ(id, 1);
    // Counts the rows that are current, not the stored versions. After the delete below it returns
    // 0 while the base table still holds two.
    EXPECT_EQ(table->row_count(), 1);
    *clock.now += 1000;
    // The clock has advanced by a second, so the two versions get different gdb_from_date values
    // and the query can order them.
    table->update_row(id, { { "NAME", Gdb::Row_value("second") } });
    // Two versions, one current, the GlobalID kept.
    EXPECT_EQ(rows("select NAME from Parcels order by gdb_from_date"), std::vector<std::string>({ "first", "second" }));
    EXPECT_EQ(query("select NAME from Parcels_evw"), "second");
    EXPECT_EQ(query("select count(distinct GlobalID) from Parcels"), "1");
    // A search with an empty filter has to return the current version alone, so the second call of
    // next_row finds nothing.
    Gdb::Query_filter filter;
    auto cursor = table->search(filter);
    ASSERT_TRUE(cursor->next_row());
    EXPECT_EQ(cursor->get_object_id(), id);
    EXPECT_FALSE(cursor->next_row());

    *clock.now += 1000;
    table->delete_rows({ id });
    EXPECT_EQ(table->row_count(), 0);
    // Deleting adds and removes no version. Both stay in the base table as history.
    EXPECT_EQ(query("select count(*) from Parcels"), "2");
    // The id of a deleted row is not handed out again, because its versions still carry it.
    EXPECT_EQ(table->insert_row({}), 2);
}

TEST_F(Editing, a_local_replica_hands_out_negative_ids)
{
    create(parcels(false, true));
    // The replica flag is set and the dataset is listed in the catalog before the table is opened.
    catalog->local_replica = true;
    catalog->datasets.insert("Parcels");
    auto table = open("Parcels");
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(table->insert_row({}));
    // Ids start at -10 and count downwards. The generator keeps the next number without its sign,
    // so after -12 it holds 13.
    EXPECT_EQ(ids, (std::vector<std::int64_t> { -10, -11, -12 }));
    EXPECT_EQ(query("select base_id from GDB_RowIDGenerators where registration_id in (select registration_id from "
                    "GDB_TableRegistry where table_name not like 'GDB_%')"),
        "13");

    // Ids the service gave rows made here replace them in updates.
    table->id_replacements()[-11] = -11; // kept as is: the row has not been synced
    // The replacement maps the id to itself, so the update must still reach the row under its
    // negative id.
    table->update_row(-11, { { "NAME", Gdb::Row_value("x") } });
    EXPECT_EQ(query("select NAME from Parcels_evw where OBJECTID = -11"), "x");
}

TEST_F(Editing, edits_wait_until_the_clock_leaves_the_last_sync_moment)
{
    create(parcels(false, true));
    auto table = open("Parcels");
    // The last sync moment is now: 1e-6 day is 86.4 ms, nine steps of 10 ms.
    catalog->generation = *clock.now;
    table->insert_row({});
    // Eight sleeps cover 80 ms, which is still within 86.4 ms of the sync moment, and the ninth
    // reaches 90 ms.
    EXPECT_EQ(sleeps, std::vector<std::int64_t>(9, 10));

    // A clock that stands still never ends the wait by itself: the wait is
    // bounded and still sleeps between looks. One that goes back gets away
    // from the moment too.
    sleeps.clear();
    // The earlier waits moved the clock, so the sync moment is set to the present again before
    // each new case.
    catalog->generation = *clock.now;
    clock_direction = 0;
    table->insert_row({});
    // After 100 sleeps the insert goes ahead although the clock still shows the sync moment.
    EXPECT_EQ(sleeps.size(), 100u);
    sleeps.clear();
    catalog->generation = *clock.now;
    clock_direction = -1;
    table->insert_row({});
    // The distance counts in both directions, so 90 ms before the moment ends the wait just as 90
    // ms after it does.
    EXPECT_EQ(sleeps.size(), 9u);

    // The service's own edits are not paced.
    sleeps.clear();
    catalog->generation = *clock.now;
    // The clock stands exactly at the sync moment, so without this mode the insert would have to
    // wait.
    table->set_service_edit_mode(true);
    table->insert_row({});
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(Editing, an_insert_without_id_fails_with_oid_not_assigned)
{
    // A view whose trigger swallows the row: SQLite reports no new row id.
    Gdb::Table_definition plain;
    plain.set_name("Plain");
    plain.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 10), Gdb::Add_field_mode::fail);
    create(plain);
    database->connection().execute("create table Sink (NAME text)");
    // The table is swapped for a view of the same name behind the library's back. Its registration
    // stays, so it can still be opened as Plain, while inserts reach the trigger, which stores
    // nothing.
    database->connection().execute("drop table Plain");
    database->connection().execute("create view Plain as select NAME from Sink");
    database->connection().execute("create trigger Plain_insert instead of insert on Plain begin select 1; end");
    // A fresh connection: no row inserted on it yet, with the same items.
    auto items = std::make_unique<Memory_catalog>(*catalog);
    // SQLite remembers the last inserted row id per connection, and the setup has used this one. A
    // new connection starts at 0, which is how the insert can tell that no id was assigned.
    database->close();
    database = Gdb::Database::open(path.string());
    attach(std::move(items));
    expect_failure<Common::Internal_error_exception>(
        [&] {
            open("Plain")->insert_row({ { "NAME", Gdb::Row_value("x") } });
        },
        19, "OID not assigned");
}

} // namespace Table_editing_test
