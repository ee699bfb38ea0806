// Reading schema back from files: declared types, fields, indexes with the
// archive and SQLite-made ones hidden, spatial indexes, and the time queries
// of archived tables.

#include "geodatabase/schema/stored_schema.h"

#include "Schema_fixture.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"
#include "geodatabase/values/declared_type.h"

#include <algorithm>

namespace stored_schema_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;
using Gdb::Add_field_mode;
using Gdb::Field_definition;
using Gdb::Index_kind;
using Gdb::Table_definition;
using Gdb::Value_type;

using Stored_schema = Schema_fixture;

// Checks what is learned about a table by reading it back from the SQLite file: the value type a
// declared column type maps to, the fields and indexes reported, and when it was last written.
// Tables are built either with create_table from a Table_definition or with raw SQL, and the
// results of the read functions are then compared. read_indexes takes the field list as an
// argument, so the tests that call it read the fields first and adjust one before passing them on.
// The last test sets the fixture's clock by hand, which makes the expected times exact.
TEST(Declared_type, rules_apply_in_their_order)
{
    // Many entries hold more than one recognisable piece and so pin which rule wins. "REALDATE" is
    // a date although it contains REAL, "point_int" is a geometry although it contains INT, and
    // "GLOBALIDBLOB" is a global id, not a blob. "printtext" becomes int64 because the "int"
    // inside it beats "text". "TIMESTAMP" meets no rule and gives none, while an empty declaration
    // counts as a blob.
    const std::pair<const char*, Value_type> cases[] = { { "INTEGER", Value_type::int64 },
        { "SMALLINT", Value_type::int16 }, { "BOOLEAN", Value_type::int16 },
        { "DOUBLE PRECISION", Value_type::float64 }, { "FLOAT", Value_type::float32 }, { "REALDATE", Value_type::date },
        { "DATETIME", Value_type::date }, { "TIMESTAMP", Value_type::none }, { "", Value_type::blob },
        { "MULTIPOLYGON", Value_type::geometry }, { "GLOBALIDBLOB", Value_type::global_id },
        { "VARCHAR(20)", Value_type::string }, { "printtext", Value_type::int64 },
        { "point_int", Value_type::geometry }, { "xmltext", Value_type::xml }, { "uuidtext", Value_type::guid },
        { "int32", Value_type::int32 }, { "geometryblob", Value_type::geometry }, { "rasterblob", Value_type::raster },
        { "float32", Value_type::float32 } };
    for (const auto& [declared, type] : cases)
        EXPECT_EQ(Gdb::declared_type_to_value_type(declared), type) << declared;
}

TEST_F(Stored_schema, fields_read_back_as_the_file_declares_them)
{
    Table_definition definition;
    definition.set_name("T");
    definition.set_change_tracked(true);
    definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("GlobalID", Value_type::global_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("Name", Value_type::string, 50), Add_field_mode::fail);
    Gdb::create_table(access(), definition);
    const auto fields = Gdb::read_fields(access(), "T");
    // The three archive columns that tracking adds are left out here; read_archive_fields reports
    // them.
    ASSERT_EQ(fields.size(), 3u);
    // In a change-tracked table OBJECTID is a plain "integer not null" column and gdb_archive_oid
    // holds the primary key, so the type reads back as int64, not object_id.
    EXPECT_EQ(fields[0].type(), Value_type::int64);
    // A global id is stored as uuidtext, just like a guid, so the declaration alone can't bring
    // global_id back. The "not null" in the column text does survive.
    EXPECT_EQ(fields[1].type(), Value_type::guid);
    EXPECT_FALSE(fields[1].is_nullable());
    EXPECT_EQ(fields[2].type(), Value_type::string);
    EXPECT_EQ(fields[2].length(), 50);
    EXPECT_TRUE(fields[2].is_nullable());
    const auto archive = Gdb::read_archive_fields(access(), "T");
    ASSERT_EQ(archive.size(), 3u);
    EXPECT_EQ(archive[0].name(), "gdb_from_date");
    EXPECT_EQ(archive[0].type(), Value_type::date);
    // The order is that of the CREATE TABLE text: gdb_from_date, gdb_to_date, then
    // gdb_archive_oid.
    EXPECT_EQ(archive[2].type(), Value_type::int64);

    Table_definition plain;
    plain.set_name("P");
    plain.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    Gdb::create_table(access(), plain);
    // Without tracking OBJECTID is the integer primary key, and that is what makes it an object id
    // again.
    EXPECT_EQ(Gdb::read_fields(access(), "P")[0].type(), Value_type::object_id);
    // An unknown table gives an empty list and no exception.
    EXPECT_TRUE(Gdb::read_fields(access(), "Missing").empty());
}

