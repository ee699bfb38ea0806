// Commands: preparing one statement, binding, stepping and reading columns by
// index or by field name.

#include "geodatabase/sqlite/Sqlite_command.h"

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/sqlite/date_literals.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Row_value.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Sqlite_command_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace geodatabase_test;

// Each test gets a new geodatabase file. Plain set-up SQL goes straight to the connection through
// execute, while the behaviour under test goes through commands made by the database.
class Command : public ::testing::Test
{
protected:
    void SetUp() override { database = create_database(scratch_path("commands.geodatabase")); }

    void execute(const std::string& sql) { database->connection().execute(sql); }

    std::shared_ptr<Gdb::Database> database;
};

TEST_F(Command, exactly_one_statement_is_prepared)
{
    // Without a semicolon the trailing comment still belongs to the first statement, so nothing is
    // left over after it.
    for (const char* one : { "select 1", "select 1;", "select 1 -- trailing comment" })
        EXPECT_NO_THROW(database->prepare_sql(one)) << one;
    // Any byte after the first statement counts, a blank or a line break too.
    for (const char* more : { "select 1; select 2", "select 1; ", "select 1;\n", "select 1;;" })
        EXPECT_THROW(database->prepare_sql(more), Gdb::Multiple_sql_statements_exception) << more;
    // SQLite accepts blank or comment-only text and returns no statement without an error. The
    // command has to notice the missing statement itself, hence an exception of its own instead of
    // the SQLite one below.
    for (const char* none : { "", "   ", "-- only a comment" })
        EXPECT_THROW(database->prepare_sql(none), Gdb::No_sql_statements_exception) << none;
    EXPECT_THROW(database->prepare_sql("selec 1"), Common::Sqlite_error_exception);
}

TEST_F(Command, date_literals_are_rewritten_outside_quotes_after_sqlite_rejects_them)
{
    execute("create table d(note text, jd real)");
    // The note holds the characters date ' inside a string literal, as bait for a rewrite that
    // ignores quotes. The real column holds the day number that julianday gives, so a rewritten
    // literal compares equal to it.
    execute("insert into d values ('candidate''s date ''x''', julianday('2000-01-01'))");
    // The three spellings vary the case of the keyword and the blanks before the quote: one, none
    // and two.
    for (const char* condition : { "jd = date '2000-01-01'", "jd = DATE'2000-01-01'", "jd = Date  '2000-01-01'" }) {
        const auto command = database->prepare_sql(std::string("select count(*) from d where ") + condition);
        ASSERT_TRUE(command->next_row()) << condition;
        EXPECT_EQ(command->get_int64(0), 1) << condition;
    }
    // The string literal compared holds "date '" itself and stays as written.
    const auto quoted = database->prepare_sql(
        "select count(*) from d where note = 'candidate''s date ''x''' and jd = date '2000-01-01'");
    ASSERT_TRUE(quoted->next_row());
    EXPECT_EQ(quoted->get_int64(0), 1);

    EXPECT_EQ(Gdb::rewrite_date_literals("where d > DATE '2012-01-31'"), "where d > julianday('2012-01-31')");
    EXPECT_EQ(Gdb::rewrite_date_literals("select \"date '\" from t where update_date '1'"),
        "select \"date '\" from t where update_julianday('1')");
    // nullopt means that nothing was rewritten, which tells a caller that a second try with the
    // same text would be pointless.
    EXPECT_EQ(Gdb::rewrite_date_literals("select 'date ''x''' from t"), std::nullopt);
    EXPECT_EQ(Gdb::rewrite_date_literals("select dates from t"), std::nullopt);
}

