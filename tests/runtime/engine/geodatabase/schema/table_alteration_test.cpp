// Renaming, dropping, rebuilding and altering tables with their registry
// rows; each file checked afterwards by the sqlite3 tool.

#include "geodatabase/schema/table_alteration.h"

#include "Schema_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/table_schema.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include <cstdio>

namespace table_alteration_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// Checks the operations that change an existing table: renaming, deleting, rebuilding and adding
// fields or indexes, along with the registry rows, spatial metadata and views that have to follow.
// Many tests open a Sql_trace just before the operation, so that it records only that operation's
// statements, and then query the file for the outcome. The sqlite3 tool runs as a separate process
// and therefore sees only what has been committed. A rebuild works through a table whose name ends
// in __temp, a name that both the trace checks and the check of the finished file look for.
std::string sqlite3_tool(const std::filesystem::path& file, const std::string& command)
{
    const std::string line = std::string(SQLITE3_TOOL) + " '" + file.string() + "' '" + command + "'";
    FILE* pipe = popen(line.c_str(), "r");
    std::string output;
    char buffer[4096];
    std::size_t read = 0;
    // The output can be longer than the buffer, which also has no terminating zero, so each round
    // appends exactly the bytes read until none are left.
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    pclose(pipe);
    return output;
}

// Adds to the schema fixture the checks on the finished file and on the traced statements that the
// tests below share.
class Table_alteration : public Schema_fixture
{
protected:
    void expect_sound_file()
    {
        EXPECT_EQ(sqlite3_tool(path, "PRAGMA integrity_check"), "ok\n");
        EXPECT_EQ(sqlite3_tool(path, ".schema").find("__temp"), std::string::npos);
    }

    // rfind with position 0 can match only at the very start, which makes it a prefix test. Case
    // and quotes count, so the prefix must be written just as the statement is, for example with
    // \"T__temp\" in quotes.
    std::vector<std::string> statements_of(const Sql_trace& trace, const std::string& start)
    {
        std::vector<std::string> found;
        for (const std::string& text : trace.texts())
            if (text.rfind(start, 0) == 0)
                found.push_back(text);
        return found;
    }

    void insert_shapes(const std::string& table)
    {
        auto insert = database->prepare_sql("insert into " + table + " (NAME, Shape) values (?, ?)");
        insert->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
        for (const char* name : { "a", "b" }) {
            insert->reset();
            insert->bind_string(1, name);
            insert->bind_geometry(2,
                Vexa_runtimecore::Geometry::Operator_import_from_WKT::local()->execute(
                    0, 0, "POLYGON ((1 2,1 4,3 4,3 2,1 2))", nullptr),
                false);
            insert->execute();
        }
    }
};

TEST_F(Table_alteration, a_case_only_rename_goes_through_a_temporary_name)
{
    auto definition = parcels(false);
    definition.add_index(Gdb::Index_kind::spatial, "", { "Shape" });
    Gdb::create_table(access(), definition);
    Sql_trace trace(database->connection());
    // The new name arrives in double quotes, yet the registry rows below hold it without them.
    database->connection().rename_table(database, "Parcels", "\"PARCELS\"");
    std::vector<std::string> renames;
    for (const std::string& text : trace.texts())
        if (text.rfind("select RenameGeometryTable", 0) == 0)
            renames.push_back(text);
    // SQLite compares table names without regard to case, so Parcels can't be renamed straight to
    // PARCELS: one call moves it to a temporary name and the second to the final one.
    ASSERT_EQ(renames.size(), 2u);
    // LIKE ignores case for ASCII letters, so a leftover "Parcels" would be listed too; the exact
    // comparison then settles the spelling.
    const auto rename_targets = rows("select name from sqlite_master where type = 'table' and name like 'parcels'");
    EXPECT_EQ(rename_targets, std::vector<std::string>({ "PARCELS" }));
    EXPECT_EQ(query("select table_name from GDB_TableRegistry"), "PARCELS");
    EXPECT_EQ(query("select table_name from GDB_Layers"), "PARCELS");
    // The binary collation counts only rows in the new spelling, one for each of OBJECTID, NAME
    // and Shape.
    EXPECT_EQ(query("select count(*) from GDB_ColumnRegistry where table_name = 'PARCELS' collate binary"), "3");
    EXPECT_EQ(query("select f_table_name from st_geometry_columns"), "PARCELS");
    // The index table carries the table's name within its own, so it has to be renamed along with
    // it.
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'st_spindex__PARCELS_Shape'"), "1");
    expect_sound_file();
}

