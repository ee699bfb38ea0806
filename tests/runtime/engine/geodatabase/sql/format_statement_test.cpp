// The statement formatter's quoting by place, and the probes the schema
// functions run.

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/sql_probes.h"

#include "common/text/utf_text.h"
#include "sql_connection.h"

#include <gtest/gtest.h>

namespace format_statement_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace sql_test;

std::string utf8(const std::u16string& text)
{
    std::string out;
    Vexa_runtimecore::Common::utf16_to_utf8(text, out);
    return out;
}

TEST(Format_statement, quotes_by_the_place_in_the_format)
{
    std::u16string out;
    ASSERT_EQ(Gdb::format_statement(out, "WHERE name = '%U'", { u"O'Brien" }), 0);
    EXPECT_EQ(utf8(out), "WHERE name = 'O''Brien'");
    ASSERT_EQ(Gdb::format_statement(out, "DROP TABLE \"%U\"", { u"a\"b" }), 0);
    EXPECT_EQ(utf8(out), "DROP TABLE \"a\"\"b\"");
    ASSERT_EQ(Gdb::format_statement(out, "x %U y", { u"it's \"q\"" }), 0);
    EXPECT_EQ(utf8(out), "x it's \"q\" y");
    // Inside single quotes double quotes stay single.
    ASSERT_EQ(Gdb::format_statement(out, "'%U'", { u"\"" }), 0);
    EXPECT_EQ(utf8(out), "'\"'");
    ASSERT_EQ(Gdb::format_statement(out, "%s:%d:%lld:%%", { "kind", 7, std::int64_t(1) << 40 }), 0);
    EXPECT_EQ(utf8(out), "kind:7:1099511627776:%");
    ASSERT_EQ(Gdb::format_statement(out, "\u00e9 %U", { u"\u00e9\U0001F600" }), 0);
    EXPECT_EQ(out.back(), char16_t(0xDE00));
}

TEST(Format_statement, unknown_conversions_and_wrong_arguments)
{
    std::u16string out;
    EXPECT_EQ(Gdb::format_statement(out, "a %x", {}), -1);
    EXPECT_EQ(Gdb::format_statement(out, "a %", {}), -1);
    EXPECT_EQ(Gdb::format_statement(out, "a %d", { "text" }), -1);
    EXPECT_EQ(Gdb::format_statement(out, "a %U", {}), -1);
    EXPECT_EQ(Gdb::format_statement(out, "a", { 1 }), -1);
}

TEST(Format_statement, identifiers_keep_ordinary_names_and_quote_the_rest)
{
    struct Case
    {
        const char16_t* name;
        const char* written;
    };
    const Case cases[] = {
        { u"parcels", "parcels" },
        { u"st_spindex__t_Shape", "st_spindex__t_Shape" },
        { u"x\"; drop table t; --", "\"x\"\"; drop table t; --\"" },
        { u"two words", "\"two words\"" },
        { u"1st", "\"1st\"" },
        { u"", "\"\"" },
    };
    for (const Case& c : cases) {
        std::u16string out;
        ASSERT_EQ(Gdb::format_statement(out, "DELETE FROM %I", { c.name }), 0);
        EXPECT_EQ(utf8(out), std::string("DELETE FROM ") + c.written);
    }
}

TEST(Sql_probes, tables_exist_rows_and_the_journal)
{
    Sql_connection db(scratch_path("probes.db"));
    ASSERT_EQ(db.execute("create table Alpha (a); create table beta (b);"), "");
    bool alpha = false;
    bool beta = true;
    bool gamma = true;
    ASSERT_EQ(Gdb::tables_exist(db.get(), u"main", u"ALPHA", alpha, u"Beta", &beta, u"gamma", &gamma), SQLITE_OK);
    EXPECT_TRUE(alpha);
    EXPECT_TRUE(beta);
    EXPECT_FALSE(gamma);
    // An empty second name is not asked; one row sets only the first of two
    // equal names.
    bool second = true;
    ASSERT_EQ(Gdb::tables_exist(db.get(), u"main", u"gamma", gamma, u"", &second), SQLITE_OK);
    EXPECT_FALSE(gamma);
    EXPECT_FALSE(second);
    bool first = false;
    ASSERT_EQ(Gdb::tables_exist(db.get(), u"main", u"alpha", first, u"ALPHA", &second), SQLITE_OK);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    // A hostile schema name is one (missing) schema.
    EXPECT_EQ(Gdb::tables_exist(db.get(), u"main.sqlite_master; --", u"alpha", first), SQLITE_ERROR);

    bool empty = false;
    ASSERT_EQ(Gdb::probe_rows(db.get(), u"select 1 from Alpha", &empty), SQLITE_OK);
    EXPECT_TRUE(empty);
    ASSERT_EQ(Gdb::probe_rows(db.get(), u"insert into Alpha values (1)"), SQLITE_OK);
    ASSERT_EQ(Gdb::probe_rows(db.get(), u"select 1 from Alpha", &empty), SQLITE_OK);
    EXPECT_FALSE(empty);
    EXPECT_EQ(Gdb::probe_rows(db.get(), u"select 1 from missing", &empty), SQLITE_ERROR);

    EXPECT_FALSE(Gdb::journal_mode_is_off(db.get()));
    ASSERT_EQ(db.execute("pragma journal_mode = OFF"), "");
    EXPECT_TRUE(Gdb::journal_mode_is_off(db.get()));
}

} // namespace format_statement_test