TEST_F(Command, stepping_rewinding_and_resetting)
{
    execute("create table t(a)");
    execute("insert into t values (1), (2), (3)");
    const auto command = database->prepare_sql("select a from t where a >= ? order by a");
    // Parameters count from 1, as in SQLite, while result columns count from 0.
    command->bind_int32(1, 2);
    EXPECT_FALSE(command->is_on_row());
    std::vector<std::int64_t> seen;
    while (command->next_row()) {
        EXPECT_TRUE(command->is_on_row());
        seen.push_back(command->get_int64(0));
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t> { 2, 3 }));
    // SQLite by itself would start the statement over when stepped after its end, so the command
    // has to remember that it is finished. Without that, a loop calling once too often would see
    // the first row again.
    EXPECT_FALSE(command->next_row()); // no further step after the end
    EXPECT_FALSE(command->is_on_row());

    command->rewind(); // the binding stays
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_int64(0), 2);
    command->reset(); // the binding is cleared: a >= NULL holds for no row
    EXPECT_FALSE(command->next_row());

    // A row and the end are both success for execute.
    const auto one = database->prepare_sql("select 1");
    one->execute();
    // execute does not leave the command on the row it stepped to, and the next line shows that
    // next_row does not run the statement again after it.
    EXPECT_FALSE(one->is_on_row());
    EXPECT_FALSE(one->next_row());
}

TEST_F(Command, typed_getters_read_only_on_a_row_and_only_their_storage_class)
{
    execute("create table t(i integer, r real, s text, b blob, n)");
    execute("insert into t values (70000, 2.5, 'text', x'0102', NULL)");
    const auto command = database->prepare_sql("select i, r, s, b, n from t");
    // Before the first row and after the last one the columns are not there.
    EXPECT_THROW(command->get_int64(0), Gdb::Cursor_not_on_row_exception);
    EXPECT_THROW(command->is_null(0), Gdb::Cursor_not_on_row_exception);
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_int64(0), 70000);
    // 70000 - 65536 = 4464, so this is the value read, with no range error.
    EXPECT_EQ(command->get_int16(0), static_cast<std::int16_t>(70000)); // truncated to the width
    // Widening is allowed one way: an integer cell reads as a double, while the real cell in
    // column 1 is refused as an integer below, even though 2.5 could be cut to 2.
    EXPECT_EQ(command->get_double(0), 70000.0);
    EXPECT_EQ(command->get_float(1), 2.5f);
    EXPECT_EQ(command->get_string(2), "text");
    EXPECT_EQ(command->get_bytes(3), (std::vector<std::uint8_t> { 1, 2 }));
    EXPECT_TRUE(command->is_null(4));
    // NULL has its own exception, so a caller can tell a missing value from a value of the wrong
    // kind.
    EXPECT_THROW(command->get_int64(4), Common::Null_value_exception);
    EXPECT_THROW(command->get_int64(1), Common::Sqlite_mismatch_exception);
    EXPECT_THROW(command->get_int64(2), Common::Sqlite_mismatch_exception);
    EXPECT_THROW(command->get_string(3), Common::Sqlite_mismatch_exception);
    EXPECT_THROW(command->get_bytes(2), Common::Sqlite_mismatch_exception);
    // The column is text, as a guid's is, but "text" does not parse as one, and that counts as a
    // mismatch too.
    EXPECT_THROW(command->get_guid(2), Common::Sqlite_mismatch_exception);
    EXPECT_FALSE(command->next_row());
    EXPECT_THROW(command->get_string(2), Gdb::Cursor_not_on_row_exception);
    // The same column gave a mismatch while on the row. Here the missing row is reported, so the
    // position is checked before the content.
    EXPECT_THROW(command->get_guid(2), Gdb::Cursor_not_on_row_exception);
}

TEST_F(Command, binds_copy_and_convert_their_values)
{
    execute("create table t(a, b, c, d)");
    const auto insert = database->prepare_sql("insert into t values (?, ?, ?, ?)");
    Gdb::Guid guid {};
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<std::uint8_t>(0xF0 + i % 16);
    insert->bind_guid(1, guid);
    // A null pointer with length 0 binds NULL and not an empty blob, as the typeof query below
    // shows.
    insert->bind_bytes(2, nullptr, 0);
    {
        std::string temporary = "copied";
        insert->bind_string(3, temporary);
        // The text is changed and then destroyed before the insert runs. "copied" arrives in the
        // table only if the bind took its own copy.
        temporary.assign("changed");
    }
    insert->bind_int16(4, -5);
    // The statement has four parameters, so index 5 is out of range. The failed bind leaves the
    // earlier four in place, and the insert still runs.
    EXPECT_THROW(insert->bind_int64(5, 1), Common::Sqlite_range_exception);
    insert->execute();

    // A guid is stored as text in braces with upper-case digits, its bytes in array order with no
    // swapping: F0 comes first and FF last.
    EXPECT_EQ(query_text(*database, "select a from t"), "{F0F1F2F3-F4F5-F6F7-F8F9-FAFBFCFDFEFF}");
    EXPECT_EQ(query_text(*database, "select typeof(b) from t"), "null");
    EXPECT_EQ(query_text(*database, "select c from t"), "copied");
    EXPECT_EQ(query_text(*database, "select d from t"), "-5");

    const auto read = database->prepare_sql("select a from t");
    ASSERT_TRUE(read->next_row());
    EXPECT_EQ(read->get_guid(0), guid);
}