TEST_F(Stored_schema, a_size_that_is_no_number_reads_as_length_zero)
{
    // Quoted type names reach the reader as written.
    database->connection().execute(
        "create table odd (a \"text(n)\", b nvarchar (255), c text, d varchar(99999999999), e [char(-)])");
    const auto fields = Gdb::read_fields(access(), "odd");
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].length(), 0);
    // The space between the type name and the parenthesis doesn't hide the size.
    EXPECT_EQ(fields[1].length(), 255);
    EXPECT_EQ(fields[2].length(), 0);
    // 99999999999 has digits only but is too large for 32 bits; it gives 0, not a truncated value.
    EXPECT_EQ(fields[3].length(), 0);
    EXPECT_EQ(fields[4].length(), 0);
}

TEST_F(Stored_schema, a_geopackage_date_column_is_a_date_without_time)
{
    database->connection().execute("create table g (d DATE, t DATETIME)");
    database->set_date_storage(Gdb::Date_storage::iso_text);
    const auto fields = Gdb::read_fields(access(), "g");
    EXPECT_EQ(fields[0].type(), Value_type::date);
    // Ten characters is the length of an ISO date such as 2020-01-31. The length marks the column
    // as one without a time, and it does so only under text storage: with Julian days the same
    // column gives 0 below.
    EXPECT_EQ(fields[0].length(), 10);
    EXPECT_EQ(fields[1].length(), 0);
    database->set_date_storage(Gdb::Date_storage::julian_day);
    EXPECT_EQ(Gdb::read_fields(access(), "g")[0].length(), 0);
}

