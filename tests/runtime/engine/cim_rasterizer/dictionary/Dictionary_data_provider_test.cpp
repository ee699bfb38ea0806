// The dictionary file's access: names from paths, versions, lookups with
// bound values and checked, quoted names, label rules, free queries, the
// statement cache, and files that are not what they claim.

#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"

#include "sample_dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Dictionary_data_provider_test {

using namespace Vexa_runtimecore::Cim_rule_engine;
using namespace sample_dictionary;

// The rows hold the edge cases: beta has a NULL content, the third name contains a quote, gamma
// has no Key, label rule 11 occurs twice and rule 12 has NULL cells.
const std::string items = std::string(schema) + R"(
INSERT INTO DatabaseVersion VALUES ('1.0.0');
INSERT INTO ITEMS(ID, NAME, Key, CATEGORY, CONTENT) VALUES
  ('1', 'alpha', 'k_alpha', 'Land', '{"a":1}'),
  ('2', 'beta', 'k_beta', 'Land', NULL),
  ('3', 'it''s', 'k_quote', 'Sea', '{"q":1}'),
  ('4', 'gamma', NULL, 'Sea', '{"g":1}');
INSERT INTO LabelRules VALUES ('10', '1', '[A]', '2'), ('11', '1', 'x', '2'), ('11', '3', 'y', '4'),
  ('12', NULL, 'z', NULL);
)";

