#include "Tables_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/values/Bound_row_value.h"
#include "tool_runner.h"

#include <algorithm>

namespace Table_archive_test {

using namespace geodatabase_test;
using Kind = Gdb::Moment_kind;
using Vexa_runtimecore::Common::Date_time;

// A change-tracked Parcels with North (1), South (2) and East (3) stored
// before the moment, and after it: West inserted then renamed, South renamed
// twice, Gone inserted and deleted, East deleted, and Edge inserted exactly
// at the moment.
class Archive : public Tables_fixture
{
protected:
    void SetUp() override
    {
        Tables_fixture::SetUp();
        create(parcels(false, true));
        table = open("Parcels");
        for (const char* name : { "North", "South", "East" })
            insert(name);
        *clock.now += 1000;
        moment = Date_time(*clock.now);
        edge = insert("Edge");
        *clock.now += 1000;
        const std::int64_t west = insert("West");
        rename(west, "West 2");
        rename(2, "South 2");
        rename(2, "South 3");
        const std::int64_t gone = insert("Gone");
        step();
        table->delete_rows({ gone });
        step();
        table->delete_rows({ 3 });
        step();
    }

    void step() { *clock.now += 10; }
    std::int64_t insert(const char* name)
    {
        const std::int64_t id = table->insert_row({ { "NAME", Gdb::Row_value(name) } });
        step();
        return id;
    }
    void rename(std::int64_t id, const char* name)
    {
        table->update_row(id, { { "NAME", Gdb::Row_value(name) } });
        step();
    }