TEST_F(Command, the_column_map_finds_object_id_global_id_and_geometry_columns)
{
    // SQLite accepts any word as a declared type. The command reads these declarations to tell
    // geometry, XML and raster columns from plain text and blobs.
    execute("create table t(OBJECTID integer primary key, GlobalID uuidtext, shape geometryblob, notes xmltext, "
            "picture rasterblob, plain)");
    execute("insert into t values (7, '{00000000-0000-0000-0000-0000000000AB}', NULL, '<a/>', x'00', NULL)");
    // The two id fields are named in another case than the table's, and one of them in quotes.
    // Both must still be matched to their columns.
    const auto command = database->create_command("select * from t", "objectid", "\"GLOBALID\"");
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->column_type(0), Gdb::Value_type::object_id);
    EXPECT_EQ(command->column_type(1), Gdb::Value_type::global_id);
    EXPECT_EQ(command->column_type(2), Gdb::Value_type::geometry);
    EXPECT_EQ(command->column_type(3), Gdb::Value_type::xml);
    EXPECT_EQ(command->get_object_id(), 7);
    EXPECT_TRUE(command->has_global_id());
    // The last two digits of the stored text, AB, are the last byte of the array.
    EXPECT_EQ(command->get_global_id()[15], 0xAB);

    // Values read by field type: the id fields as int64 and guid, XML as text.
    EXPECT_EQ(Gdb::Row_value(command->bound_value("OBJECTID")).type(), Gdb::Value_type::int64);
    EXPECT_EQ(Gdb::Row_value(command->bound_value("GlobalID")).type(), Gdb::Value_type::guid);
    EXPECT_EQ(Gdb::Row_value(command->bound_value("notes")), Gdb::Row_value("<a/>"));
    EXPECT_THROW(Gdb::Row_value(command->bound_value("picture")), Gdb::Raster_not_supported_exception);
    EXPECT_TRUE(Gdb::Row_value(command->bound_value("plain")).is_null());
    // The fallback replaces a NULL cell only when it is passed in. The line before reads the same
    // cell without one and gets a null value.
    const Gdb::Row_value fallback(std::int16_t(9));
    EXPECT_EQ(Gdb::Row_value(command->bound_value("plain"), fallback), fallback);
}