TEST_F(Table_alteration, a_rename_takes_one_call_and_drops_the_old_view)
{
    Gdb::create_table(access(), parcels(true));
    Gdb::install_change_tracking(access(), parcels(true));
    database->connection().execute("insert into Parcels_evw (NAME) values ('kept')");
    Sql_trace trace(database->connection());
    Gdb::rename_table(access(), "Parcels", "Lots");
    // The names differ by more than case, so no temporary step is needed.
    EXPECT_EQ(statements_of(trace, "select RenameGeometryTable").size(), 1u);
    // The pattern also covers the view Parcels_evw, which would otherwise still refer to a table
    // that is gone.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'Parcels%'"), "0");
    EXPECT_EQ(query("select NAME from Lots"), "kept");
    EXPECT_EQ(query("select table_name from GDB_TableRegistry"), "Lots");
    expect_sound_file();
}

TEST_F(Table_alteration, delete_removes_everything_in_one_transaction)
{
    auto definition = parcels(true);
    definition.add_index(Gdb::Index_kind::spatial, "", { "Shape" });
    Gdb::create_table(access(), definition);
    Sql_trace trace(database->connection());
    // The table was created as "Parcels"; the lower-case name must still find it and its registry
    // rows.
    database->connection().delete_table(database, "parcels");
    // The first statement opens the transaction, the last commits it.
    ASSERT_FALSE(trace.texts().empty());
    EXPECT_EQ(trace.texts().front().rfind("begin", 0), 0u) << trace.texts().front();
    EXPECT_EQ(trace.texts().back().rfind("commit", 0), 0u) << trace.texts().back();
    // A single begin means that the nested steps join the outer transaction, so a failure can't
    // leave the table half removed.
    EXPECT_EQ(statements_of(trace, "begin").size(), 1u);
    EXPECT_EQ(statements_of(trace, "select DropGeometryMetadata").size(), 1u);
    // The leading % also catches names with the table's name in the middle, such as
    // st_spindex__Parcels_Shape.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like '%Parcels%'"), "0");
    // Parcels was the only table in the file, so each of these must end up empty.
    for (const char* registry : { "GDB_TableRegistry", "GDB_ColumnRegistry", "GDB_Layers", "st_geometry_columns" })
        EXPECT_EQ(query(std::string("select count(*) from ") + registry), "0") << registry;
    expect_sound_file();
}

TEST_F(Table_alteration, delete_without_geometry_metadata_calls_no_spatial_function)
{
    Gdb::create_table(access(), parcels(false));
    // The geometry row stays in place but names no index type. That is enough for the delete to
    // skip both spatial calls below, while the table itself still goes.
    database->connection().execute("update st_geometry_columns set spatial_index_type = NULL");
    Sql_trace trace(database->connection());
    Gdb::delete_table(access(), "Parcels");
    EXPECT_TRUE(statements_of(trace, "select DropGeometryMetadata").empty());
    EXPECT_TRUE(statements_of(trace, "select DropSpatialIndex").empty());
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'Parcels'"), "0");
}

TEST_F(Table_alteration, rebuild_copies_through_the_temporary_table)
{
    database->connection().execute("create table T (A0 text, B integer)");
    database->connection().execute("insert into T values ('x', 1), ('y', 2)");
    Gdb::Field_definition a("A", Gdb::Value_type::string, 10);
    // The source name tells the rebuild which old column feeds the new one. B sets none and is
    // copied from the column of its own name, hence "A","B" filled from "A0","B" below.
    a.set_source_name("A0");
    const std::vector<Gdb::Field_definition> fields = { a, Gdb::Field_definition("B", Gdb::Value_type::int32, 0) };
    Sql_trace trace(database->connection());
    Gdb::rebuild_table(access(), "T", fields, {}, {}, false, 0);
    EXPECT_EQ(statements_of(trace, "insert into \"T__temp\""),
        std::vector<std::string>({ "insert into \"T__temp\"(\"A\",\"B\") select \"A0\",\"B\" from \"T\"" }));
    EXPECT_EQ(rows("select A || B from T order by B"), std::vector<std::string>({ "x1", "y2" }));
    // T was made with raw SQL and had no registry row; the rebuild registers it, under its final
    // name.
    EXPECT_EQ(query("select table_name from GDB_TableRegistry"), "T");
    expect_sound_file();
}