// Makes the file and opens it, expecting silence on stderr, so a file that opens with a complaint
// has to be opened by the case itself. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value; after a failure the case goes on with a provider that may be
// closed.
std::shared_ptr<Dictionary_data_provider> opened(const std::string& file, const std::string& sql = items)
{
    const std::string path = scratch_path(file);
    EXPECT_TRUE(make_database(path, sql));
    auto provider = std::make_shared<Dictionary_data_provider>();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(provider->open(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    return provider;
}

TEST(Dictionary_data_provider, names_come_from_the_path_and_a_missing_file_is_reported)
{
    // The name is what follows the last slash or backslash, without its last extension only:
    // army.symbols.dat gives army.symbols.
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        { R"(C:\dicts\army.symbols.dat)", "army.symbols" },
        { "army.dat", "army" },
        { "/nowhere/mil/mil.dat", "mil" },
        { "plain", "plain" },
    };
    for (const auto& example : cases) {
        Dictionary_data_provider provider;
        // Ten zeros are the version before a file is read, and they stay when the file has none.
        EXPECT_EQ(provider.version(), "0000000000");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(provider.open(example.path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string("Could not find or open Sqlite database ") + example.path + "\n");
        // Name and path are set even though the open failed, so a caller can still report which
        // dictionary it was.
        EXPECT_EQ(provider.name(), example.name);
        EXPECT_EQ(provider.path(), example.path);
        EXPECT_FALSE(provider.is_open());
        // Lookups on a provider that never opened give empty results and need no check of is_open
        // first.
        EXPECT_EQ(provider.lookup_value("alpha", "CONTENT"), "");
        EXPECT_TRUE(provider.get_label_rule("10").empty());
    }
    // army.dat is a relative path from the cases above, so an open that creates files would have
    // left it in the working directory.
    EXPECT_FALSE(std::filesystem::exists("army.dat")) << "a read-only open creates nothing";
}

TEST(Dictionary_data_provider, the_version_is_read_and_a_missing_one_is_reported_but_the_file_stays_open)
{
    EXPECT_EQ(opened("versioned.dat")->version(), "1.0.0");

    const std::string path = scratch_path("unversioned.dat");
    // This file has no DatabaseVersion table at all, so the version query itself fails, not just
    // its result.
    ASSERT_TRUE(
        make_database(path, "CREATE TABLE ITEMS(NAME TEXT, CONTENT TEXT); INSERT INTO ITEMS VALUES ('a', 'b');"));
    Dictionary_data_provider provider;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(provider.open(path));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "Database is possibly corrupt. Could not determine version string\n");
    EXPECT_EQ(provider.version(), "0000000000");
    EXPECT_TRUE(provider.is_open());
    EXPECT_EQ(provider.lookup_value("a", "CONTENT"), "b");
}

TEST(Dictionary_data_provider, lookups_bind_their_values_and_prepare_each_text_once)
{
    const auto provider = opened("lookups.dat");
    Dictionary_database& database = provider->database();
    EXPECT_EQ(provider->lookup_value("alpha", "CONTENT"), "{\"a\":1}");
    // The counts are taken after the first lookup, which prepares the statement. The next one
    // differs only in its value, so it has to reuse that statement: one more read, one cache hit.
    // A value pasted into the SQL would make a new text and a second statement.
    const int statements = database.statements_cached();
    const int reads = database.reads();
    EXPECT_EQ(provider->lookup_value("it's", "CONTENT"), "{\"q\":1}");
    EXPECT_EQ(database.statements_cached(), statements);
    EXPECT_EQ(database.cache_hits(), 1);
    EXPECT_EQ(database.reads(), reads + 1);

    // Empty values and columns touch nothing.
    EXPECT_EQ(provider->lookup_value("", "CONTENT"), "");
    EXPECT_EQ(provider->lookup_value("alpha", ""), "");
    EXPECT_EQ(database.reads(), reads + 1);
    EXPECT_EQ(database.cache_hits(), 1);

    // A null cell and a missing row read as empty.
    EXPECT_EQ(provider->lookup_value("beta", "CONTENT"), "");
    EXPECT_EQ(provider->lookup_value("delta", "CONTENT"), "");
    // The arguments are the wanted column, the table, the filter column and the value to match;
    // k_beta selects the row whose CONTENT is NULL.
    EXPECT_EQ(provider->lookup_filtered_value("CONTENT", "ITEMS", "Key", "k_beta"), "");
    // Two rows are in category Sea, it's and gamma, and the first one read is the answer.
    EXPECT_EQ(provider->lookup_filtered_value("NAME", "ITEMS", "CATEGORY", "Sea"), "it's");
    EXPECT_EQ(provider->lookup_filtered_value("CONTENT", "", "Key", "k_alpha"), "");
}

TEST(Dictionary_data_provider, hostile_values_and_names_read_nothing_and_change_nothing)
{
    const auto provider = opened("hostile_names.dat");
    // Pasted into SQL text, the first value would end its literal early and match every row, and
    // the next two columns would bring a FROM clause of their own. Bound, the value merely equals
    // no NAME, and a column has to be one the table really has.
    const struct
    {
        const char* value;
        const char* column;
    } refused[] = {
        { "x' OR '1'='1", "CONTENT" }, { "alpha", "CONTENT FROM ITEMS; --" }, { "alpha", "CONTENT\" FROM ITEMS --" },
        { "alpha", "NOPE" }, // double-quoted, it would read as the text 'NOPE'
    };
    for (const auto& example : refused)
        EXPECT_EQ(provider->lookup_value(example.value, example.column), "") << example.column;
    // Names match ignoring case, quoted or not.
    EXPECT_EQ(provider->lookup_value("alpha", "content"), "{\"a\":1}");
    EXPECT_EQ(provider->lookup_value("alpha", "\"CONTENT\""), "{\"a\":1}");
    // SQL reads single quotes as a text literal, which would return the word CONTENT for the row
    // in place of its cell.
    EXPECT_EQ(provider->lookup_value("alpha", "'CONTENT'"), "{\"a\":1}");
    EXPECT_EQ(provider->lookup_filtered_value("CONTENT", "ITEMS\" WHERE 1 --", "Key", "k_alpha"), "");
    // As an expression this would hold for each row with a Key, so a content coming back would
    // show that the name went in unchecked.
    EXPECT_EQ(provider->lookup_filtered_value("CONTENT", "ITEMS", "Key = Key OR Key", "x"), "");
    // The connection is read-only, whatever a free query tries.
    EXPECT_TRUE(provider->query_rows("DELETE FROM ITEMS").empty());
    Strings names;
    // Text with a second statement behind a semicolon gives no names at all, not even those WHERE
    // 1 would select.
    provider->get_names_where("WHERE 1; DROP TABLE ITEMS", names);
    EXPECT_TRUE(names.empty());
    // A DELETE yields no rows even when it succeeds, so this count of 4, the number of rows
    // inserted, is the real check that nothing was removed.
    EXPECT_EQ(provider->query_rows("SELECT count(*) FROM ITEMS"), std::vector<Strings> { { "4" } });
}

TEST(Dictionary_data_provider, a_label_rule_needs_exactly_one_row)
{
    const auto provider = opened("label_rules.dat");
    // The result holds Symbol, Expression and Placement in that order, without the ID.
    EXPECT_EQ(provider->get_label_rule("10"), (Strings { "1", "[A]", "2" }));
    // Rule 11 has two rows and 13 has none; both come back as an empty list, with no guess at
    // which row was meant.
    EXPECT_TRUE(provider->get_label_rule("11").empty());
    EXPECT_TRUE(provider->get_label_rule("13").empty());
    // NULL cells become empty strings, so a rule that exists still has three entries and differs
    // from a missing one.
    EXPECT_EQ(provider->get_label_rule("12"), (Strings { "", "z", "" }));
    EXPECT_TRUE(provider->get_label_rule("10' OR '1'='1").empty());
}

TEST(Dictionary_data_provider, free_queries_fields_and_distinct_values)
{
    const auto provider = opened("queries.dat",
        std::string(schema)
            + "INSERT INTO DatabaseVersion VALUES ('2');"
              "INSERT INTO ITEMS(NAME, CATEGORY) VALUES ('a', 'x'), ('b', NULL), ('a', 'y');");
    Strings fields;
    provider->get_field_names(fields);
    EXPECT_EQ(fields, (Strings { "ID", "NAME", "Key", "CATEGORY", "CLASS", "TAGS", "CONTENT" }));

    // The argument may be a bare column name or a whole SELECT. The name a is in two rows but
    // comes once in each form, even without DISTINCT in the text, and the values are appended to
    // what the list already holds.
    for (const char* argument : { "NAME", "SELECT NAME FROM ITEMS", "SELECT DISTINCT NAME FROM ITEMS" }) {
        Strings values { "kept" };
        provider->get_distinct_values(argument, values);
        EXPECT_EQ(values, (Strings { "kept", "a", "b" })) << argument;
    }
    Strings unknown;
    // Neither a column name nor a SELECT, so nothing is run for it.
    provider->get_distinct_values("NAME FROM ITEMS; --", unknown);
    EXPECT_TRUE(unknown.empty());

    // Unlike get_distinct_values, get_names_where replaces the content of the list.
    Strings names { "dropped" };
    // The clause drops b, whose CATEGORY is NULL, and puts y before x. Both remaining rows are
    // named a, and repeated names are kept.
    provider->get_names_where("WHERE CATEGORY IS NOT NULL ORDER BY CATEGORY DESC", names);
    EXPECT_EQ(names, (Strings { "a", "a" }));

    // Nulls read as empty, also after a row with a value.
    EXPECT_EQ(provider->query_rows("SELECT NAME, CATEGORY FROM ITEMS ORDER BY rowid"),
        (std::vector<Strings> { { "a", "x" }, { "b", "" }, { "a", "y" } }));
    Strings categories;
    ASSERT_TRUE(provider->database().query_column(categories, "SELECT CATEGORY FROM ITEMS ORDER BY rowid"));
    EXPECT_EQ(categories, (Strings { "x", "", "y" }));
    EXPECT_TRUE(provider->query_rows("SELECT * FROM nowhere").empty());
    EXPECT_TRUE(provider->query_rows("").empty());

    Dictionary_database& database = provider->database();
    const auto statement = database.prepare("SELECT NAME FROM ITEMS", false);
    ASSERT_TRUE(statement);
    std::string text = "unchanged";
    // Columns count from 0, so 1 lies past the statement's single column. The read fails and
    // leaves the output as it was.
    EXPECT_FALSE(database.read_text(text, *statement, 1));
    EXPECT_FALSE(database.read_column(categories, *statement, 1));
    EXPECT_EQ(text, "unchanged");
}

TEST(Dictionary_data_provider, files_that_are_no_database_or_are_cut_short_give_empty_results)
{
    const std::string garbage = scratch_path("garbage.dat");
    // The temporary stream is closed at the end of this statement, so all bytes are in the file
    // before it is opened.
    std::ofstream(garbage) << std::string(5000, 'x');
    Dictionary_data_provider not_sqlite;
    // SQLite reads the header while the connection is set up.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(not_sqlite.open(garbage));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not find or open Sqlite database " + garbage + "\n");
    EXPECT_EQ(not_sqlite.lookup_value("alpha", "CONTENT"), "");
    EXPECT_TRUE(not_sqlite.get_label_rule("10").empty());

    // Many pages, then the file cut in the middle of one.
    const std::string cut = scratch_path("cut.dat");
    // Each content is 400 hexadecimal characters, so 2000 rows make about 800,000 characters,
    // spread over many pages.
    ASSERT_TRUE(make_database(cut,
        std::string(schema)
            + "INSERT INTO DatabaseVersion VALUES ('1');"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO ITEMS(NAME, CONTENT) SELECT 'item' || i, hex(randomblob(200)) FROM n;"));
    // Half of a file made of whole pages can fall on a page boundary; the extra 100 bytes keep the
    // cut inside a page.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 2 + 100);
    Dictionary_data_provider truncated;
    testing::internal::CaptureStderr();
    // The result is not checked and the messages are dropped: the expectations below hold whether
    // or not the cut file opens.
    truncated.open(cut);
    testing::internal::GetCapturedStderr();
    // This row was inserted next to last, so its page is expected in the part that was cut off.
    EXPECT_EQ(truncated.lookup_value("item1999", "CONTENT"), "");
    Strings names;
    truncated.get_names_where("", names);
    // Some names or none are both fine; what matters is that the read ends without claiming all
    // 2000.
    EXPECT_LT(names.size(), 2000u);
}

} // namespace Dictionary_data_provider_test