TEST_F(Command, row_values_read_each_field_type_as_its_typed_getter_does)
{
    // The storage form must be set before the date column is read: the cell holds 2440588.5, which
    // means a date only when taken as a Julian day.
    database->set_date_storage(Gdb::Date_storage::julian_day);
    // Column u has no declared type, so its values follow whatever each cell holds. That is why
    // the loops below treat the last column apart.
    execute("create table t(a int16, b int32, c integer, d float32, e float64, f uuidtext, g realdate, h text, "
            "k blob, m xmltext, u)");
    execute("insert into t values (70000, 5, 1099511627776, 7, 0.25, '{000102030405060708090a0b0c0d0e0f}', "
            "2440588.5, 'text', x'0102', '<a/>', 3)");
    execute("insert into t values (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'x')");
    // Every declared column in a storage class its typed getter refuses.
    execute("insert into t values ('x', x'01', 1.5, 'x', 'x', 'no guid', 'x', x'05', 'x', x'00', x'0304')");
    const auto command = database->prepare_sql("select a, b, c, d, e, f, g, h, k, m, u from t");
    const std::vector<std::string> names = { "a", "b", "c", "d", "e", "f", "g", "h", "k", "m", "u" };
    // The lambda builds a fresh value for the current row on each call. It is the reference that
    // the reused values are compared with.
    const auto value = [&](std::size_t column) { return Gdb::Row_value(command->bound_value(names[column])); };
    // One set of values read again on every row, as whole-row readers do:
    // each ends as the fresh value of its row, or as it was when the read
    // fails.
    std::vector<Gdb::Row_value> reused(names.size());
    // A read that succeeds must match a fresh value, and one that throws must leave the target
    // with its former type and content. Null values are compared through is_null alone, not with
    // the equality operator.
    const auto read_again = [&] {
        for (std::size_t c = 0; c < names.size(); ++c) {
            const Gdb::Row_value before = reused[c];
            try {
                command->bound_value(names[c]).read_into(reused[c]);
                EXPECT_EQ(reused[c].is_null(), value(c).is_null()) << names[c];
                if (!reused[c].is_null()) {
                    EXPECT_EQ(reused[c], value(c)) << names[c];
                }
            } catch (const Common::Exception&) {
                EXPECT_EQ(reused[c].type(), before.type()) << names[c];
                if (!before.is_null()) {
                    EXPECT_EQ(reused[c], before) << names[c];
                }
            }
        }
    };

    Gdb::Guid guid {};
    for (int i = 0; i < 16; ++i)
        guid[i] = static_cast<std::uint8_t>(i);
    // Expected values for the first row: 70000 cut to 16 bits is 4464, and 1099511627776 is 2 to
    // the power 40. Julian day 2440587.5 is the start of 1970, so 2440588.5 is one day later, or
    // 86400000 milliseconds.
    const std::vector<Gdb::Row_value> first = { Gdb::Row_value(static_cast<std::int16_t>(70000)),
        Gdb::Row_value(std::int32_t(5)), Gdb::Row_value(std::int64_t(1) << 40), Gdb::Row_value(7.0f),
        Gdb::Row_value(0.25), Gdb::Row_value(guid), Gdb::Row_value(Common::Date_time(86400000)), Gdb::Row_value("text"),
        Gdb::Row_value(std::vector<std::uint8_t> { 1, 2 }), Gdb::Row_value("<a/>"), Gdb::Row_value(std::int64_t(3)) };
    ASSERT_TRUE(command->next_row());
    for (std::size_t c = 0; c < first.size(); ++c) {
        const Gdb::Row_value read = value(c);
        EXPECT_EQ(read.type(), first[c].type()) << names[c];
        EXPECT_EQ(read, first[c]) << names[c];
        EXPECT_EQ(command->bound_value(names[c]).to_value(), first[c]) << names[c];
    }
    read_again();

    ASSERT_TRUE(command->next_row());
    // The bound c + 1 leaves out the last column, u, which holds 'x' in this row and is not null.
    for (std::size_t c = 0; c + 1 < names.size(); ++c)
        EXPECT_TRUE(value(c).is_null()) << names[c];
    EXPECT_EQ(value(10), Gdb::Row_value("x")); // an undeclared column takes its cell's storage class
    read_again();
    // to_value leaves the NULL test to the typed reader.
    EXPECT_THROW(command->bound_value("c").to_value(), Common::Null_value_exception);

    ASSERT_TRUE(command->next_row());
    // Again without u: a column with no declared type has nothing to mismatch, so its blob reads
    // normally.
    for (std::size_t c = 0; c + 1 < names.size(); ++c)
        EXPECT_THROW(value(c), Common::Sqlite_mismatch_exception) << names[c];
    EXPECT_EQ(value(10), Gdb::Row_value(std::vector<std::uint8_t> { 3, 4 }));
    read_again();
    EXPECT_EQ(reused[10], Gdb::Row_value(std::vector<std::uint8_t> { 3, 4 }));
    // Column a is refused in this row, so its reused value is still the NULL read from the row
    // before, while u has moved on from 'x' to the blob.
    EXPECT_TRUE(reused[0].is_null());

    EXPECT_FALSE(command->next_row());
    EXPECT_THROW(value(0), Gdb::Cursor_not_on_row_exception);
}