TEST_F(Table_alteration, rebuild_without_change_tracking_keeps_current_versions_at_the_fixed_time)
{
    Gdb::create_table(access(), parcels(true));
    Gdb::install_change_tracking(access(), parcels(true));
    database->connection().execute("insert into Parcels_evw (NAME) values ('old')");
    *clock.now += 5000;
    database->connection().execute("update Parcels_evw set NAME = 'new'");
    // The update through the view kept the old version, so the base table holds both 'old' and
    // 'new'.
    ASSERT_EQ(query("select count(*) from Parcels"), "2");
    // These fields come from the untracked definition and so leave out the archive columns.
    const auto fields = parcels(false).get_fields();
    Sql_trace trace(database->connection());
    const std::int64_t fixed = 1'500'000'000'000;
    Gdb::rebuild_table(access(), "Parcels", fields, {}, {}, false, fixed);
    const auto copies = statements_of(trace, "insert into \"Parcels__temp\"");
    ASSERT_EQ(copies.size(), 1u);
    // A current version has the end date 9999-12-31, while the old one was ended by the update.
    // The filter therefore copies 'new' alone; without it the untracked table would hold two rows
    // for one object.
    EXPECT_NE(copies[0].find(" where \"Parcels\".gdb_to_date = julianday('9999-12-31 23:59:59')"), std::string::npos);
    EXPECT_EQ(rows("select NAME from Parcels"), std::vector<std::string>({ "new" }));
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'Parcels_evw'"), "0");
    // The time is released after the copy.
    EXPECT_EQ(database->connection().get_transaction_time(), *clock.now);
    expect_sound_file();
}

TEST_F(Table_alteration, a_failed_copy_releases_the_fixed_time)
{
    database->connection().execute("create table T (A0 text)");
    database->connection().execute("insert into T values (NULL)");
    // The stored NULL can't go into a column that refuses it, so the copying insert fails after
    // T__temp has been made.
    auto a = Gdb::Field_definition::not_nullable("A", Gdb::Value_type::string, 5);
    a.set_source_name("A0");
    EXPECT_ANY_THROW(Gdb::rebuild_table(access(), "T", { a }, {}, {}, false, 1'500'000'000'000));
    // A fixed time still in force after the exception would be stamped on later writes over this
    // connection.
    EXPECT_EQ(database->connection().get_transaction_time(), *clock.now);
    // The copy stays registered beside the untouched table.
    EXPECT_EQ(query("select count(*) from T"), "1");
    EXPECT_EQ(query("select table_name from GDB_TableRegistry"), "T__temp");
}

TEST_F(Table_alteration, a_change_tracked_rebuild_without_object_id_copies_rowids)
{
    database->connection().execute("create table T (NAME text)");
    // Row id 7, not the 1 that SQLite would hand out first, so a copy that renumbered the rows
    // would be noticed.
    database->connection().execute("insert into T (rowid, NAME) values (7, 'seven')");
    Sql_trace trace(database->connection());
    Gdb::rebuild_table(access(), "T", { Gdb::Field_definition("NAME", Gdb::Value_type::string, 10) }, {}, {}, true, 0);
    // The field list has no object id, but a tracked table needs one: an ObjectID column is added
    // and filled from rowid.
    EXPECT_EQ(statements_of(trace, "insert into \"T__temp\""),
        std::vector<std::string>({ "insert into \"T__temp\"(\"NAME\",ObjectID) select \"NAME\",rowid from \"T\"" }));
    EXPECT_EQ(query("select ObjectID || NAME from T"), "7seven");
}

TEST_F(Table_alteration, alter_fields_adds_columns_in_place)
{
    Gdb::create_table(access(), parcels(false));
    // The index is on the very column being added, so the column must exist before the index is
    // made.
    Gdb::alter_fields(access(), "Parcels", { Gdb::Field_definition("OWNER", Gdb::Value_type::string, 20) },
        { { Gdb::Index_kind::plain, "owner_idx", { "OWNER" } } }, {}, false);
    EXPECT_EQ(query("select count(*) from pragma_table_info('Parcels') where name = 'OWNER'"), "1");
    EXPECT_EQ(query("select column_size from GDB_ColumnRegistry where column_name = 'OWNER'"), "20");
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'owner_idx'"), "1");

    // Parcels already exists in this file, so the tracked definition is given another name first.
    Gdb::create_table(access(), [] {
        auto tracked = parcels(true);
        tracked.set_name("Tracked");
        return tracked;
    }());
    try {
        Gdb::alter_fields(access(), "Tracked", { Gdb::Field_definition("X", Gdb::Value_type::int32, 0) }, {}, {}, true);
        // Reached only when alter_fields throws nothing.
        ADD_FAILURE();
    } catch (const Gdb::Cannot_update_schema_if_change_tracking_exception& caught) {
        EXPECT_EQ(caught.code(), 3058);
    }
    // The refusal comes with the table unchanged: no column X was left behind.
    EXPECT_EQ(query("select count(*) from pragma_table_info('Tracked') where name = 'X'"), "0");
    // With no new fields the same tracked table accepts a new index; only added columns are
    // refused.
    Gdb::alter_fields(access(), "Tracked", {}, { { Gdb::Index_kind::plain, "tracked_name", { "NAME" } } }, {}, true);
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'tracked_name%'"), "1");
    expect_sound_file();
}

} // namespace table_alteration_test
