// Editable views and their triggers: the texts byte for byte, the row
// versions they keep (read back with plain SQL), the row-id generators and
// the upgrade of old update triggers.

#include "geodatabase/schema/editable_view.h"

#include "Schema_fixture.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/julian_day.h"

#include <algorithm>
#include <cctype>

namespace editable_view_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;
using namespace geodatabase_test;
using Gdb::Add_field_mode;
using Gdb::Field_definition;
using Gdb::Table_definition;
using Gdb::Value_type;

// The view shows current versions only: a row is current while its end date is the last second of
// 9999.
constexpr char view_text[] = "create view \"Parcels_evw\" as select \"OBJECTID\",\"NAME\" from \"Parcels\" where "
                             "gdb_to_date = julianday('9999-12-31 23:59:59')";
// A row inserted without an id gets one from Next_RowID, while a given id is kept. The new version
// starts at the transaction time and is open-ended.
constexpr char insert_text[]
    = "create trigger \"Parcels_evw_insert\" instead of insert on \"Parcels_evw\" begin insert into \"Parcels\" "
      "(\"OBJECTID\",\"NAME\",gdb_from_date,gdb_to_date) VALUES(IFNULL(NEW.\"OBJECTID\", Next_RowID(NULL, "
      "\"Parcels\")),NEW.\"NAME\",gdb_transaction_time(),julianday('9999-12-31 23:59:59')); end;";
// Closes the current version, then writes a new one that starts where the latest closed version
// ends. In a second update within one transaction, closing would repeat the end date of the
// version closed before; "or ignore" lets such a conflict pass and "replace" then overwrites the
// open version. The margin of 0.000001 day, about 86 ms, absorbs rounding in the floating-point
// dates.
constexpr char update_text[]
    = "create trigger \"Parcels_evw_update\" instead of update on \"Parcels_evw\" begin update or ignore \"Parcels\" "
      "set gdb_to_date = gdb_transaction_time() where \"OBJECTID\" = OLD.\"OBJECTID\" and gdb_to_date between "
      "(julianday('9999-12-31 23:59:59') - 0.000001 ) and (julianday('9999-12-31 23:59:59') +  0.000001); replace "
      "into \"Parcels\" (\"OBJECTID\",\"NAME\",gdb_from_date,gdb_to_date) VALUES(OLD.\"OBJECTID\",NEW.\"NAME\","
      "(select max(gdb_to_date) from \"Parcels\" where \"OBJECTID\" = OLD.\"OBJECTID\" and gdb_to_date < "
      "julianday('9999-12-31 23:59:59')),julianday('9999-12-31 23:59:59'));end;";
// The order of the two statements matters. First go versions that began in this same transaction,
// which never were visible to others, then a version still open is closed. A row that was inserted
// earlier is thus kept as history, and one inserted in this transaction disappears.
constexpr char delete_text[]
    = "create trigger \"Parcels_evw_delete\" instead of delete on \"Parcels_evw\" begin delete from \"Parcels\" where "
      "\"OBJECTID\"= OLD.\"OBJECTID\" AND gdb_from_date between ( gdb_transaction_time() - 0.000001 ) and ( "
      "gdb_transaction_time() + 0.000001 );update \"Parcels\" set gdb_to_date = gdb_transaction_time() where "
      "\"OBJECTID\" = OLD.\"OBJECTID\" and gdb_to_date between (julianday('9999-12-31 23:59:59') - 0.000001 ) and "
      "(julianday('9999-12-31 23:59:59') +  0.000001); end;";

// One physical row of Parcels, history included, with its dates as julian days. An open version
// has the end of 9999 in "to".
struct Version
{
    std::int64_t id;
    std::string name;
    double from;
    double to;
};

class Editable_view : public Schema_fixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, as it makes the database, the clock and the registry
        // tables that the calls below work on.
        Schema_fixture::SetUp();
        definition.set_name("Parcels");
        definition.set_change_tracked(true);
        definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
        definition.add_field(Field_definition("NAME", Value_type::string, 50), Add_field_mode::fail);
        // The table comes before change tracking, whose view and triggers refer to it.
        Gdb::create_table(access(), definition);
        Gdb::install_change_tracking(access(), definition);
    }

    // Runs the statements in one transaction at the given clock time.
    void in_transaction(std::int64_t time, const std::vector<std::string>& statements)
    {
        *clock.now = time;
        // The clock is set before the transaction begins, so its statements see the same
        // transaction time. If one of them throws, commit is not reached.
        auto transaction = database->begin_transaction();
        transaction->begin();
        for (const auto& sql : statements)
            database->prepare_sql(sql)->execute();
        transaction->commit();
    }

    // Reads the table and not the view, so closed versions appear too. The order by id and start
    // date is what the tests' fixed positions rely on.
    std::vector<Version> versions()
    {
        auto select = database->prepare_sql("select OBJECTID, NAME, gdb_from_date, gdb_to_date from Parcels order by "
                                            "OBJECTID, gdb_from_date");
        std::vector<Version> result;
        while (select->next_row())
            result.push_back(
                { select->get_int64(0), select->get_string(1), select->get_double(2), select->get_double(3) });
        return result;
    }

    static double jd(std::int64_t time) { return Gdb::milliseconds_to_julian_day(time); }

    Table_definition definition;
};