// Texts past the inline size of a string, growing and shrinking from row to
// row: a fresh value and one read again both hold each row's text exactly.
TEST_F(Command, text_values_hold_each_rows_text_whatever_its_length)
{
    // The lengths run 40, 5, 100, 16, 0 and 33, so a reused string has to grow, shrink and become
    // empty. Leftover characters from a longer text would show at the next shorter one. The empty
    // text must come back as text, not as NULL.
    const std::vector<std::string> texts
        = { std::string(40, 'a'), "short", std::string(100, 'b'), std::string(16, 'c'), "", std::string(33, 'd') };
    execute("create table t(i integer, s text)");
    const auto insert = database->prepare_sql("insert into t values (?, ?)");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the rewind
        // comes before the binds. Both parameters are bound again each time, so no old value
        // carries over.
        insert->rewind();
        insert->bind_int64(1, static_cast<std::int64_t>(i));
        insert->bind_string(2, texts[i]);
        insert->execute();
    }
    const auto command = database->prepare_sql("select s from t order by i");
    // The bound column is looked up once, before the first step, and is not tied to a row: each
    // read takes the row the command is on at that moment.
    const Gdb::Bound_row_value& column = command->bound_value("s");
    Gdb::Row_value reused;
    for (const std::string& text : texts) {
        ASSERT_TRUE(command->next_row());
        column.read_into(reused);
        EXPECT_EQ(Gdb::Row_value(column).get_string(), text);
        EXPECT_EQ(reused.get_string(), text);
    }
    EXPECT_FALSE(command->next_row());
}

TEST_F(Command, bound_value_finds_a_field_by_its_spellings_and_caches_them)
{
    execute("create table t(objectid integer primary key, Name text, oid_text text)");
    execute("insert into t values (1, 'first', 'x')");
    // Four columns test the spellings: the object id, an alias with a dot, an alias with the table
    // and field names set between underscores, and the plain name.
    const auto command = database->create_command(
        "select objectid, Name as \"t.name\", Name as \"_____Parcels_____NAME\", Name from t", "objectid");
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->bound_value("objectid").column(), 0);
    // Quotes round the name are taken off before the match. The plain column 3 answers, not the
    // aliases that merely end in the name.
    EXPECT_EQ(command->bound_value("\"Name\"").column(), 3);
    // No selected column has these names. They lead to the object id field given when the command
    // was created.
    for (const char* row_id : { "oid", "rowid", "_rowid_" })
        EXPECT_EQ(command->bound_value(row_id).column(), 0) << row_id;
    // Only the lower-case aliases name the row id.
    EXPECT_THROW(command->bound_value("OID"), Gdb::Field_not_found_exception);
    EXPECT_EQ(command->bound_value("T.Name").column(), 1);
    // The dotted spelling finds the underscore alias whatever the case: parcels.name matches
    // _____Parcels_____NAME.
    EXPECT_EQ(command->bound_value("parcels.name").column(), 2);
    EXPECT_EQ(command->bound_value("NAME").column(), 3);
    EXPECT_THROW(command->bound_value("missing"), Gdb::Field_not_found_exception);

    // A later lookup of the same spelling answers the same bound column.
    Gdb::Bound_row_value& first = command->bound_value("name");
    // Addresses are compared, not values: the second lookup must return the same object, so
    // references taken earlier keep working.
    EXPECT_EQ(&command->bound_value("name"), &first);
    EXPECT_EQ(first.get_string(), "first");
}

TEST_F(Command, editor_and_creator_columns_hide_the_anonymous_user)
{
    execute("create table t(editor text, creator text, other text)");
    // The same user name stands in three columns in different cases. The two tracked columns read
    // as empty whatever the case, while the third, which is not tracked, keeps its text.
    execute("insert into t values ('vexa_anonymous', 'VEXA_ANONYMOUS', 'Vexa_Anonymous')");
    const auto command = database->new_command();
    command->set_sql("select editor, creator, other from t");
    // The tracked names are matched to the columns without regard to case: "Editor" covers the
    // column editor.
    command->set_editor_tracking_fields("Editor", "creator");
    command->prepare(Gdb::Statement_kind::select);
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_string(0), "");
    EXPECT_EQ(command->get_string(1), "");
    EXPECT_EQ(command->get_string(2), "Vexa_Anonymous");
}