    // "id:NAME" of each row (with ":old NAME" for updates), sorted.
    static std::vector<std::string> names(Gdb::Change_cursor cursor)
    {
        std::vector<std::string> rows;
        while (cursor.command->next_row()) {
            std::string row = std::to_string(cursor.command->bound_value("OBJECTID").get_int64()) + ":"
                + cursor.command->bound_value("NAME").get_string();
            if (cursor.change_kind == Gdb::Change_kind::updated)
                row += ":" + cursor.command->bound_value("old$NAME").get_string();
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The same sets in plain SQL over the archive columns, run by the
    // sqlite3 tool on the file.
    std::vector<std::string> oracle(const std::string& having)
    {
        const std::string m = "(" + std::to_string(moment.milliseconds()) + " / 86400000.0 + 2440587.5)";
        std::string sql = "select OBJECTID from Parcels group by OBJECTID having " + having + " order by OBJECTID;";
        for (std::size_t at; (at = sql.find("@M")) != std::string::npos;)
            sql.replace(at, 2, m);
        return output_lines(run_tool(std::string(SQLITE3_TOOL) + " '" + path.string() + "' \"" + sql + "\""));
    }

    static std::vector<std::string> ids(const std::vector<std::string>& rows)
    {
        std::vector<std::string> result;
        for (const std::string& row : rows)
            result.push_back(row.substr(0, row.find(':')));
        std::sort(result.begin(), result.end());
        return result;
    }

    std::shared_ptr<Gdb::Table> table;
    Date_time moment;
    std::int64_t edge = 0;
};

constexpr char open_end[] = "julianday('9999-12-31 23:59:59')";

TEST_F(Archive, deltas_since_a_moment_follow_the_versions)
{
    const auto added = names(table->query_added_since(Kind::given, moment));
    EXPECT_EQ(added, (std::vector<std::string> { "5:West 2" }));
    const auto updated = names(table->query_updated_since(Kind::given, moment));
    EXPECT_EQ(updated, (std::vector<std::string> { "2:South 3:South" }));
    const auto deleted = names(table->query_deleted_since(Kind::given, moment));
    EXPECT_EQ(deleted, (std::vector<std::string> { "3:East" }));
    EXPECT_EQ(table->count_deleted_since(Kind::given, moment), 1);

    // Plain SQL over the same file agrees.
    const std::string e = open_end;
    EXPECT_EQ(ids(added), oracle("MIN(gdb_from_date) > @M and MAX(gdb_to_date) = " + e));
    EXPECT_EQ(ids(deleted), oracle("MIN(gdb_from_date) <= @M and MAX(gdb_to_date) > @M and MAX(gdb_to_date) < " + e));
    EXPECT_EQ(
        ids(updated), oracle("MIN(gdb_from_date) <= @M and MAX(gdb_to_date) = " + e + " and MAX(gdb_from_date) > @M"));

    // The cursor carries its moment as a Julian day and the table's name.
    const auto cursor = table->query_added_since(Kind::given, moment);
    EXPECT_DOUBLE_EQ(cursor.moment, moment.milliseconds() / 86400000.0 + 2440587.5);
    EXPECT_EQ(cursor.table_name, "Parcels");
}

TEST_F(Archive, kinds_take_the_replica_moments)
{
    catalog->generation = moment.milliseconds();
    EXPECT_EQ(
        names(table->query_added_since(Kind::last_sync, std::nullopt)), (std::vector<std::string> { "5:West 2" }));
    EXPECT_EQ(table->resolve_moment(Kind::last_upload).milliseconds(), moment.milliseconds());
    // An explicit moment equal to the acknowledged upload is accepted, one
    // millisecond before it is not.
    EXPECT_EQ(table->resolve_moment(Kind::given, moment).milliseconds(), moment.milliseconds());
    try {
        table->resolve_moment(Kind::given, Date_time(moment.milliseconds() - 1));
        ADD_FAILURE();
    } catch (const Gdb::Invalid_date_exception& error) {
        EXPECT_EQ(error.code(), 3059);
        EXPECT_TRUE(error.message().empty());
    }
    // A negative kind is the moment 0: every current row counts as added.
    EXPECT_EQ(table->resolve_moment(static_cast<Kind>(-1)).milliseconds(), 0);
    EXPECT_EQ(names(table->query_added_since(static_cast<Kind>(-1), std::nullopt)).size(), 4u);
}

TEST_F(Archive, a_table_without_change_tracking_refuses_moments)
{
    Gdb::Table_definition plain = parcels(false);
    plain.set_name("Plain");
    create(plain);
    auto untracked = open("Plain");
    try {
        untracked->query_added_since(Kind::given, moment);
        ADD_FAILURE();
    } catch (const Gdb::Change_tracking_not_enabled_exception& error) {
        EXPECT_EQ(error.code(), 3071);
    }
    EXPECT_THROW(untracked->discard_edits_since(Kind::last_sync), Gdb::Change_tracking_not_enabled_exception);
    EXPECT_FALSE(untracked->has_row_changed_since_sync(1));
}

TEST_F(Archive, discarding_rolls_back_to_the_moment_but_keeps_what_began_at_it)
{
    const auto versions_before = rows("select count(*) from Parcels");
    table->discard_edits_since(Kind::given, moment);
    EXPECT_FALSE(database->inside_transaction());
    EXPECT_EQ(rows("select OBJECTID || ':' || NAME from Parcels where gdb_to_date = " + std::string(open_end)
                  + " order by OBJECTID"),
        (std::vector<std::string> { "1:North", "2:South", "3:East", std::to_string(edge) + ":Edge" }));
    EXPECT_NE(rows("select count(*) from Parcels"), versions_before);
    // Inside the caller's transaction it belongs to the caller: a rollback
    // undoes it.
    *clock.now += 1000;
    rename(1, "North 2");
    auto transaction = database->begin_transaction();
    transaction->begin();
    table->discard_edits_since(Kind::given, Date_time(*clock.now - 500));
    EXPECT_EQ(query("select NAME from Parcels where OBJECTID = 1 and gdb_to_date = " + std::string(open_end)), "North");
    transaction->rollback();
    EXPECT_EQ(
        query("select NAME from Parcels where OBJECTID = 1 and gdb_to_date = " + std::string(open_end)), "North 2");
}

TEST_F(Archive, rows_changed_since_the_last_sync_use_one_prepared_statement)
{
    catalog->generation = moment.milliseconds();
    EXPECT_FALSE(table->has_row_changed_since_sync(1));
    EXPECT_TRUE(table->has_row_changed_since_sync(2));
    EXPECT_TRUE(table->has_row_changed_since_sync(3));
    EXPECT_FALSE(table->has_row_changed_since_sync(edge));
    // A negative id the service replaced tests the stored id.
    table->id_replacements()[-7] = 2;
    EXPECT_TRUE(table->has_row_changed_since_sync(-7));
    EXPECT_FALSE(table->has_row_changed_since_sync(-8));
    Sql_trace trace(database->connection());
    table->has_row_changed_since_sync(2);
    table->has_row_changed_since_sync(1);
    EXPECT_EQ(trace.texts().size(), 2u);
    EXPECT_EQ(trace.texts()[0], trace.texts()[1]);
}

TEST_F(Archive, purge_keeps_the_edits_not_yet_acknowledged)
{
    catalog->generation = moment.milliseconds();
    std::vector<std::int64_t> purged;
    table->purge_unedited_rows(purged);
    // North's only version and the first versions of South and East began
    // before the acknowledged upload and ended before it or are open.
    EXPECT_EQ(purged, (std::vector<std::int64_t> { 1, edge }));
    EXPECT_EQ(query("select count(*) from Parcels where OBJECTID = 1"), "0");
    EXPECT_EQ(
        query("select NAME from Parcels where OBJECTID = 2 and gdb_to_date = " + std::string(open_end)), "South 3");
}

TEST_F(Archive, changes_for_sync_quote_the_names_and_drop_their_guid_table)
{
    const auto global_id_of = [&](std::int64_t id) {
        return *Gdb::guid_from_string(query("select GlobalID from Parcels where OBJECTID = " + std::to_string(id)
            + " and gdb_to_date = (select max(gdb_to_date) from Parcels where OBJECTID = " + std::to_string(id) + ")"));
    };
    catalog->generation = moment.milliseconds();
    const std::string temp_tables = "select count(*) from sqlite_temp_master where name like 'ids_%'";
    {
        Sql_trace trace(database->connection());
        auto changes = table->query_changes_for_sync({ global_id_of(2), global_id_of(3) }, { "OBJECTID", "NAME" });
        EXPECT_EQ(query(temp_tables), "1");
        std::vector<std::string> found;
        while (changes.command->next_row())
            found.push_back(std::to_string(changes.command->bound_value("OBJECTID").get_int64()) + ":"
                + changes.command->bound_value("NAME").get_string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string> { "2:South 3", "3:East" }));
        bool quoted = false;
        for (const std::string& text : trace.texts())
            quoted = quoted
                || text.rfind("SELECT \"OBJECTID\",\"NAME\"  FROM \"Parcels\" A JOIN (SELECT  \"OBJECTID\"", 0) == 0;
        EXPECT_TRUE(quoted) << ::testing::PrintToString(trace.texts());
    }
    EXPECT_EQ(query(temp_tables), "0");

    // No GlobalIDs: no table and no condition; every change since the
    // acknowledged upload (Gone left no version: the view drops a row
    // inserted and deleted since the last sync).
    auto all = table->query_changes_for_sync({}, {});
    EXPECT_EQ(query(temp_tables), "0");
    int count = 0;
    while (all.command->next_row())
        ++count;
    EXPECT_EQ(count, 3);

    // A field name cannot reach into the statement: it stays one quoted
    // name, which SQLite reads as text when no column has it.
    const std::string hostile = "NAME\" from Parcels; --";
    auto injected = table->query_changes_for_sync({}, { hostile });
    ASSERT_TRUE(injected.command->next_row());
    EXPECT_EQ(injected.command->get_string(0), hostile);
}

TEST_F(Archive, statements_keep_their_stored_spacing)
{
    // Other writers of these files match the statements by text.
    Sql_trace trace(database->connection());
    table->query_added_since(Kind::given, moment).command->next_row();
    table->discard_edits_since(Kind::given, moment);
    const auto has = [&](const std::string& part) {
        for (const std::string& text : trace.texts())
            if (text.find(part) != std::string::npos)
                return true;
        ADD_FAILURE() << part << " in " << ::testing::PrintToString(trace.texts());
        return false;
    };
    EXPECT_TRUE(
        has("from \"Parcels\" where gdb_from_date <=  ?  AND gdb_to_date < julianday('9999-12-31 23:59:59'))) B JOIN "
            "\"Parcels\" A on A.\"OBJECTID\" = B.\"OBJECTID\""));
    EXPECT_TRUE(has("DELETE FROM \"Parcels\" WHERE gdb_from_date >  ? "));
    EXPECT_TRUE(has("UPDATE \"Parcels\" SET gdb_to_date = julianday('9999-12-31 23:59:59') where gdb_to_date > ? "
                    "AND gdb_to_date < julianday('9999-12-31 23:59:59')"));
}

TEST(Archive_sql, changed_since_predicate_names_its_parameter)
{
    EXPECT_EQ(Gdb::changed_since_predicate(3),
        "gdb_from_date > ?3 or (gdb_to_date > ?3 and gdb_to_date < "
        "julianday('9999-12-31 23:59:59'))");
}

} // namespace Table_archive_test