// What SQLite keeps of a statement it ran: its keywords upper-cased and the
// final semicolon dropped.
std::string as_stored(std::string text)
{
    // Finds the second space, the end of the two leading keywords: in "create view " that is
    // position 11, so "create view" is upper-cased and the quoted name keeps its case.
    const auto as = text.find(' ', text.find(' ') + 1);
    for (std::size_t i = 0; i < as; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    // The trigger texts end in a semicolon and the view text does not, hence the check.
    if (text.back() == ';')
        text.pop_back();
    return text;
}

TEST_F(Editable_view, the_view_and_triggers_are_the_published_texts)
{
    // SetUp has already installed the view and triggers, so they are installed once more with the
    // trace running to catch the statements as sent.
    Sql_trace trace(database->connection());
    Gdb::install_change_tracking(access(), definition);
    const auto& texts = trace.texts();
    for (const char* text : { view_text, insert_text, update_text, delete_text })
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    const auto stored = [&](const char* name) {
        return query("select sql from sqlite_master where name = '" + std::string(name) + "'");
    };
    // What SQLite stored is checked as well as what was sent. The two differ in the keywords and
    // the final semicolon, which as_stored levels out.
    EXPECT_EQ(stored("Parcels_evw"), as_stored(view_text));
    EXPECT_EQ(stored("Parcels_evw_insert"), as_stored(insert_text));
    EXPECT_EQ(stored("Parcels_evw_update"), as_stored(update_text));
    EXPECT_EQ(stored("Parcels_evw_delete"), as_stored(delete_text));
}

TEST_F(Editable_view, a_double_quoted_name_that_is_no_column_reads_as_text)
{
    // The insert trigger hands Next_RowID the table's name this way; SQLite
    // as Debian builds it still accepts double-quoted string literals.
    EXPECT_EQ(query("select typeof(\"Parcels\")"), "text");
    // The table is still empty, so its generator hands out 1 first.
    EXPECT_EQ(query("select Next_RowID(NULL, \"Parcels\")"), "1");
}

TEST_F(Editable_view, edits_through_the_view_keep_the_row_versions)
{
    // The steps are a minute apart, far beyond the 86 ms margin in the triggers, so separate
    // transactions are never taken for one.
    const std::int64_t t1 = 1'600'000'000'000;
    const std::int64_t t2 = t1 + 60'000;
    const std::int64_t t3 = t2 + 60'000;
    const std::int64_t t4 = t3 + 60'000;
    in_transaction(t1, { "insert into Parcels_evw (NAME) values ('a')" });
    // Two updates in one transaction: one closed version, one new one.
    in_transaction(t2,
        { "update Parcels_evw set NAME = 'b' where OBJECTID = 1",
            "update Parcels_evw set NAME = 'c' where OBJECTID = 1" });
    // A row inserted and deleted in one transaction leaves nothing.
    in_transaction(t3, { "insert into Parcels_evw (NAME) values ('d')", "delete from Parcels_evw where NAME = 'd'" });
    // An explicit object id is kept.
    in_transaction(t3 + 1000, { "insert into Parcels_evw (OBJECTID, NAME) values (40, 'e')" });
    // Version "c" started at t2, not in this transaction, so the delete closes it at t4 instead of
    // removing it.
    in_transaction(t4, { "delete from Parcels_evw where OBJECTID = 1" });

    const auto read = versions();
    // The versions "a", "c" and "e" remain. "b" was overwritten in its own transaction and "d" was
    // deleted in the one that inserted it.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].id, 1);
    EXPECT_EQ(read[0].name, "a");
    EXPECT_DOUBLE_EQ(read[0].from, jd(t1));
    // "a" ends at t2, exactly where "c" starts, so the history of row 1 has neither gap nor
    // overlap.
    EXPECT_DOUBLE_EQ(read[0].to, jd(t2));
    EXPECT_EQ(read[1].id, 1);
    EXPECT_EQ(read[1].name, "c");
    EXPECT_DOUBLE_EQ(read[1].from, jd(t2));
    EXPECT_DOUBLE_EQ(read[1].to, jd(t4));
    EXPECT_EQ(read[2].id, 40);
    EXPECT_EQ(read[2].name, "e");
    EXPECT_EQ(query("select count(*) from Parcels where OBJECTID = 40 and "
                    "gdb_to_date = julianday('9999-12-31 23:59:59')"),
        "1");
    EXPECT_EQ(query("select count(*) from Parcels_evw"), "1");
    // Row 2 came from the generator and is gone without a trace.
    EXPECT_EQ(Gdb::get_row_id_base(access(), "Parcels"), 3);
}

TEST_F(Editable_view, installing_again_rebuilds_the_same_view_and_triggers)
{
    // Texts sorted by name are compared, because rebuilding may change the order in which SQLite
    // lists them.
    const auto schema = rows("select sql from sqlite_master order by name");
    Gdb::install_change_tracking(access(), definition);
    EXPECT_EQ(rows("select sql from sqlite_master order by name"), schema);
    Gdb::drop_editable_view(access(), "Parcels");
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'Parcels_evw%'"), "0");
    // Dropping a view that is already gone is harmless, whereas asking for its stored name is an
    // error.
    EXPECT_NO_THROW(Gdb::drop_editable_view(access(), "Parcels"));
    EXPECT_THROW(Gdb::editable_view_stored_name(access(), "Parcels"), Common::Internal_error_exception);
}

TEST_F(Editable_view, row_id_generators_move_forward_only)
{
    Gdb::resync_row_id_base(access(), "Parcels", "OBJECTID");
    EXPECT_EQ(Gdb::get_row_id_base(access(), "Parcels"), 1);
    // Puts the generator behind the data: the next id would be 5 while the row added below has id
    // 41. The resync must lift it to 41 + 1 = 42, and it takes the quoted table name as well.
    database->connection().execute("update GDB_RowIDGenerators set base_id = 5");
    in_transaction(1'600'000'000'000, { "insert into Parcels_evw (OBJECTID, NAME) values (41, 'x')" });
    Gdb::resync_row_id_base(access(), "\"Parcels\"", "OBJECTID");
    EXPECT_EQ(Gdb::get_row_id_base(access(), "Parcels"), 42);
    // Now the generator is ahead of the highest id, 41. The resync must leave it at 100, since
    // moving back could hand out an id that was used before.
    database->connection().execute("update GDB_RowIDGenerators set base_id = 100");
    Gdb::resync_row_id_base(access(), "Parcels", "OBJECTID");
    EXPECT_EQ(Gdb::get_row_id_base(access(), "PARCELS"), 100);
    // One step and then ten more: 100 + 1 + 10 = 111.
    Gdb::increment_row_id_base(access(), "Parcels");
    Gdb::advance_row_id_base(access(), "Parcels", 10);
    EXPECT_EQ(Gdb::get_row_id_base(access(), "Parcels"), 111);
    // Reading the base of an unknown table throws, but incrementing it passes silently.
    EXPECT_THROW(Gdb::get_row_id_base(access(), "Missing"), Common::Internal_error_exception);
    EXPECT_NO_THROW(Gdb::increment_row_id_base(access(), "Missing"));
}

TEST_F(Editable_view, old_releases_get_the_current_update_trigger)
{
    // The file is made to look like one of an older release, with an update trigger that does
    // nothing useful, so the upgrade has something to replace.
    database->connection().execute("update gdb_version set release = 103001");
    database->connection().execute("drop trigger \"Parcels_evw_update\"");
    database->connection().execute("create trigger \"Parcels_evw_update\" instead of update on \"Parcels_evw\" "
                                   "begin select 1; end");
    // The upgrade asks this callback for a table's definition. One answer is enough here, as
    // Parcels is the one table in the list with a view.
    const auto read = [&](const std::string&) { return definition; };
    EXPECT_TRUE(Gdb::upgrade_update_triggers_of_old_release(access(), { "Parcels", "NoView" }, read));
    EXPECT_EQ(query("select sql from sqlite_master where name = 'Parcels_evw_update'"), as_stored(update_text));
    EXPECT_EQ(query("select release from gdb_version"), "103003");
    // The first call raised the stored release to 103003, so a second one finds nothing to do and
    // returns false.
    EXPECT_FALSE(Gdb::upgrade_update_triggers_of_old_release(access(), { "Parcels" }, read));
}

TEST_F(Editable_view, schema_lookups)
{
    EXPECT_TRUE(Gdb::schema_object_exists(access(), "view", "\"Parcels_evw\""));
    // The existence check takes a quoted name but compares case exactly. The lookup of the view's
    // stored name ignores case and returns the spelling in the file.
    EXPECT_FALSE(Gdb::schema_object_exists(access(), "view", "parcels_evw"));
    EXPECT_EQ(Gdb::editable_view_stored_name(access(), "PARCELS"), "Parcels_evw");
    EXPECT_GT(Gdb::schema_object_rowid(access(), "table", "Parcels"), 0);
    EXPECT_THROW(Gdb::schema_object_rowid(access(), "table", "Missing"), Gdb::Item_not_found_exception);
}

} // namespace editable_view_test