TEST_F(Command, selection_sets_feed_row_ids_to_statements)
{
    execute("create table t(a)");
    execute("insert into t values (10), (20), (30)");
    const auto command = database->new_command();
    // The name has to be known before the SQL text is set, because the text refers to the set as
    // if it were a table.
    const std::string selection = command->selection_name();
    command->set_sql("select a from t where rowid in " + selection + " order by a");
    command->prepare(Gdb::Statement_kind::select);
    // The ids are supplied after prepare, so the same prepared statement can be given others. Row
    // ids 1 and 3 are the rows holding 10 and 30.
    command->set_selection_ids(std::make_shared<Gdb::Row_id_set>(Gdb::Row_id_set { 1, 3 }));
    std::vector<std::int64_t> seen;
    while (command->next_row())
        seen.push_back(command->get_int64(0));
    EXPECT_EQ(seen, (std::vector<std::int64_t> { 10, 30 }));
    // The last inserted id belongs to the connection and not to this command, which inserted
    // nothing: 3 comes from the three-row insert above.
    EXPECT_EQ(command->last_insert_row_id(), 3);
}

TEST_F(Command, insert_update_and_delete_texts_are_built_from_the_names)
{
    execute("create table \"my t\" (OBJECTID integer primary key, a, \"b c\")");
    // The trace starts after the table is created, so the insert is its first text and the update
    // its second. The checks by index below depend on that order.
    Sql_trace trace(database->connection());
    const auto insert = database->new_command();
    insert->set_table_name("my t");
    insert->set_field_names({ "a", "b c" });
    insert->prepare(Gdb::Statement_kind::insert);
    insert->bind_int32(1, 1);
    insert->bind_string(2, "x");
    insert->execute();
    const auto update = database->new_command();
    update->set_table_name("my t");
    update->set_field_names({ "a", "b c" });
    // An update or delete needs the object id field, since it forms the where clause. The insert
    // above does without it.
    update->set_object_id_field("OBJECTID");
    update->prepare(Gdb::Statement_kind::update);
    update->bind_int32(1, 2);
    update->bind_string(2, "y");
    // The field values take parameters 1 and 2 in the order of the names, and the object id comes
    // after them as the last one.
    update->bind_int64(3, 1);
    update->execute();
    EXPECT_EQ(query_text(*database, "select a || \"b c\" from \"my t\""), "2y");
    const auto remove = database->new_command();
    remove->set_table_name("my t");
    remove->set_object_id_field("OBJECTID");
    remove->prepare(Gdb::Statement_kind::remove);
    // A delete has no parameter to bind. The rows to remove are handed over as a selection set,
    // here the single id 1.
    remove->set_selection_ids(std::make_shared<Gdb::Row_id_set>(Gdb::Row_id_set { 1 }));
    remove->execute();
    EXPECT_EQ(query_text(*database, "select count(*) from \"my t\""), "0");
    const auto& texts = trace.texts();
    EXPECT_EQ(texts.at(0), "insert into \"my t\" (\"a\",\"b c\") values (?, ?)");
    EXPECT_EQ(texts.at(1), "update \"my t\" set \"a\" = ?, \"b c\" = ? where \"OBJECTID\" = ?");
    // The set's name is generated, so only the start of the text can be compared, and rfind from
    // position 0 serves as a prefix test. Other statements run between the update and the delete,
    // so the list is searched instead of indexed.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind("delete from \"my t\" where \"OBJECTID\" in selection_", 0) == 0;
    }));

    const auto select = database->new_command();
    // A select is not built from names as the other three are. Without a text set beforehand,
    // prepare has no statement to work with.
    EXPECT_THROW(select->prepare(Gdb::Statement_kind::select), Gdb::No_sql_statements_exception);
}

} // namespace Sqlite_command_test