TEST_F(Stored_schema, indexes_hide_what_change_tracking_and_sqlite_made)
{
    auto definition = parcels(true);
    definition.add_field(Field_definition("GlobalID", Value_type::global_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("CODE", Value_type::int32, 0), Add_field_mode::fail);
    definition.add_index(Index_kind::unique, "UX_CODE", { "CODE" });
    definition.add_index(Index_kind::plain, "IX_NAME", { "NAME", "CODE" });
    definition.add_index(Index_kind::spatial, "", { "Shape" });
    Gdb::create_table(access(), definition);
    // Made with raw SQL after create_table, so no gdb_to_date is appended to it as it is to
    // UX_CODE.
    database->connection().execute("create unique index OID_ONLY on Parcels (OBJECTID)");
    // The file holds (CODE, gdb_to_date); the index reads back as on CODE.
    EXPECT_EQ(query("select sql from sqlite_master where name = 'UX_CODE'"),
        "CREATE UNIQUE INDEX \"UX_CODE\" on \"Parcels\" (\"CODE\", gdb_to_date)");
    auto fields = Gdb::read_fields(access(), "Parcels");
    // The tracked table gives OBJECTID back as int64. With an object_id field put in its place,
    // the unique index on it is expected as kind 2, not as the kind 1 of UX_CODE.
    fields[0] = Field_definition("OBJECTID", Value_type::object_id, 0);
    const auto indexes = Gdb::read_indexes(access(), "Parcels", fields);
    std::vector<std::string> described;
    for (const auto& index : indexes) {
        std::string text = std::to_string(static_cast<int>(index.kind)) + " " + index.name;
        for (const auto& f : index.field_names)
            text += " " + f;
        described.push_back(text);
    }
    // Sorting keeps the test independent of the order in which indexes are read.
    std::sort(described.begin(), described.end());
    // Exactly four entries: an index that tracking or SQLite made for itself would show up as an
    // extra one. The spatial index's name is built from table and column and keeps its double
    // quotes.
    EXPECT_EQ(described,
        std::vector<std::string>({ "0 IX_NAME NAME CODE", "1 UX_CODE CODE", "2 OID_ONLY OBJECTID",
            "3 \"st_spindex__Parcels_Shape\" Shape" }));
}

TEST_F(Stored_schema, a_virtual_spatial_index_is_told_by_st_geometry_columns)
{
    database->connection().execute("create table shapes (id integer primary key, geom geometryblob)");
    database->connection().execute("insert into st_geometry_columns (f_table_name, f_geometry_column, geometry_type, "
                                   "coord_dimension, srid, spatial_index_type) values ('shapes', 'geom', 1, 2, 4326, "
                                   "'VIRTUALXY')");
    auto fields = Gdb::read_fields(access(), "shapes");
    fields[1].set_spatial_index_kind(0);
    const auto indexes = Gdb::read_indexes(access(), "shapes", fields);
    // An "integer primary key" is the row id itself and has no index of its own, so only the
    // spatial one is found.
    ASSERT_EQ(indexes.size(), 1u);
    // No index table exists to give a name, so the text in spatial_index_type serves as one.
    EXPECT_EQ(indexes[0].name, "VIRTUALXY");
    EXPECT_EQ(indexes[0].field_names, std::vector<std::string>({ "geom" }));
}

TEST_F(Stored_schema, write_times_and_changes_since_a_moment)
{
    Table_definition definition;
    definition.set_name("T");
    definition.set_change_tracked(true);
    definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("N", Value_type::int32, 0), Add_field_mode::fail);
    Gdb::create_table(access(), definition);
    Gdb::install_change_tracking(access(), definition);
    EXPECT_EQ(Gdb::table_last_write_time(access(), "T").milliseconds(), 0);
    EXPECT_EQ(Gdb::editable_view_tables(access()), std::vector<std::string>({ "T" }));

    // Each statement gets a transaction of its own, with the clock moved before it begins, so
    // every write carries its own known time.
    const auto at = [&](std::int64_t time, const char* sql) {
        *clock.now = time;
        auto transaction = database->begin_transaction();
        transaction->begin();
        database->prepare_sql(sql)->execute();
        transaction->commit();
    };
    const std::int64_t t0 = 1'600'000'000'000;
    at(t0, "insert into T_evw (N) values (1)");
    at(t0 + 1000, "insert into T_evw (N) values (2)");
    // Lies between the second insert and the third, so rows 1 and 2 existed at this moment and row
    // 3 did not.
    const Vexa_runtimecore::Common::Date_time moment(t0 + 2000);
    at(t0 + 3000, "insert into T_evw (N) values (3)");
    at(t0 + 4000, "update T_evw set N = 30 where OBJECTID = 3");
    at(t0 + 5000, "update T_evw set N = 31 where OBJECTID = 3");
    at(t0 + 6000, "delete from T_evw where OBJECTID = 2");
    // A delete counts as a write: the newest time is that of the last statement above.
    EXPECT_EQ(Gdb::table_last_write_time(access(), "T").milliseconds(), t0 + 6000);
    EXPECT_EQ(Gdb::database_last_write_time(access()).milliseconds(), t0 + 6000);
    EXPECT_TRUE(Gdb::archive_changes_exist(definition, access(), 0, moment));
    // False although row 3 was updated twice, because that row was itself inserted after the
    // moment. The update of row 1 below, a row that existed before, turns the answer to true.
    EXPECT_FALSE(Gdb::archive_changes_exist(definition, access(), 1, moment));
    EXPECT_TRUE(Gdb::archive_changes_exist(definition, access(), 2, moment));
    at(t0 + 7000, "update T_evw set N = 10 where OBJECTID = 1");
    EXPECT_TRUE(Gdb::archive_changes_exist(definition, access(), 1, moment));
    Table_definition untracked = definition;
    untracked.set_change_tracked(false);
    // The definition's flag decides: the table in the file is still tracked and still has the
    // changes found above.
    EXPECT_FALSE(Gdb::archive_changes_exist(untracked, access(), 0, moment));
}

} // namespace stored_schema_test
